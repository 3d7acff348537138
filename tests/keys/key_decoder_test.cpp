/*
 * Drives KeyDecoder with raw terminal bytes, curses key names and single characters, and checks
 * the PC key codes it pushes into a KeyQueue. A plain key becomes one code, an extended key
 * becomes 0 followed by a second code, and input it cannot map becomes nothing. decode_bytes feeds
 * a whole burst and then calls flush, which stands in for the escape delay running out. The other
 * tests call flush themselves or leave it out to show how a pending Esc is settled, how a sequence
 * split across reads is finished, and that a nearly full queue never receives half of a two-code
 * key.
 */
#include "presenters/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::keys {
namespace {

// Pops until the queue is empty, so the next step of a test starts with an empty queue.
std::vector<int> drain(platform::KeyQueue& keys) {
  std::vector<int> codes;
  while (auto code = keys.pop()) codes.push_back(*code);
  return codes;
}

// Bytes as one burst from the terminal, then the escape delay passing with nothing more.
std::vector<int> decode_bytes(std::string_view bytes) {
  // A fresh decoder and queue per case, so no pending state carries over between cases.
  KeyDecoder decoder;
  platform::KeyQueue keys;
  for (char byte : bytes) decoder.feed_byte(static_cast<std::uint8_t>(byte), keys);
  // Without this, a trailing lone Esc or unfinished sequence would stay pending. "lone Esc" yields
  // 27 only because of it.
  decoder.flush(keys);
  return drain(keys);
}

struct BytesCase {
  const char* what;
  std::string_view bytes;
  std::vector<int> codes;
};

// Each instantiation below feeds its cases through decode_bytes and compares the codes.
class DecodesBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(DecodesBytes, ToPcCodes) {
  EXPECT_EQ(decode_bytes(GetParam().bytes), GetParam().codes) << GetParam().what;
}

using namespace std::string_view_literals;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Characters, DecodesBytes, ::testing::Values(
    BytesCase{"letter",                "a"sv,               {'a'}},
    BytesCase{"Enter in raw mode",     "\r"sv,              {13}},
    BytesCase{"Tab",                   "\t"sv,              {9}},
    BytesCase{"Backspace as Delete",   "\x7f"sv,            {8}},
    BytesCase{"Backspace as Ctrl-H",   "\x08"sv,            {8}},
    BytesCase{"Ctrl-C is a key",       "\x03"sv,            {3}},
    BytesCase{"Ctrl-Z is a key",       "\x1a"sv,            {26}},
    BytesCase{"Ctrl-@ has no code",    "\0"sv,              {}},
    BytesCase{"lone Esc",              "\x1b"sv,            {27}},
    BytesCase{"Esc twice",             "\x1b\x1b"sv,        {27, 27}},
    BytesCase{"keys in one burst",     "a\x1b[Bb"sv,        {'a', 0, 80, 'b'}},
    BytesCase{"e acute",               "\xc3\xa9"sv,        {130}},
    BytesCase{"box corner",            "\xe2\x95\x94"sv,    {201}},
    BytesCase{"pound sign",            "\xc2\xa3"sv,        {156}},
    BytesCase{"euro: not in CP437",    "\xe2\x82\xac"sv,    {}},
    BytesCase{"emoji: not in CP437",   "\xf0\x9f\x98\x80"sv, {}},
    BytesCase{"smiley glyph is no key", "\xe2\x98\xba"sv,   {}}));

// Esc followed by a letter in one burst is Alt plus that letter, with the same code for either
// case: Alt-Q upper case gives 0, 16. Esc O is taken as Alt-O, not as the start of an SS3
// sequence, because flush ends the burst. Esc followed by a digit or '[' yields nothing.
INSTANTIATE_TEST_SUITE_P(AltLetters, DecodesBytes, ::testing::Values(
    BytesCase{"Alt-x",                 "\x1bx"sv,           {0, 45}},
    BytesCase{"Alt-Q upper case",      "\x1bQ"sv,           {0, 16}},
    BytesCase{"Alt-a",                 "\x1b" "a"sv,        {0, 30}},
    BytesCase{"Alt-m",                 "\x1bm"sv,           {0, 50}},
    BytesCase{"Alt-O is not SS3",      "\x1bO"sv,           {0, 24}},
    BytesCase{"Alt-digit has no code", "\x1b" "5"sv,        {}},
    BytesCase{"Alt-[ has no code",     "\x1b["sv,           {}}));

// Different terminals' forms of one key give the same codes, a Shift modifier on an arrow is
// dropped, and keypad Enter gives the plain code 13.
INSTANTIATE_TEST_SUITE_P(ExtendedKeys, DecodesBytes, ::testing::Values(
    BytesCase{"Home CSI 1~",           "\x1b[1~"sv,         {0, 71}},
    BytesCase{"Home CSI H",            "\x1b[H"sv,          {0, 71}},
    BytesCase{"Home SS3 H",            "\x1bOH"sv,          {0, 71}},
    BytesCase{"Home rxvt",             "\x1b[7~"sv,         {0, 71}},
    BytesCase{"End CSI 4~",            "\x1b[4~"sv,         {0, 79}},
    BytesCase{"End CSI F",             "\x1b[F"sv,          {0, 79}},
    BytesCase{"End SS3 F",             "\x1bOF"sv,          {0, 79}},
    BytesCase{"Up",                    "\x1b[A"sv,          {0, 72}},
    BytesCase{"Down application mode", "\x1bOB"sv,          {0, 80}},
    BytesCase{"Shift-Right is Right",  "\x1b[1;2C"sv,       {0, 77}},
    BytesCase{"Left",                  "\x1b[D"sv,          {0, 75}},
    BytesCase{"PgUp",                  "\x1b[5~"sv,         {0, 73}},
    BytesCase{"PgDn",                  "\x1b[6~"sv,         {0, 81}},
    BytesCase{"Ins",                   "\x1b[2~"sv,         {0, 82}},
    BytesCase{"Del",                   "\x1b[3~"sv,         {0, 83}},
    BytesCase{"F1 SS3",                "\x1bOP"sv,          {0, 59}},
    BytesCase{"F1 Linux console",      "\x1b[[A"sv,         {0, 59}},
    BytesCase{"F4 vt220",              "\x1b[14~"sv,        {0, 62}},
    BytesCase{"F5",                    "\x1b[15~"sv,        {0, 63}},
    BytesCase{"F10",                   "\x1b[21~"sv,        {0, 68}},
    BytesCase{"F11",                   "\x1b[23~"sv,        {0, 133}},
    BytesCase{"F12",                   "\x1b[24~"sv,        {0, 134}},
    BytesCase{"Shift-F1",              "\x1b[1;2P"sv,       {0, 84}},
    BytesCase{"Shift-F10",             "\x1b[21;2~"sv,      {0, 93}},
    BytesCase{"keypad Enter",          "\x1bOM"sv,          {13}}));

// Input that cannot be mapped yields nothing. A byte that cuts a sequence or character short is
// decoded afresh: "\x1b[1\x1b[A" still gives Up, and "\xc3" then "a" gives 'a'.
INSTANTIATE_TEST_SUITE_P(Garbage, DecodesBytes, ::testing::Values(
    BytesCase{"Ctrl-Up has no code",   "\x1b[1;5A"sv,       {}},
    BytesCase{"unknown CSI",           "\x1b[99~"sv,        {}},
    BytesCase{"byte never in UTF-8",   "\xff"sv,            {}},
    BytesCase{"stray continuation",    "\x80"sv,            {}},
    BytesCase{"overlong NUL",          "\xc0\x80"sv,        {}},
    BytesCase{"overlong slash",        "\xe0\x80\xaf"sv,    {}},
    BytesCase{"surrogate",             "\xed\xa0\x80"sv,    {}},
    BytesCase{"cut character, then a", "\xc3" "a"sv,        {'a'}},
    BytesCase{"cut sequence, Ctrl-C",  "\x1b[1\x03"sv,      {3}},
    BytesCase{"cut sequence, new one", "\x1b[1\x1b[A"sv,    {0, 72}},
    BytesCase{"unfinished sequence",   "\x1b[15"sv,         {}},
    BytesCase{"overlong sequence",     "\x1b[1111111111111111111111111111~z"sv, {'z'}},
    BytesCase{"Linux form, bad name",  "\x1b[[Z"sv,         {}},
    BytesCase{"Linux form, parameter", "\x1b[[1a"sv,        {'a'}},
    BytesCase{"Linux form, Ctrl-C",    "\x1b[[\x03"sv,      {3}},
    BytesCase{"cut kitty answer, z",   "\x1b_Gi=31\x1bz"sv,  {'z'}},
    BytesCase{"late kitty answer, a",  "\x1b_Gi=31;OK\x1b\\a"sv, {'a'}},
    BytesCase{"kitty error, Esc",      "\x1b_Gi=31;ENOENT:x\x1b\x1b"sv, {27}},
    BytesCase{"Alt-_ then a",          "\x1b_a"sv,           {'a'}}));
// clang-format on

struct NameCase {
  std::string_view name;
  std::vector<int> codes;
};

// Curses names map to the same codes as their byte forms. kUP2 gives Up just as Shift-Right gives
// Right, while kUP5, KEY_MOUSE and the empty name give nothing.
TEST(KeyDecoder, KeysCursesRecognisedByName) {
  // clang-format off
  const std::vector<NameCase> cases = {
      {"KEY_F(1)",      {0, 59}},  {"KEY_F(10)",  {0, 68}},  {"KEY_F(12)",  {0, 134}},
      {"KEY_F(13)",     {0, 84}},  {"KEY_F(22)",  {0, 93}},  {"KEY_HOME",   {0, 71}},
      {"KEY_END",       {0, 79}},  {"KEY_FIND",   {0, 71}},  {"KEY_SELECT", {0, 79}},
      {"KEY_NPAGE",     {0, 81}},  {"KEY_DC",     {0, 83}},  {"kUP2",       {0, 72}},
      {"KEY_BACKSPACE", {8}},      {"KEY_ENTER",  {13}},
      {"KEY_MOUSE",     {}},       {"kUP5",       {}},       {"",           {}},
  };
  // clang-format on
  for (const NameCase& c : cases) {
    KeyDecoder decoder;
    platform::KeyQueue keys;
    decoder.feed_key_name(c.name, keys);
    EXPECT_EQ(drain(keys), c.codes) << c.name;
  }
}

TEST(KeyDecoder, EscapeDelayDecidesBetweenEscAndAltLetter) {
  KeyDecoder decoder;
  platform::KeyQueue keys;
  // x within the delay: Alt-x.
  decoder.feed_character(0x1B, keys);
  // After a lone Esc the decoder is pending, because the next character may still turn it into Alt
  // plus a letter.
  EXPECT_TRUE(decoder.pending());
  decoder.feed_character('x', keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(drain(keys), (std::vector<int>{0, 45}));
  // The delay passes first: Esc, then x on its own.
  decoder.feed_character(0x1B, keys);
  // flush settles the pending Esc as 27 on its own, so the x that follows is a plain 'x'.
  decoder.flush(keys);
  decoder.feed_character('x', keys);
  EXPECT_EQ(drain(keys), (std::vector<int>{27, 'x'}));
  // A key curses recognised after a lone Esc: the Esc is settled first.
  decoder.feed_character(0x1B, keys);
  // A curses key after a pending Esc first emits the Esc as 27 and then the key's codes.
  decoder.feed_key_name("KEY_UP", keys);
  EXPECT_EQ(drain(keys), (std::vector<int>{27, 0, 72}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder;
  platform::KeyQueue keys;
  for (char byte : std::string_view("\x1b[2"))
    decoder.feed_byte(static_cast<std::uint8_t>(byte), keys);
  // Still pending between reads, with nothing emitted yet for the partial sequence.
  EXPECT_TRUE(decoder.pending());
  for (char byte : std::string_view("1~")) decoder.feed_byte(static_cast<std::uint8_t>(byte), keys);
  // The two reads together give the same codes as the whole sequence in one burst.
  EXPECT_EQ(drain(keys), (std::vector<int>{0, 68}));
  // A character split the same way.
  decoder.feed_byte(0xE2, keys);
  decoder.feed_byte(0x95, keys);
  decoder.feed_byte(0x90, keys);
  // A three-byte character fed one byte at a time is emitted once, when its last byte arrives.
  EXPECT_EQ(drain(keys), (std::vector<int>{205}));
}

TEST(KeyDecoder, FullKeyboardBufferNeverHoldsHalfAnExtendedKey) {
  KeyDecoder decoder;
  platform::KeyQueue keys;
  // Fills the queue to one below capacity, leaving room for one code but not for both codes of an
  // extended key.
  for (std::size_t at = 0; at + 1 < platform::KeyQueue::kCapacity; ++at) keys.push('a');
  decoder.feed_key_name("KEY_F(1)", keys);
  // Neither code of F1 was queued, so the size is unchanged.
  EXPECT_EQ(keys.size(), platform::KeyQueue::kCapacity - 1);
  for (std::size_t at = 0; at + 1 < platform::KeyQueue::kCapacity; ++at) keys.pop();
  // After the 'a's are popped the queue is empty, so no lone 0 was left behind to pair with a
  // later key.
  EXPECT_FALSE(keys.pop().has_value());
}

}  // namespace
}  // namespace dwellkit::keys

#include "presenters/keys/key_decoder.h"

#include "platform/cp437.h"

namespace dwellkit::keys {

namespace {

constexpr char32_t kEscape = 0x1B;
constexpr char32_t kBell = 0x07;

struct NamedSequence {
  std::string_view sequence;  // after the Esc
  std::string_view pc_key;    // a name of platform::key_by_name
};

// What xterm, VTE, rxvt, the Linux console, tmux and screen send, whichever mode their cursor
// keys are in. Shift with a cursor key gives the plain key, as the PC BIOS does; other modifiers
// have codes outside our table and are dropped.
// clang-format off
//                                 sequence     PC key
constexpr auto kEscapeSequences = std::to_array<NamedSequence>({
    {"[A",      "Up"},       {"OA",     "Up"},       {"[1;2A",  "Up"},
    {"[B",      "Down"},     {"OB",     "Down"},     {"[1;2B",  "Down"},
    {"[C",      "Right"},    {"OC",     "Right"},    {"[1;2C",  "Right"},
    {"[D",      "Left"},     {"OD",     "Left"},     {"[1;2D",  "Left"},
    {"[H",      "Home"},     {"OH",     "Home"},     {"[1~",    "Home"},
    {"[7~",     "Home"},     {"[1;2H",  "Home"},
    {"[F",      "End"},      {"OF",     "End"},      {"[4~",    "End"},
    {"[8~",     "End"},      {"[1;2F",  "End"},
    {"[2~",     "Ins"},      {"[3~",    "Del"},
    {"[5~",     "PgUp"},     {"[6~",    "PgDn"},
    {"OP",      "F1"},       {"OQ",     "F2"},       {"OR",     "F3"},       {"OS",     "F4"},
    {"[11~",    "F1"},       {"[12~",   "F2"},       {"[13~",   "F3"},       {"[14~",   "F4"},
    {"[[A",     "F1"},       {"[[B",    "F2"},       {"[[C",    "F3"},       {"[[D",    "F4"},
    {"[[E",     "F5"},       {"[15~",   "F5"},       {"[17~",   "F6"},       {"[18~",   "F7"},
    {"[19~",    "F8"},       {"[20~",   "F9"},       {"[21~",   "F10"},      {"[23~",   "F11"},
    {"[24~",    "F12"},
    {"[1;2P",   "Shift-F1"}, {"[1;2Q",  "Shift-F2"}, {"[1;2R",  "Shift-F3"}, {"[1;2S",  "Shift-F4"},
    {"O2P",     "Shift-F1"}, {"O2Q",    "Shift-F2"}, {"O2R",    "Shift-F3"}, {"O2S",    "Shift-F4"},
    {"[15;2~",  "Shift-F5"}, {"[17;2~", "Shift-F6"}, {"[18;2~", "Shift-F7"},
    {"[19;2~",  "Shift-F8"}, {"[20;2~", "Shift-F9"}, {"[21;2~", "Shift-F10"},
    {"OM",      "Enter"},
});

// Names as keyname() gives them. The keypad's corner keys and the find/select keys stand for
// Home, End and the page keys on terminals whose terminfo entry describes them so.
//                                 curses name     PC key
constexpr auto kCursesKeys = std::to_array<NamedSequence>({
    {"KEY_UP",        "Up"},        {"KEY_DOWN",     "Down"},
    {"KEY_LEFT",      "Left"},      {"KEY_RIGHT",    "Right"},
    {"KEY_HOME",      "Home"},      {"KEY_END",      "End"},
    {"KEY_PPAGE",     "PgUp"},      {"KEY_NPAGE",    "PgDn"},
    {"KEY_IC",        "Ins"},       {"KEY_DC",       "Del"},
    {"KEY_SR",        "Up"},        {"KEY_SF",       "Down"},
    {"KEY_SLEFT",     "Left"},      {"KEY_SRIGHT",   "Right"},
    {"KEY_SHOME",     "Home"},      {"KEY_SEND",     "End"},
    {"KEY_SPREVIOUS", "PgUp"},      {"KEY_SNEXT",    "PgDn"},
    {"KEY_SIC",       "Ins"},       {"KEY_SDC",      "Del"},
    {"kUP2",          "Up"},        {"kDN2",         "Down"},
    {"kLFT2",         "Left"},      {"kRIT2",        "Right"},
    {"kHOM2",         "Home"},      {"kEND2",        "End"},
    {"kPRV2",         "PgUp"},      {"kNXT2",        "PgDn"},
    {"KEY_A1",        "Home"},      {"KEY_A3",       "PgUp"},
    {"KEY_C1",        "End"},       {"KEY_C3",       "PgDn"},
    {"KEY_FIND",      "Home"},      {"KEY_SELECT",   "End"},
    {"KEY_BACKSPACE", "Backspace"}, {"KEY_ENTER",    "Enter"},
    {"KEY_F(1)",      "F1"},        {"KEY_F(2)",     "F2"},
    {"KEY_F(3)",      "F3"},        {"KEY_F(4)",     "F4"},
    {"KEY_F(5)",      "F5"},        {"KEY_F(6)",     "F6"},
    {"KEY_F(7)",      "F7"},        {"KEY_F(8)",     "F8"},
    {"KEY_F(9)",      "F9"},        {"KEY_F(10)",    "F10"},
    {"KEY_F(11)",     "F11"},       {"KEY_F(12)",    "F12"},
    {"KEY_F(13)",     "Shift-F1"},  {"KEY_F(14)",    "Shift-F2"},
    {"KEY_F(15)",     "Shift-F3"},  {"KEY_F(16)",    "Shift-F4"},
    {"KEY_F(17)",     "Shift-F5"},  {"KEY_F(18)",    "Shift-F6"},
    {"KEY_F(19)",     "Shift-F7"},  {"KEY_F(20)",    "Shift-F8"},
    {"KEY_F(21)",     "Shift-F9"},  {"KEY_F(22)",    "Shift-F10"},
});
// clang-format on

template <std::size_t N>
std::optional<platform::PcKey> look_up(const std::array<NamedSequence, N>& table,
                                       std::string_view name) {
  for (const NamedSequence& row : table) {
    if (row.sequence == name) return platform::key_by_name(row.pc_key);
  }
  return std::nullopt;
}

constexpr bool is_sequence_parameter(char32_t character) {
  return character >= 0x20 && character <= 0x3F;
}
constexpr bool is_sequence_final(char32_t character) {
  return character >= 0x40 && character <= 0x7E;
}
constexpr bool is_ascii_letter(char32_t character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

}  // namespace

std::optional<platform::PcKey> key_for_escape_sequence(std::string_view sequence) {
  return look_up(kEscapeSequences, sequence);
}

std::optional<platform::PcKey> key_for_curses_name(std::string_view name) {
  return look_up(kCursesKeys, name);
}

std::optional<platform::PcKey> key_for_character(char32_t character) {
  // Terminals send Delete (127) for the Backspace key.
  if (character == 0x7F) return platform::key_by_name("Backspace");
  // Ctrl-@ (0) has no single code on the PC.
  if (character == 0) return std::nullopt;
  if (character < 0x80) return platform::PcKey{static_cast<std::uint8_t>(character)};
  const int code = platform::unicode_to_cp437(character);
  if (code < 0) return std::nullopt;
  return platform::PcKey{static_cast<std::uint8_t>(code)};
}

void KeyDecoder::push(const platform::PcKey& key, platform::KeyQueue& keys) {
  if (key.extended) {
    keys.push_extended(key.code);
  } else {
    keys.push(key.code);
  }
}

void KeyDecoder::start_sequence(char introducer) {
  sequence_[0] = introducer;
  sequence_length_ = 1;
  state_ = State::Sequence;
}

void KeyDecoder::finish_sequence(platform::KeyQueue& keys) {
  state_ = State::Ground;
  if (auto key = key_for_escape_sequence({sequence_.data(), sequence_length_})) push(*key, keys);
}

void KeyDecoder::feed_character(char32_t character, platform::KeyQueue& keys) {
  switch (state_) {
    case State::Ground:
      break;
    case State::Escape:
      if (character == '[' || character == 'O') {
        start_sequence(static_cast<char>(character));
        return;
      }
      if (character == '_') {
        state_ = State::CommandStart;
        return;
      }
      if (character == kEscape) {
        // The first Esc stood alone; the second may start something.
        push(platform::PcKey{27}, keys);
        return;
      }
      state_ = State::Ground;
      if (is_ascii_letter(character)) {
        push(platform::PcKey{platform::alt_letter_scan_code(static_cast<char>(character)), true},
             keys);
      }
      // Alt with anything but a letter has no code in our key table.
      return;
    case State::Sequence:
      if (sequence_length_ == 1 && sequence_[0] == '[' && character == '[') {
        state_ = State::LinuxFunction;
        return;
      }
      if (is_sequence_parameter(character) || is_sequence_final(character)) {
        if (sequence_length_ == sequence_.size()) {
          state_ = is_sequence_final(character) ? State::Ground : State::Skip;
          return;
        }
        sequence_[sequence_length_++] = static_cast<char>(character);
        if (is_sequence_final(character)) finish_sequence(keys);
        return;
      }
      // Not part of any sequence: the sequence so far is garbage, the character is a key.
      state_ = State::Ground;
      break;
    case State::LinuxFunction:
      state_ = State::Ground;
      if (is_sequence_final(character)) {
        const char name[] = {'[', '[', static_cast<char>(character)};
        if (auto key = key_for_escape_sequence({name, sizeof name})) push(*key, keys);
        return;
      }
      if (is_sequence_parameter(character)) return;
      break;
    case State::Skip:
      if (is_sequence_parameter(character)) return;
      state_ = State::Ground;
      if (is_sequence_final(character)) return;
      break;
    case State::CommandStart:
      if (character == 'G') {
        state_ = State::CommandString;
        string_length_ = 0;
        return;
      }
      // Alt-_ has no code; what follows it is a key.
      state_ = State::Ground;
      break;
    case State::CommandString:
      if (character == kEscape) {
        state_ = State::CommandEscape;
      } else if (character == kBell || ++string_length_ > kMaxStringLength) {
        state_ = State::Ground;
      }
      return;
    case State::CommandEscape:
      if (character == '\\') {
        state_ = State::Ground;
        return;
      }
      // The string was cut short: its Esc goes with it, the character counts again.
      state_ = State::Ground;
      break;
  }
  if (character == kEscape) {
    state_ = State::Escape;
    return;
  }
  if (auto key = key_for_character(character)) push(*key, keys);
}

void KeyDecoder::feed_byte(std::uint8_t byte, platform::KeyQueue& keys) {
  if (continuation_bytes_left_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      partial_character_ = (partial_character_ << 6) | (byte & 0x3F);
      if (--continuation_bytes_left_ > 0) return;
      const char32_t character = partial_character_;
      const bool overlong = character < smallest_allowed_;
      const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
      if (!overlong && !surrogate && character <= 0x10FFFF) feed_character(character, keys);
      return;
    }
    // A broken character is dropped; this byte starts afresh.
    continuation_bytes_left_ = 0;
  }
  if (byte < 0x80) {
    feed_character(byte, keys);
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    partial_character_ = byte & 0x1F;
    continuation_bytes_left_ = 1;
    smallest_allowed_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    partial_character_ = byte & 0x0F;
    continuation_bytes_left_ = 2;
    smallest_allowed_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    partial_character_ = byte & 0x07;
    continuation_bytes_left_ = 3;
    smallest_allowed_ = 0x10000;
  }
  // Stray continuation bytes and bytes that never occur in UTF-8 are dropped.
}

void KeyDecoder::feed_key_name(std::string_view name, platform::KeyQueue& keys) {
  flush(keys);
  if (auto key = key_for_curses_name(name)) push(*key, keys);
}

void KeyDecoder::flush(platform::KeyQueue& keys) {
  const State state = state_;
  state_ = State::Ground;
  if (state == State::Escape) {
    push(platform::PcKey{27}, keys);
  } else if (state == State::Sequence && sequence_length_ == 1 && sequence_[0] == 'O') {
    push(platform::PcKey{platform::alt_letter_scan_code('O'), true}, keys);
  }
  // Esc [ alone is Alt-[, which has no code; longer fragments are garbage.
}

}  // namespace dwellkit::keys

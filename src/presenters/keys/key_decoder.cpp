#include "presenters/keys/key_decoder.h"

#include "platform/cp437.h"

namespace dwellkit::keys {

namespace {

constexpr char32_t kEscape = 0x1B;
constexpr char32_t kBell = 0x07;

// The shared key table by name, resolved at compile time so a misspelt name cannot build.
consteval platform::PcKey named(std::string_view name) {
  return platform::named_key(name);
}

struct NamedSequence {
  std::string_view sequence;  // after the Esc
  platform::PcKey pc_key;
};

// What xterm, VTE, rxvt, the Linux console, tmux and screen send, whichever mode their cursor
// keys are in. Shift with a cursor key gives the plain key, as the PC BIOS does; other modifiers
// have codes outside our table and are dropped.
// clang-format off
//                                 sequence     PC key
constexpr auto kEscapeSequences = std::to_array<NamedSequence>({
    {"[A",    named("Up")},        {"OA",    named("Up")},       {"[1;2A", named("Up")},
    {"[B",    named("Down")},      {"OB",    named("Down")},     {"[1;2B", named("Down")},
    {"[C",    named("Right")},     {"OC",    named("Right")},    {"[1;2C", named("Right")},
    {"[D",    named("Left")},      {"OD",    named("Left")},     {"[1;2D", named("Left")},
    {"[H",    named("Home")},      {"OH",    named("Home")},     {"[1~",   named("Home")},
    {"[7~",   named("Home")},      {"[1;2H", named("Home")},     {"[F",    named("End")},
    {"OF",    named("End")},       {"[4~",   named("End")},      {"[8~",   named("End")},
    {"[1;2F", named("End")},       {"[2~",   named("Ins")},      {"[3~",   named("Del")},
    {"[5~",   named("PgUp")},      {"[6~",   named("PgDn")},     {"OP",    named("F1")},
    {"OQ",    named("F2")},        {"OR",    named("F3")},       {"OS",    named("F4")},
    {"[11~",  named("F1")},        {"[12~",  named("F2")},       {"[13~",  named("F3")},
    {"[14~",  named("F4")},        {"[[A",   named("F1")},       {"[[B",   named("F2")},
    {"[[C",   named("F3")},        {"[[D",   named("F4")},       {"[[E",   named("F5")},
    {"[15~",  named("F5")},        {"[17~",  named("F6")},       {"[18~",  named("F7")},
    {"[19~",  named("F8")},        {"[20~",  named("F9")},       {"[21~",  named("F10")},
    {"[23~",  named("F11")},       {"[24~",  named("F12")},      {"[1;2P", named("Shift-F1")},
    {"[1;2Q", named("Shift-F2")},  {"[1;2R", named("Shift-F3")}, {"[1;2S", named("Shift-F4")},
    {"O2P",   named("Shift-F1")},  {"O2Q",   named("Shift-F2")}, {"O2R",   named("Shift-F3")},
    {"O2S",   named("Shift-F4")},  {"[15;2~",named("Shift-F5")}, {"[17;2~",named("Shift-F6")},
    {"[18;2~",named("Shift-F7")},  {"[19;2~",named("Shift-F8")}, {"[20;2~",named("Shift-F9")},
    {"[21;2~",named("Shift-F10")}, {"OM",    named("Enter")},
});

// Names as keyname() gives them. The keypad's corner keys and the find/select keys stand for
// Home, End and the page keys on terminals whose terminfo entry describes them so.
//                                 curses name     PC key
constexpr auto kCursesKeys = std::to_array<NamedSequence>({
    {"KEY_UP",       named("Up")},        {"KEY_DOWN",     named("Down")},
    {"KEY_LEFT",     named("Left")},      {"KEY_RIGHT",    named("Right")},
    {"KEY_HOME",     named("Home")},      {"KEY_END",      named("End")},
    {"KEY_PPAGE",    named("PgUp")},      {"KEY_NPAGE",    named("PgDn")},
    {"KEY_IC",       named("Ins")},       {"KEY_DC",       named("Del")},
    {"KEY_SR",       named("Up")},        {"KEY_SF",       named("Down")},
    {"KEY_SLEFT",    named("Left")},      {"KEY_SRIGHT",   named("Right")},
    {"KEY_SHOME",    named("Home")},      {"KEY_SEND",     named("End")},
    {"KEY_SPREVIOUS",named("PgUp")},      {"KEY_SNEXT",    named("PgDn")},
    {"KEY_SIC",      named("Ins")},       {"KEY_SDC",      named("Del")},
    {"kUP2",         named("Up")},        {"kDN2",         named("Down")},
    {"kLFT2",        named("Left")},      {"kRIT2",        named("Right")},
    {"kHOM2",        named("Home")},      {"kEND2",        named("End")},
    {"kPRV2",        named("PgUp")},      {"kNXT2",        named("PgDn")},
    {"KEY_A1",       named("Home")},      {"KEY_A3",       named("PgUp")},
    {"KEY_C1",       named("End")},       {"KEY_C3",       named("PgDn")},
    {"KEY_FIND",     named("Home")},      {"KEY_SELECT",   named("End")},
    {"KEY_BACKSPACE",named("Backspace")}, {"KEY_ENTER",    named("Enter")},
    {"KEY_F(1)",     named("F1")},        {"KEY_F(2)",     named("F2")},
    {"KEY_F(3)",     named("F3")},        {"KEY_F(4)",     named("F4")},
    {"KEY_F(5)",     named("F5")},        {"KEY_F(6)",     named("F6")},
    {"KEY_F(7)",     named("F7")},        {"KEY_F(8)",     named("F8")},
    {"KEY_F(9)",     named("F9")},        {"KEY_F(10)",    named("F10")},
    {"KEY_F(11)",    named("F11")},       {"KEY_F(12)",    named("F12")},
    {"KEY_F(13)",    named("Shift-F1")},  {"KEY_F(14)",    named("Shift-F2")},
    {"KEY_F(15)",    named("Shift-F3")},  {"KEY_F(16)",    named("Shift-F4")},
    {"KEY_F(17)",    named("Shift-F5")},  {"KEY_F(18)",    named("Shift-F6")},
    {"KEY_F(19)",    named("Shift-F7")},  {"KEY_F(20)",    named("Shift-F8")},
    {"KEY_F(21)",    named("Shift-F9")},  {"KEY_F(22)",    named("Shift-F10")},
});
// clang-format on

template <std::size_t N>
std::optional<platform::PcKey> look_up(const std::array<NamedSequence, N>& table,
                                       std::string_view name) {
  for (const NamedSequence& row : table) {
    if (row.sequence == name) return row.pc_key;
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
  if (character == 0x7F) return platform::named_key("Backspace");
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

// The steps of feed_character, which every byte typed goes through, are inline so that they stay
// one function when compiled.
inline bool KeyDecoder::after_escape(char32_t character, platform::KeyQueue& keys) {
  if (character == '[' || character == 'O') {
    start_sequence(static_cast<char>(character));
    return true;
  }
  if (character == '_') {
    state_ = State::CommandStart;
    return true;
  }
  if (character == kEscape) {
    // The first Esc stood alone; the second may start something.
    push(platform::PcKey{27}, keys);
    return true;
  }
  state_ = State::Ground;
  if (is_ascii_letter(character)) {
    push(platform::PcKey{platform::alt_letter_scan_code(static_cast<char>(character)), true}, keys);
  }
  // Alt with anything but a letter has no code in our key table.
  return true;
}

inline bool KeyDecoder::in_sequence(char32_t character, platform::KeyQueue& keys) {
  if (sequence_length_ == 1 && sequence_[0] == '[' && character == '[') {
    state_ = State::LinuxFunction;
    return true;
  }
  if (!is_sequence_parameter(character) && !is_sequence_final(character)) {
    // Not part of any sequence: the sequence so far is garbage, the character is a key.
    state_ = State::Ground;
    return false;
  }
  if (sequence_length_ == sequence_.size()) {
    state_ = is_sequence_final(character) ? State::Ground : State::Skip;
    return true;
  }
  sequence_[sequence_length_++] = static_cast<char>(character);
  if (is_sequence_final(character)) finish_sequence(keys);
  return true;
}

inline bool KeyDecoder::after_linux_function(char32_t character, platform::KeyQueue& keys) {
  state_ = State::Ground;
  if (is_sequence_final(character)) {
    const char name[] = {'[', '[', static_cast<char>(character)};
    if (auto key = key_for_escape_sequence({name, sizeof name})) push(*key, keys);
    return true;
  }
  return is_sequence_parameter(character);
}

inline bool KeyDecoder::in_skip(char32_t character) {
  if (is_sequence_parameter(character)) return true;
  state_ = State::Ground;
  return is_sequence_final(character);
}

inline bool KeyDecoder::after_command_start(char32_t character) {
  if (character == 'G') {
    state_ = State::CommandString;
    string_length_ = 0;
    return true;
  }
  // Alt-_ has no code; what follows it is a key.
  state_ = State::Ground;
  return false;
}

inline bool KeyDecoder::in_command_string(char32_t character) {
  if (character == kEscape) {
    state_ = State::CommandEscape;
  } else if (character == kBell || ++string_length_ > kMaxStringLength) {
    state_ = State::Ground;
  }
  return true;
}

inline bool KeyDecoder::after_command_escape(char32_t character) {
  // Esc \ ends the string. Otherwise the string was cut short: its Esc goes with it, and the
  // character counts again.
  state_ = State::Ground;
  return character == '\\';
}

inline void KeyDecoder::typed(char32_t character, platform::KeyQueue& keys) {
  if (character == kEscape) {
    state_ = State::Escape;
    return;
  }
  if (auto key = key_for_character(character)) push(*key, keys);
}

inline bool KeyDecoder::taken_by_state(char32_t character, platform::KeyQueue& keys) {
  switch (state_) {
    case State::Ground:
      return false;
    case State::Escape:
      return after_escape(character, keys);
    case State::Sequence:
      return in_sequence(character, keys);
    case State::LinuxFunction:
      return after_linux_function(character, keys);
    case State::Skip:
      return in_skip(character);
    case State::CommandStart:
      return after_command_start(character);
    case State::CommandString:
      return in_command_string(character);
    case State::CommandEscape:
      return after_command_escape(character);
  }
  return false;
}

void KeyDecoder::feed_character(char32_t character, platform::KeyQueue& keys) {
  if (state_ == State::Ground || !taken_by_state(character, keys)) typed(character, keys);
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

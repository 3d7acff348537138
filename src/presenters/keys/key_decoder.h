// Turns what a terminal sends into the PC key codes getch delivers: characters, the escape
// sequences of cursor and function keys, Alt-letter as Esc then the letter, and the keys the
// terminal library has already recognised, by their curses names. Knows nothing of curses
// itself, so every byte sequence can be tested and fuzzed without a terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key_queue.h"
#include "platform/pc_keys.h"

namespace dwellkit::keys {

// The PC key of an escape sequence, given without its leading Esc ("[A", "OH", "[15;2~").
std::optional<platform::PcKey> key_for_escape_sequence(std::string_view sequence);

// The PC key of a key the curses library recognised, by the name keyname() gives it
// ("KEY_F(1)", "KEY_HOME", "kUP2").
std::optional<platform::PcKey> key_for_curses_name(std::string_view name);

// The PC key of a character: printable ASCII and control codes as themselves (Delete as
// Backspace), other characters as their code-page-437 code where the code page has one.
std::optional<platform::PcKey> key_for_character(char32_t character);

class KeyDecoder {
 public:
  // Longest escape sequence kept; anything longer is garbage and is skipped to its end.
  static constexpr std::size_t kMaxSequenceLength = 16;
  // Past this length a string command is taken to have lost its end, and keys count again.
  static constexpr std::size_t kMaxStringLength = 512;

  // One byte as the terminal sends it: UTF-8 text and escape sequences.
  void feed_byte(std::uint8_t byte, platform::KeyQueue& keys);
  // One character, already decoded from UTF-8 by the terminal library.
  void feed_character(char32_t character, platform::KeyQueue& keys);
  // A key the terminal library recognised. Anything still pending is settled first.
  void feed_key_name(std::string_view name, platform::KeyQueue& keys);
  // Nothing more arrived within the escape delay: a lone Esc is the Esc key, Esc and O is Alt-O,
  // an unfinished sequence is dropped.
  void flush(platform::KeyQueue& keys);
  // True while an Esc or the start of a sequence waits for what follows it.
  bool pending() const { return state_ != State::Ground; }

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,         // Esc seen
    Sequence,       // Esc [ or Esc O and what followed
    LinuxFunction,  // Esc [ [ : one more character names the key
    Skip,           // an overlong sequence, skipped up to its final character
    // kitty's answer to the graphics query (Esc _ G ... Esc \) when it came after the query gave
    // up waiting: skipped whole, so that its text is not taken for typed keys.
    CommandStart,   // Esc _
    CommandString,  // Esc _ G and what followed
    CommandEscape,  // an Esc inside the string: Esc \ ends it
  };

  void push(const platform::PcKey& key, platform::KeyQueue& keys);
  void finish_sequence(platform::KeyQueue& keys);
  void start_sequence(char introducer);

  // What the state makes of a character: a step for each state but Ground. Each returns true when
  // the state took the character, false when it is to be read again as typed (the state has then
  // gone back to Ground).
  bool taken_by_state(char32_t character, platform::KeyQueue& keys);
  bool after_escape(char32_t character, platform::KeyQueue& keys);
  bool in_sequence(char32_t character, platform::KeyQueue& keys);
  bool after_linux_function(char32_t character, platform::KeyQueue& keys);
  bool in_skip(char32_t character);
  bool after_command_start(char32_t character);
  bool in_command_string(char32_t character);
  bool after_command_escape(char32_t character);
  // A character typed: a key, or an Esc that may start a sequence.
  void typed(char32_t character, platform::KeyQueue& keys);

  State state_ = State::Ground;
  std::array<char, kMaxSequenceLength> sequence_{};
  std::size_t sequence_length_ = 0;
  std::size_t string_length_ = 0;
  // UTF-8 decoding of feed_byte.
  char32_t partial_character_ = 0;
  std::uint8_t continuation_bytes_left_ = 0;
  char32_t smallest_allowed_ = 0;
};

}  // namespace dwellkit::keys

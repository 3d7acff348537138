// What the screen on show says in words, for a presenter that reads screens out rather than shows
// them (a screen reader, a braille display). The program names its screen to the PC; only a
// reading presenter ever asks for the words, so the presenters that show the screen pay nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dwellkit::platform {

class Pc;

// A key as read, and what it does here: {"C", "continue"}, {"any other key", "main menu"}.
struct KeyAction {
  std::string key;
  std::string action;
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

struct Narration {
  // The screen's words in reading order, one a line.
  std::vector<std::string> lines;
  // The screen has no words of its own in reading order (a message, the title): its text is read
  // as it stands, without the rows that prompt for keys, which the keys' own line replaces.
  bool read_as_it_stands = false;
  // Words read before the lines only when asked (Enter), or unasked the first time the screen is
  // read in a run when detail_first_time: a picture's description, a notice, a caution block.
  std::vector<std::string> detail;
  // What stands in the detail's place when it is not read: "Caution (Enter reads it)".
  std::string detail_note;
  bool detail_first_time = false;
  // Where the reader is: the guide or screen, and "page N of M" where there are pages.
  std::string place;
  // Every key that acts, with what it does.
  std::vector<KeyAction> keys;
};

class Narrator {
 public:
  virtual ~Narrator() = default;
  virtual Narration narrate(const Pc& pc) const = 0;
  // Whether a key (its codes, two for an extended key) does anything on the screen on show.
  virtual bool acts_on(std::span<const std::uint8_t> codes) const = 0;
  // What a key code does on the screen on show, in the words of the screen's key line; empty
  // when it does nothing.
  virtual std::string action_of(std::uint8_t code) const = 0;
  // Which screen is on show, as the program tells its screens apart: equal values are the same
  // screen.
  virtual std::uint32_t screen_id() const = 0;
};

}  // namespace dwellkit::platform

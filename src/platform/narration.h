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

struct Narration {
  // The screen's words in reading order, one a line. Empty: the screen has no words of its own
  // in reading order (a message, the title), and its text is read as it stands.
  std::vector<std::string> lines;
  // Where the reader is: the guide or screen, and "page N of M" where there are pages.
  std::string place;
  // The keys that act, as read: "C: continue, B: back".
  std::string keys;
};

class Narrator {
 public:
  virtual ~Narrator() = default;
  virtual Narration narrate(const Pc& pc) const = 0;
  // Whether a key (its codes, two for an extended key) does anything on the screen on show.
  virtual bool acts_on(std::span<const std::uint8_t> codes) const = 0;
  // Which screen is on show, as the program tells its screens apart: equal values are the same
  // screen.
  virtual std::uint32_t screen_id() const = 0;
};

}  // namespace dwellkit::platform

// What the linear presenter reads out: screens as plain lines, for screen readers and braille
// displays. Pure: rows of code-page-437 codes in, UTF-8 lines out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/narration.h"

namespace dwellkit::linear {

// A row of the text screen as read: box-drawing and block characters left out (as blanks, so the
// words keep their places), trailing blanks dropped.
std::string readable_row(std::span<const std::uint8_t> codes);

// A readable row as it is said: decoration left out (check marks, "==>" arrows, rules of *, - or
// =, leading blanks), "(C)ontinue" said "C: continue" and "(P) PRINT" "P: PRINT", items set apart
// by wide gaps joined with commas. Empty when nothing is left to say.
std::string spoken_row(std::string_view row);

// A row that prompts for keys: "Press H key for help, ...", "Hit any key", "Any key to
// continue", "Y: YES / N: NO".
bool is_key_prompt(std::string_view said);

// The rows of a message as one line: joined by a blank, or by nothing after a row that ends in
// the "/" of a path broken there.
std::string joined_message(const std::vector<std::string>& rows);

// A place as said after another: "Heating maintenance, page 2 of 7" after "Heating maintenance,
// page 1 of 7" is "Page 2 of 7"; the guide named again would be heard on every page.
std::string shortened_place(std::string_view before, std::string_view place);

// Keys as one key line: "C: continue, B: back".
std::string keys_said(const std::vector<platform::KeyAction>& keys);

// A text placed on a picture: a caption, or a label recognised in the picture.
struct PlacedText {
  int x_px = 0;
  int y_px = 0;
  std::string text;
};

// A picture's texts in reading order: top to bottom by character row (8 pixels), left to right
// within a row, texts on one row joined by three blanks.
std::vector<std::string> picture_lines(std::vector<PlacedText> texts);

// One screen as the reader compares it with the one before.
struct ReadableScreen {
  enum class Kind : std::uint8_t { Text40, Text80, Picture };
  Kind kind = Kind::Text80;
  std::vector<std::string> rows;  // readable rows of a text screen; a picture's lines
  friend bool operator==(const ReadableScreen&, const ReadableScreen&) = default;
};

// Decides what to write for each screen shown: the first screen whole, and whole again after a
// picture or a change of text mode (the screen was replaced); otherwise only the rows that changed,
// top to bottom, each once. Blank rows are not written.
class ScreenReader {
 public:
  std::vector<std::string> lines_for(const ReadableScreen& screen);
  // Whether the last lines_for read the screen whole rather than the rows that changed.
  bool read_whole() const { return whole_; }

 private:
  std::optional<ReadableScreen> previous_;
  bool whole_ = true;
};

}  // namespace dwellkit::linear

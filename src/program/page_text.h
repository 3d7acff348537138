// A guide page's words in reading order, for everything that reads the guides rather than shows
// them: the linear presenter, the search and the PDF. The text is taken from the page as the
// program draws it, so it is what the householder sees, continued rows joined into sentences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_console.h"
#include "program/screen.h"

namespace dwellkit::program {

enum class PartKind : std::uint8_t {
  Heading,  // a maintenance page's procedure heading
  Step,     // a maintenance page's body
  Trouble,
  Cause,
  Remedy,
};

struct TextPart {
  PartKind kind;
  // The entry's own number as printed ("1", "1A"); empty for an unnumbered entry ("CAUTION: ...").
  std::string number;
  // The entry's rows joined by single blanks, without its number.
  std::string text;
  // Some of it is drawn in a warning colour (a caution).
  bool caution = false;
};

// Page index 0 is the section's first page. On a repair page a trouble is followed by its
// causes, and each cause by its own remedies: a cause belongs to the trouble beside or above it,
// a remedy to the cause beside or above it. A page reached by going forward shows the heading
// kept from the page before where it writes none of its own; so does its text.
std::vector<TextPart> page_text(SectionId section, std::size_t page_index);

// A section's pages read one by one in any order, as page_text reads each, every page drawn once:
// for a reader of many pages, which page_text alone draws from the section's first page each time.
class SectionPages {
 public:
  explicit SectionPages(SectionId section) : section_(section) {}
  // As page_text(section, page_index).
  std::vector<TextPart> text(std::size_t page_index);

 private:
  SectionId section_;
  std::vector<platform::TextConsole> drawn_;  // the screen after each page drawn so far
};

// The section's title as its pages show it, blanks tidied.
std::string section_title_text(SectionId section);

// Text with every run of blanks made one and none at either end; bytes outside printable ASCII
// become blanks.
std::string tidy_text(std::string_view text);

}  // namespace dwellkit::program

// The guides as a document to read away from the screen: every page's text, every picture with
// its labels, the check lists, with bookmarks and links.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pdf/document.h"
#include "program/screen.h"

namespace dwellkit::pdf {

struct GuideEntry {
  char letter;
  std::string_view name;  // as the main menu's topic ("heater/furnace repair")
  program::SectionId section;
};

// One guide, or (several given) every one behind a contents page. Pictures and check lists are
// read from the current directory; one that cannot be read is left out.
Document guide_document(std::span<const GuideEntry> guides, Paper paper);

}  // namespace dwellkit::pdf

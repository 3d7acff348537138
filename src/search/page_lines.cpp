#include "search/page_lines.h"

#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/page_text.h"

namespace dwellkit::search {

namespace {

void add_line(std::vector<Line>& lines, Field field, std::string_view text) {
  std::string tidied = program::tidy_text(text);
  if (!tidied.empty()) lines.push_back({field, std::move(tidied)});
}

Field field_of(program::PartKind kind) {
  switch (kind) {
    case program::PartKind::Heading:
      return Field::Heading;
    case program::PartKind::Step:
      return Field::Step;
    case program::PartKind::Trouble:
      return Field::Trouble;
    case program::PartKind::Cause:
      return Field::Cause;
    case program::PartKind::Remedy:
      break;
  }
  return Field::Remedy;
}

}  // namespace

std::vector<Line> page_lines(char letter, int page) {
  const program::CatalogueGuide* guide = program::catalogue_guide(letter);
  if (guide == nullptr || page < 1 || guide->letter < 'A' || guide->letter > 'Z') return {};
  // A search reads many pages of a few guides, in no order: each guide's pages are drawn once, as
  // far as the furthest page asked for.
  struct Guide {
    std::mutex reading;
    std::optional<program::SectionPages> pages;
  };
  static std::array<Guide, 'Z' - 'A' + 1> guides;
  Guide& read = guides[static_cast<std::size_t>(guide->letter - 'A')];
  const std::lock_guard<std::mutex> lock(read.reading);
  if (!read.pages) read.pages.emplace(guide->section);
  const std::vector<program::TextPart> parts = read.pages->text(static_cast<std::size_t>(page - 1));
  if (parts.empty()) return {};
  std::vector<Line> lines;
  add_line(lines, Field::Title, program::section_title_text(guide->section));
  for (const program::TextPart& part : parts) {
    add_line(lines, field_of(part.kind),
             part.number.empty() ? part.text : part.number + ". " + part.text);
  }
  return lines;
}

}  // namespace dwellkit::search

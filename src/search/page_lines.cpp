#include "search/page_lines.h"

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
  if (guide == nullptr || page < 1 ||
      static_cast<std::size_t>(page) > program::section_of(guide->section).pages.size()) {
    return {};
  }
  std::vector<Line> lines;
  add_line(lines, Field::Title, program::section_title_text(guide->section));
  for (const program::TextPart& part :
       program::page_text(guide->section, static_cast<std::size_t>(page - 1))) {
    add_line(lines, field_of(part.kind),
             part.number.empty() ? part.text : part.number + ". " + part.text);
  }
  return lines;
}

}  // namespace dwellkit::search

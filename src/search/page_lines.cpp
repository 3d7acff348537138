#include "search/page_lines.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"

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

namespace {

// The line among texts that offers a key.
template <typename Texts>
std::string line_offering(const Texts& texts, char letter) {
  const std::string offer{'(', letter, ')'};
  for (const auto& text : texts) {
    std::string tidied = program::tidy_text(text.text);
    if (tidied.starts_with(offer)) return tidied;
  }
  return {};
}

// The text drawn into a picture as the screen reads it back: row by row of 8-pixel cells, each row
// from the left; the labels of its drawing, and the captions drawn on the cells' grid (a caption
// set off the grid reads as no text).
void add_picture_text(const program::PictureStep& step, std::vector<Line>& lines) {
  constexpr int kCellPixels = 8;
  const program::PictureDescription* about = program::picture_description(step.file_name);
  std::vector<program::PictureLabel> drawn;
  if (about != nullptr) drawn.assign(about->labels.begin(), about->labels.end());
  for (const program::PictureCaption& caption : step.captions) {
    if (caption.x_px % kCellPixels == 0 && caption.y_px % kCellPixels == 0) {
      drawn.push_back({caption.x_px, caption.y_px, caption.text});
    }
  }
  std::ranges::stable_sort(
      drawn, [](const program::PictureLabel& a, const program::PictureLabel& b) {
        return std::pair(a.y_px / kCellPixels, a.x_px) < std::pair(b.y_px / kCellPixels, b.x_px);
      });
  for (const program::PictureLabel& text : drawn) add_line(lines, Field::Label, text.text);
}

}  // namespace

std::string offer_on(const program::Screen& screen, char letter) {
  const program::GuideSection& section = program::section_of(screen.section);
  switch (screen.kind) {
    case program::ScreenKind::GuidePage:
      return line_offering(section.pages[screen.index].texts, letter);
    case program::ScreenKind::MiniMenu:
      return line_offering(section.end_menu.lines, letter);
    case program::ScreenKind::Picture:
      return line_offering(section.pictures[screen.index].captions, letter);
    default:
      return {};
  }
}

namespace {

// The screen then_keys lead to from the page of guide, and the line that offered its last key;
// nothing when the keys leave the guide or the page is none of it.
std::optional<program::Screen> screen_reached(const program::CatalogueGuide& guide, int page,
                                              std::string_view then_keys, std::string& offered) {
  if (page < 1 ||
      static_cast<std::size_t>(page) > program::section_of(guide.section).pages.size()) {
    return std::nullopt;
  }
  program::Screen here = program::Screen::page(guide.section, static_cast<std::uint8_t>(page - 1));
  for (const char key : then_keys) {
    offered = offer_on(here, key);
    const std::optional<program::Screen> next =
        program::next_screen(here, static_cast<std::uint8_t>(key));
    if (!next || next->section != guide.section) return std::nullopt;
    here = *next;
  }
  return here;
}

// A picture's lines: the line that offered it, its captions, and the text drawn into it.
std::vector<Line> picture_lines(const program::PictureStep& step, const std::string& offered) {
  std::vector<Line> lines;
  add_line(lines, Field::Subject, offered);
  for (const program::PictureCaption& caption : step.captions) {
    add_line(lines, Field::Caption, caption.text);
  }
  add_picture_text(step, lines);
  return lines;
}

}  // namespace

std::optional<Record> place_shown(char letter, int page, std::string_view then_keys) {
  const program::CatalogueGuide* guide = program::catalogue_guide(letter);
  if (guide == nullptr) return std::nullopt;
  Record place{.letter = guide->letter,
               .guide = std::string(guide->name),
               .page = page,
               .then_keys = std::string(then_keys),
               .place = "page " + std::to_string(page),
               .lines = {}};
  std::string offered;
  const std::optional<program::Screen> reached = screen_reached(*guide, page, then_keys, offered);
  if (then_keys.empty()) {
    place.lines = page_lines(letter, page);
  } else if (reached && reached->kind == program::ScreenKind::Picture) {
    const program::PictureStep& step = program::section_of(guide->section).pictures[reached->index];
    place.place = "picture " + std::string(step.file_name);
    place.lines = picture_lines(step, offered);
  }
  if (place.lines.empty()) return std::nullopt;
  return place;
}

}  // namespace dwellkit::search

#include "program/page_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/text_console.h"
#include "platform/video.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

namespace {

bool is_warning_colour(std::uint8_t colour) {
  return colour == platform::kLightRed || colour == platform::kRed;
}

// One row of a region of the console, as its codes and whether any of it is a warning.
struct RowText {
  std::string text;
  bool caution = false;
};

// A warning colour marks a caution where the region's own colour is another: the trouble cells
// are drawn in light red throughout, and their cautions say so in words.
RowText row_text(const platform::TextConsole& console, int row, int first_column, int width,
                 std::uint8_t own_colour) {
  RowText row_text;
  for (int column = first_column; column < first_column + width; ++column) {
    const platform::Cell& cell = console.cell(column, row);
    row_text.text.push_back(static_cast<char>(cell.code));
    const std::uint8_t colour = platform::foreground_of(cell.attribute);
    if (cell.code != ' ' && colour != own_colour && is_warning_colour(colour))
      row_text.caution = true;
  }
  return row_text;
}

// Rows joined as the eye reads them: a word broken at a hyphen ("shut-" / "off") is one word.
void join_row(std::string& joined, std::string_view row) {
  if (!joined.empty() && joined.back() == '-' && joined.size() >= 2 &&
      std::isalpha(static_cast<unsigned char>(joined[joined.size() - 2]))) {
    joined.append(row);
    return;
  }
  joined.append(" ").append(row);
}

// "1.", "12.", "1A." at the start of an entry: the number without its point, and where the text
// after it begins.
std::optional<std::pair<std::string, std::size_t>> leading_number(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  if (digits == 0) return std::nullopt;
  std::size_t end = digits;
  if (end < text.size() && std::isupper(static_cast<unsigned char>(text[end]))) ++end;
  if (end >= text.size() || text[end] != '.') return std::nullopt;
  return std::pair{std::string(text.substr(0, end)), end + 1};
}

// "CAUTION:", "NOTE:": a word of capitals that ends in a colon opens an entry of its own.
bool leading_label(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char letter) { return std::isupper(static_cast<unsigned char>(letter)); });
}

bool starts_entry(std::string_view row) {
  return leading_number(row).has_value() || leading_label(row);
}

// Text that stops short of its sentence's end: the rows after it go on with the sentence.
bool continues_sentence(std::string_view joined) {
  const std::string tidied = tidy_text(joined);
  if (tidied.empty()) return false;
  const char last = tidied.back();
  return last != '.' && last != '!' && last != '?' && last != ':' && last != ')';
}

// An entry of one repair cell and the table row it starts on.
struct CellEntry {
  int first_row;
  TextPart part;
};

bool opens_with_warning(std::string_view text) {
  return text.starts_with("CAUTION") || text.starts_with("WARNING") || text.starts_with("DANGER");
}

TextPart part_of(PartKind kind, const std::string& joined, bool caution) {
  TextPart part{.kind = kind, .number = {}, .text = tidy_text(joined), .caution = caution};
  part.caution = part.caution || opens_with_warning(part.text);
  if (const auto number = leading_number(part.text)) {
    part.number = number->first;
    part.text = tidy_text(std::string_view(part.text).substr(number->second));
  }
  return part;
}

std::vector<CellEntry> cell_entries(const platform::TextConsole& console, const RepairCell& cell,
                                    PartKind kind) {
  std::vector<CellEntry> entries;
  std::string joined;
  int first_row = 0;
  bool caution = false;
  const auto close = [&]() {
    if (!tidy_text(joined).empty()) entries.push_back({first_row, part_of(kind, joined, caution)});
    joined.clear();
    caution = false;
  };
  bool after_blank_row = false;
  for (int row = kFirstCellRow; row <= kLastCellRow; ++row) {
    const RowText text = row_text(console, row, cell.first_column, cell.width, cell.colour);
    const std::string tidied = tidy_text(text.text);
    if (tidied.empty()) {
      after_blank_row = true;
      continue;
    }
    // A blank row ends an entry, except inside a sentence: a few tables leave one between an
    // entry's rows ("2. Loose or damaged fan" / blank / "blade or blower.").
    if (starts_entry(tidied) || (after_blank_row && !continues_sentence(joined))) close();
    after_blank_row = false;
    if (joined.empty()) first_row = row;
    join_row(joined, tidied);
    caution = caution || text.caution;
  }
  close();
  return entries;
}

PartKind kind_of(Cell cell) {
  switch (cell) {
    case Cell::Trouble:
      return PartKind::Trouble;
    case Cell::Cause:
      return PartKind::Cause;
    case Cell::Remedy:
      break;
  }
  return PartKind::Remedy;
}

// The entries that start on rows [from, to).
void append_rows(const std::vector<CellEntry>& entries, int from, int to,
                 std::vector<const CellEntry*>& into) {
  for (const CellEntry& entry : entries) {
    if (entry.first_row >= from && entry.first_row < to) into.push_back(&entry);
  }
}

// Rows where the entries start, and the end of the table after the last.
int next_start(const std::vector<CellEntry>& entries, std::size_t index) {
  return index + 1 < entries.size() ? entries[index + 1].first_row : kLastCellRow + 1;
}

std::vector<TextPart> read_repair_page(const platform::TextConsole& console) {
  std::array<std::vector<CellEntry>, kRepairCells.size()> cells;
  for (const RepairCell& cell : kRepairCells) {
    cells[static_cast<std::size_t>(cell.cell)] = cell_entries(console, cell, kind_of(cell.cell));
  }
  const auto& troubles = cells[static_cast<std::size_t>(Cell::Trouble)];
  const auto& causes = cells[static_cast<std::size_t>(Cell::Cause)];
  const auto& remedies = cells[static_cast<std::size_t>(Cell::Remedy)];

  // Entries above the first trouble continue one from the page before: they read first.
  std::vector<const CellEntry*> order;
  const auto add_cause_span = [&](int from, int to) {
    // Remedies above the first cause of the span stand alone, before it.
    const int first_cause_row = [&]() {
      for (const CellEntry& cause : causes)
        if (cause.first_row >= from && cause.first_row < to) return cause.first_row;
      return to;
    }();
    append_rows(remedies, from, first_cause_row, order);
    for (std::size_t index = 0; index < causes.size(); ++index) {
      const CellEntry& cause = causes[index];
      if (cause.first_row < from || cause.first_row >= to) continue;
      order.push_back(&cause);
      append_rows(remedies, cause.first_row, std::min(next_start(causes, index), to), order);
    }
  };
  const int first_trouble_row = troubles.empty() ? kLastCellRow + 1 : troubles.front().first_row;
  add_cause_span(kFirstCellRow, first_trouble_row);
  for (std::size_t index = 0; index < troubles.size(); ++index) {
    order.push_back(&troubles[index]);
    add_cause_span(troubles[index].first_row, next_start(troubles, index));
  }
  std::vector<TextPart> parts;
  parts.reserve(order.size());
  for (const CellEntry* entry : order) parts.push_back(entry->part);
  return parts;
}

std::vector<TextPart> read_maintenance_page(const platform::TextConsole& console) {
  constexpr std::uint8_t kBodyColour = platform::kYellow;
  std::vector<TextPart> parts;
  std::string body;
  bool body_caution = false;
  for (const MaintenanceRegion& region : kMaintenanceRegions) {
    std::string joined;
    bool caution = false;
    for (int row = region.first_row; row <= region.last_row; ++row) {
      const RowText text = row_text(console, row, region.first_column,
                                    region.last_column - region.first_column + 1, kBodyColour);
      join_row(joined, tidy_text(text.text));
      caution = caution || text.caution;
    }
    if (&region == &kMaintenanceRegions.front()) {
      if (!tidy_text(joined).empty()) parts.push_back(part_of(PartKind::Heading, joined, caution));
    } else {
      join_row(body, tidy_text(joined));
      body_caution = body_caution || caution;
    }
  }
  if (!tidy_text(body).empty()) {
    parts.push_back(
        {.kind = PartKind::Step, .number = {}, .text = tidy_text(body), .caution = body_caution});
  }
  return parts;
}

// The text of the page last drawn on console, read as its section's frame lays it out.
std::vector<TextPart> read_page(const GuideSection& section, const platform::TextConsole& console) {
  return section.frame == FrameKind::RepairTable ? read_repair_page(console)
                                                 : read_maintenance_page(console);
}

}  // namespace

std::string tidy_text(std::string_view text) {
  std::string tidied;
  tidied.reserve(text.size());
  for (char character : text) {
    const auto code = static_cast<unsigned char>(character);
    const char shown = code >= 32 && code < 127 ? character : ' ';
    if (shown == ' ' && (tidied.empty() || tidied.back() == ' ')) continue;
    tidied.push_back(shown);
  }
  while (!tidied.empty() && tidied.back() == ' ') tidied.pop_back();
  return tidied;
}

std::vector<TextPart> SectionPages::text(std::size_t page_index) {
  const GuideSection& section = section_of(section_);
  if (page_index >= section.pages.size()) return {};
  // A screen is kilobytes: each is copied once, from the one before, never moved.
  drawn_.reserve(section.pages.size());
  while (drawn_.size() <= page_index) {
    drawn_.push_back(drawn_.empty() ? platform::TextConsole() : drawn_.back());
    draw_guide_page_on(drawn_.back(), section_, static_cast<std::uint8_t>(drawn_.size() - 1));
  }
  return read_page(section, drawn_[page_index]);
}

std::vector<TextPart> page_text(SectionId id, std::size_t page_index) {
  const GuideSection& section = section_of(id);
  if (page_index >= section.pages.size()) return {};
  platform::TextConsole console;
  for (std::size_t page = 0; page <= page_index; ++page) {
    draw_guide_page_on(console, id, static_cast<std::uint8_t>(page));
  }
  return read_page(section, console);
}

std::string section_title_text(SectionId id) {
  return tidy_text(section_of(id).title.text);
}

}  // namespace dwellkit::program

#include "search/guide_index.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>

#include "companion/companion.h"
#include "imaging/picture_text.h"
#include "platform/cga_driver.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/program.h"
#include "program/screens.h"
#include "program/topics.h"

namespace dwellkit::search {

namespace {

using program::FrameKind;
using program::Screen;
using program::ScreenKind;

// The screens shown at each key wait when the guide of letter is opened (by the companion when it
// is the companion's) and keys are typed.
std::vector<headless::Snapshot> screens_shown(char letter, std::string_view keys) {
  headless::HeadlessHost host(std::vector<std::uint8_t>(keys.begin(), keys.end()));
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  std::vector<headless::Snapshot> shown;
  host.on_wait(
      [&](const platform::Pc& waiting) { shown.push_back(headless::take_snapshot(waiting)); });
  try {
    if (guide_of(letter)->companion) {
      companion::run_companion(pc, letter);
    } else {
      program::run_program(pc, letter);
    }
  } catch (const platform::ProgramExit&) {
    // The keys ran out: every screen wanted has been shown.
  }
  return shown;
}

// Text of the screen with every run of blanks made one and none at either end.
std::string tidy(std::string_view text) {
  std::string tidied;
  for (char character : text) {
    const bool printable =
        static_cast<unsigned char>(character) >= 32 && static_cast<unsigned char>(character) < 127;
    const char shown = printable ? character : ' ';
    if (shown == ' ' && (tidied.empty() || tidied.back() == ' ')) continue;
    tidied.push_back(shown);
  }
  while (!tidied.empty() && tidied.back() == ' ') tidied.pop_back();
  return tidied;
}

void add_line(Record& record, Field field, std::string_view text) {
  std::string tidied = tidy(text);
  if (!tidied.empty()) record.lines.push_back({field, std::move(tidied)});
}

Field field_of(program::Cell cell) {
  switch (cell) {
    case program::Cell::Trouble:
      return Field::Trouble;
    case program::Cell::Cause:
      return Field::Cause;
    case program::Cell::Remedy:
      break;
  }
  return Field::Remedy;
}

// A repair page: each numbered entry of each cell as one line, its continuation rows joined on.
void read_repair_page(const headless::Snapshot& screen, Record& record) {
  add_line(record, Field::Title, screen.text(1, 3));
  for (const program::RepairCell& cell : program::kRepairCells) {
    std::string entry;
    for (int row = program::kFirstCellRow; row <= program::kLastCellRow; ++row) {
      const std::string text = screen.text(cell.first_column, row, cell.width);
      const bool blank = tidy(text).empty();
      // An entry starts at the cell's first column; its further rows are indented.
      if (blank || text.front() != ' ') {
        add_line(record, field_of(cell.cell), entry);
        entry.clear();
      }
      if (!blank) entry.append(" ").append(text);
    }
    add_line(record, field_of(cell.cell), entry);
  }
}

// A maintenance page: the title (above the frame), the procedure heading (also one kept from the
// page before, as the screen shows it) and the body as one step.
void read_maintenance_page(const headless::Snapshot& screen, Record& record) {
  constexpr int kFrameTopRow = 5;
  for (int row = 1; row < kFrameTopRow; ++row) {
    add_line(record, Field::Title, screen.text(1, row));
  }
  std::string body;
  for (const program::MaintenanceRegion& region : program::kMaintenanceRegions) {
    std::string text;
    for (int row = region.first_row; row <= region.last_row; ++row) {
      text.append(" ").append(
          screen.text(region.first_column, row, region.last_column - region.first_column + 1));
    }
    if (&region == &program::kMaintenanceRegions.front()) {
      add_line(record, Field::Heading, text);
    } else {
      body += text;
    }
  }
  add_line(record, Field::Step, body);
}

// A side page (the pilot-lighting instructions): each row a step.
void read_side_page(const headless::Snapshot& screen, Record& record) {
  for (int row = 1; row <= platform::kRows; ++row)
    add_line(record, Field::Step, screen.text(1, row));
}

void read_picture(const program::PictureStep& step, Record& record) {
  for (const program::PictureCaption& caption : step.captions) {
    add_line(record, Field::Caption, caption.text);
  }
}

// The labels drawn into a picture, read back from the frame buffer with the driver's font as the
// terminal and the linear presenter read them; none when the driver file is not here.
void read_picture_labels(const headless::Snapshot& screen, Record& record) {
  static const std::optional<imaging::GlyphTable> glyphs = []() {
    const std::optional<platform::Font8x8> font =
        platform::read_cga_driver(std::string(platform::kCgaDriverFileName).c_str());
    return font ? std::optional<imaging::GlyphTable>(*font) : std::nullopt;
  }();
  if (!glyphs || !screen.graphics_on) return;
  std::vector<imaging::TextRun> runs;
  imaging::recognise_text(screen.frame_buffer, screen.graphics_mode, *glyphs, runs);
  for (const imaging::TextRun& run : runs) add_line(record, Field::Label, run.text);
}

// A place reached from a page by keys: a side page or a picture, and the line of the screen before
// that offered its key ("(V) VIEW RECEPTICLE SCHEMATIC"), which says what it shows.
struct Reached {
  Screen screen;
  int page = 1;
  std::string keys;
  std::string named_by;
};

// The line among texts that offers a key: it starts with the letter in parentheses.
template <typename Texts>
std::string line_offering(const Texts& texts, char letter) {
  const std::string offer{'(', letter, ')'};
  for (const auto& text : texts) {
    std::string tidied = tidy(text.text);
    if (tidied.starts_with(offer)) return tidied;
  }
  return {};
}

// The line of a guide's screen that offers a key, if it shows one.
std::string offer_on(const Screen& screen, char letter) {
  const program::GuideSection& section = program::section_of(screen.section);
  switch (screen.kind) {
    case ScreenKind::GuidePage:
      return line_offering(section.pages[screen.index].texts, letter);
    case ScreenKind::MiniMenu:
      return line_offering(section.end_menu.lines, letter);
    case ScreenKind::Picture:
      return line_offering(section.pictures[screen.index].captions, letter);
    default:
      return {};
  }
}

// The side pages and pictures of a section, each with the fewest keys that reach it from one of
// its pages, found by walking the program's own next-screen rule.
std::vector<Reached> places_beyond_pages(program::SectionId id) {
  const program::GuideSection& section = program::section_of(id);
  std::deque<Reached> waiting;
  for (std::size_t page = 0; page < section.pages.size(); ++page) {
    waiting.push_back(
        {Screen::page(id, static_cast<std::uint8_t>(page)), static_cast<int>(page + 1), "", ""});
  }
  std::vector<Screen> seen;
  std::vector<Reached> reached;
  while (!waiting.empty()) {
    const Reached here = waiting.front();
    waiting.pop_front();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const auto next = program::next_screen(here.screen, static_cast<std::uint8_t>(letter));
      const bool beyond = next && next->section == id &&
                          (next->kind == ScreenKind::MiniMenu ||
                           next->kind == ScreenKind::Picture || next->kind == ScreenKind::SidePage);
      if (!beyond || std::ranges::find(seen, *next) != seen.end()) continue;
      seen.push_back(*next);
      const Reached there{*next, here.page, here.keys + letter, offer_on(here.screen, letter)};
      if (next->kind != ScreenKind::MiniMenu) reached.push_back(there);
      waiting.push_back(there);
    }
  }
  return reached;
}

void add_section_records(const GuideTopic& topic, program::SectionId id,
                         std::vector<Record>& records) {
  const program::GuideSection& section = program::section_of(id);
  const int pages = static_cast<int>(section.pages.size());
  const std::vector<headless::Snapshot> shown =
      screens_shown(topic.letter, std::string(static_cast<std::size_t>(pages - 1), 'C'));
  for (int page = 1; page <= pages && page <= static_cast<int>(shown.size()); ++page) {
    Record record{.letter = topic.letter,
                  .guide = std::string(topic.name),
                  .page = page,
                  .then_keys = "",
                  .place = "page " + std::to_string(page),
                  .lines = {}};
    const headless::Snapshot& screen = shown[static_cast<std::size_t>(page - 1)];
    if (section.frame == FrameKind::RepairTable) {
      read_repair_page(screen, record);
    } else {
      read_maintenance_page(screen, record);
    }
    records.push_back(std::move(record));
  }
  for (const Reached& place : places_beyond_pages(id)) {
    Record record{.letter = topic.letter,
                  .guide = std::string(topic.name),
                  .page = place.page,
                  .then_keys = place.keys,
                  .place = {},
                  .lines = {}};
    add_line(record, Field::Subject, place.named_by);
    if (place.screen.kind == ScreenKind::Picture) {
      const program::PictureStep& step = section.pictures[place.screen.index];
      record.place = "picture " + std::string(step.file_name);
      read_picture(step, record);
      const std::string keys =
          std::string(static_cast<std::size_t>(place.page - 1), 'C') + place.keys;
      const std::vector<headless::Snapshot> shown = screens_shown(topic.letter, keys);
      if (shown.size() > keys.size()) read_picture_labels(shown[keys.size()], record);
    } else {
      record.place = "side page";
      const std::string keys =
          std::string(static_cast<std::size_t>(place.page - 1), 'C') + place.keys;
      const std::vector<headless::Snapshot> side = screens_shown(topic.letter, keys);
      if (side.size() > keys.size()) read_side_page(side[keys.size()], record);
    }
    records.push_back(std::move(record));
  }
}

}  // namespace

std::optional<GuideTopic> guide_topic(char letter) {
  const program::Topic* topic = program::topic_of(letter);
  if (topic == nullptr) return std::nullopt;
  return GuideTopic{topic->letter, topic->name};
}

std::optional<Guide> guide_of(char letter) {
  const Screen in_main = program::first_screen(letter);
  if (in_main.kind == ScreenKind::GuidePage) return Guide{in_main.section, false};
  const Screen in_companion = companion::first_screen(letter);
  if (in_main.kind == ScreenKind::Handover && in_companion.kind == ScreenKind::GuidePage) {
    return Guide{in_companion.section, true};
  }
  return std::nullopt;
}

std::optional<int> guide_page_count(char letter) {
  const auto guide = guide_of(letter);
  if (!guide) return std::nullopt;
  return static_cast<int>(program::section_of(guide->section).pages.size());
}

}  // namespace dwellkit::search

namespace dwellkit::search {

std::vector<Record> guide_records() {
  std::vector<Record> records;
  for (const program::Topic& topic : program::kTopics) {
    if (const auto guide = guide_of(topic.letter)) {
      add_section_records({topic.letter, topic.name}, guide->section, records);
    }
  }
  return records;
}

}  // namespace dwellkit::search

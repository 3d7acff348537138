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
#include "presenters/headless/headless_host.h"
#include "program/catalogue.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/page_text.h"
#include "program/program.h"
#include "program/screen_drawers.h"
#include "program/topics.h"
#include "search/page_lines.h"

namespace dwellkit::search {

namespace {

using program::FrameKind;
using program::Screen;
using program::ScreenKind;

}  // namespace

std::vector<headless::Snapshot> screens_shown(char letter, std::string_view keys) {
  headless::HeadlessHost host(std::vector<std::uint8_t>(keys.begin(), keys.end()));
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  std::vector<headless::Snapshot> shown;
  host.on_wait(
      [&](const platform::Pc& waiting) { shown.push_back(headless::take_snapshot(waiting)); });
  try {
    const program::CatalogueGuide* guide = program::catalogue_guide(letter);
    if (guide != nullptr && guide->home == program::TopicHome::Companion) {
      companion::run_companion(pc, letter);
    } else {
      program::run_program(pc, letter);
    }
  } catch (const platform::ProgramExit&) {
    // The keys ran out: every screen wanted has been shown.
  }
  return shown;
}

namespace {

void add_line(Record& record, Field field, std::string_view text) {
  std::string tidied = program::tidy_text(text);
  if (!tidied.empty()) record.lines.push_back({field, std::move(tidied)});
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

// The fewest keys that lead from one screen of a section to another without leaving it; nothing
// when none do.
std::optional<std::string> keys_between(program::SectionId id, const Screen& from,
                                        const Screen& to) {
  std::deque<std::pair<Screen, std::string>> waiting{{from, ""}};
  std::vector<Screen> seen{from};
  while (!waiting.empty()) {
    const auto [here, keys] = waiting.front();
    waiting.pop_front();
    if (here == to) return keys;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const auto next = program::next_screen(here, static_cast<std::uint8_t>(letter));
      if (!next || next->section != id || std::ranges::find(seen, *next) != seen.end()) continue;
      seen.push_back(*next);
      waiting.emplace_back(*next, keys + letter);
    }
  }
  return std::nullopt;
}

// One walk through the guide that calls at every side page and picture: the keys typed from its
// first page, and where in them each place is on the screen.
struct Walk {
  std::string keys;
  std::vector<std::pair<Reached, std::size_t>> calls;  // the place, and the keys typed by then
};

Walk walk_through(program::SectionId id) {
  Walk walk;
  Screen here = Screen::page(id, 0);
  for (const Reached& place : places_beyond_pages(id)) {
    const std::optional<std::string> keys = keys_between(id, here, place.screen);
    if (!keys) continue;
    walk.keys += *keys;
    walk.calls.emplace_back(place, walk.keys.size());
    here = place.screen;
  }
  return walk;
}

void add_section_records(const program::CatalogueGuide& topic, std::vector<Record>& records) {
  const program::SectionId id = topic.section;
  const program::GuideSection& section = program::section_of(id);
  for (std::size_t page = 0; page < section.pages.size(); ++page) {
    Record record{.letter = topic.letter,
                  .guide = std::string(topic.name),
                  .page = static_cast<int>(page + 1),
                  .then_keys = "",
                  .place = "page " + std::to_string(page + 1),
                  .lines = {}};
    record.lines = page_lines(topic.letter, record.page);
    records.push_back(std::move(record));
  }
  const Walk walk = walk_through(id);
  const std::vector<headless::Snapshot> shown = screens_shown(topic.letter, walk.keys);
  for (const auto& [place, typed] : walk.calls) {
    Record record{.letter = topic.letter,
                  .guide = std::string(topic.name),
                  .page = place.page,
                  .then_keys = place.keys,
                  .place = {},
                  .lines = {}};
    add_line(record, Field::Subject, place.named_by);
    const headless::Snapshot* screen = typed < shown.size() ? &shown[typed] : nullptr;
    if (place.screen.kind == ScreenKind::Picture) {
      const program::PictureStep& step = section.pictures[place.screen.index];
      record.place = "picture " + std::string(step.file_name);
      read_picture(step, record);
      if (screen != nullptr) read_picture_labels(*screen, record);
    } else {
      record.place = "side page";
      if (screen != nullptr) read_side_page(*screen, record);
    }
    records.push_back(std::move(record));
  }
}

}  // namespace

std::vector<Record> guide_records() {
  std::vector<Record> records;
  for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
    add_section_records(guide, records);
  }
  return records;
}

}  // namespace dwellkit::search

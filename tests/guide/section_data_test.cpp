// Checks the constant content of every guide section that has pages, the main program's and the
// companion's: every text inside its cell, region and screen, the rows of the repair inventories,
// and every key leading to a screen that exists and can be reached from its program's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "companion/companion.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/navigation.h"

namespace dwellkit::program {
namespace {

// Gathers ids from the main program's list and then the companion's, keeping only sections with at
// least one page. Every data test below loops over this, so a section with no pages is skipped
// silently rather than failing.
std::vector<SectionId> sections_with_pages() {
  std::vector<SectionId> built;
  for (auto sections : {guide_sections(), companion_sections()}) {
    for (SectionId id : sections) {
      if (!section_of(id).pages.empty()) built.push_back(id);
    }
  }
  return built;
}

// True only for ids in companion_sections(). target_exists uses it to decide which way out a key
// may take: the main menu and quit confirmation, or a hand-back.
bool is_companions(SectionId id) {
  const auto sections = companion_sections();
  return std::find(sections.begin(), sections.end(), id) != sections.end();
}

// Failure messages name a section by its numeric enum value, e.g. "section 3".
std::string name_of(SectionId id) {
  return "section " + std::to_string(static_cast<int>(id));
}

// Repair tables are checked against an 80-column screen and every other frame kind against 40.
// Mini-menu lines are always checked against 40, whatever the frame.
int screen_columns(const GuideSection& section) {
  return section.frame == FrameKind::RepairTable ? 80 : 40;
}

// Inclusive last column of a text: column 5 with 3 characters ends at 5 + 3 - 1 = 7. An empty text
// gives column - 1, which is why the screen check also demands non-empty text.
int last_column(const ScreenText& text) {
  return text.column + static_cast<int>(text.text.size()) - 1;
}

// "7 11-12 18-19" -> {7, 11, 12, 18, 19}
std::set<int> rows_of(std::string_view list) {
  std::set<int> rows;
  std::size_t at = 0;
  // Items are separated by single spaces and each is one row or an inclusive "first-last" range. A
  // malformed item makes stoi throw rather than fail an expectation.
  while (at < list.size()) {
    std::size_t end = list.find(' ', at);
    if (end == std::string_view::npos) end = list.size();
    const std::string item(list.substr(at, end - at));
    const std::size_t dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    // "11-12" gives first 11 and last 12, so rows 11 and 12 are inserted. An item with no dash is
    // a single row.
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int row = first; row <= last; ++row) rows.insert(row);
    // Steps past the space. After the last item end equals the size, so at becomes size + 1 and
    // the loop stops.
    at = end + 1;
  }
  return rows;
}

// sections_with_pages drops sections silently. This test pins down that these three repair
// sections do have pages, so the tests below cannot pass by skipping them.
TEST(SectionData, TheThreeRepairSectionsAreBuilt) {
  const auto built = sections_with_pages();
  for (SectionId id :
       {SectionId::ElectricalRepair, SectionId::HeatingRepair, SectionId::AirConditioningRepair}) {
    EXPECT_NE(std::find(built.begin(), built.end(), id), built.end()) << name_of(id);
  }
}

TEST(SectionData, EveryTextStandsInsideItsScreen) {
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    const int columns = screen_columns(section);
    // Rows and columns are 1-based and a screen has 25 rows. A tab is refused so that the
    // character count is the printed width that last_column assumes.
    auto check = [&](const ScreenText& text, int width, const std::string& where) {
      EXPECT_GE(text.column, 1) << where;
      EXPECT_LE(last_column(text), width) << where << " \"" << text.text << "\"";
      EXPECT_GE(text.row, 1) << where;
      EXPECT_LE(text.row, 25) << where;
      EXPECT_FALSE(text.text.empty()) << where;
      EXPECT_EQ(text.text.find_first_of("\t"), std::string_view::npos) << where;
    };
    check(section.title, columns, name_of(id) + " title");
    for (const ScreenText& line : section.end_menu.lines) {
      // The mini-menu lines may end in a line break; only what is printed counts.
      ScreenText printed = line;
      // With no line break, find_first_of gives npos and substr keeps the whole text.
      printed.text = line.text.substr(0, line.text.find_first_of("\r\n"));
      check(printed, 40, name_of(id) + " mini-menu");
    }
    for (const SidePage& page : section.side_pages) {
      for (const ScreenText& text : page.texts) check(text, columns, name_of(id) + " side page");
    }
  }
}

// Checks every cell line on every page of each repair-table section. Rows must lie in the cell
// band, text must fit its cell's width, and a page may not write the same cell twice on one row.
TEST(SectionData, RepairCellLinesFitTheirCellsAndFollowTheNumbering) {
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    if (section.frame != FrameKind::RepairTable) continue;
    int last_trouble = 0;
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      const std::string where = name_of(id) + " page " + std::to_string(page + 1);
      // Reset for each page, so the same row and cell may appear again on the next page.
      std::set<std::pair<int, Cell>> written;
      for (const CellLine& line : section.pages[page].cells) {
        const RepairCell& cell = repair_cell(line.cell);
        const std::string at =
            where + " row " + std::to_string(line.row) + " \"" + std::string(line.text) + "\"";
        EXPECT_GE(line.row, kFirstCellRow) << at;
        EXPECT_LE(line.row, kLastCellRow) << at;
        EXPECT_LE(line.text.size(), cell.width) << at;
        EXPECT_TRUE(written.insert({line.row, line.cell}).second) << "written twice: " << at;
        // A number label ("1.", "1A.") has its text four characters after its start.
        if (!line.text.empty() && std::isdigit(static_cast<unsigned char>(line.text[0]))) {
          const std::size_t dot = line.text.find('.');
          ASSERT_NE(dot, std::string_view::npos) << at;
          // The dot may sit at index 1 or 2, allowing "1." or "1A."; a label such as "100." fails.
          EXPECT_LE(dot, 2u) << at;
          // Text starts at index 4 in both label forms: "1.  Pump" has the dot at 1 and two
          // spaces, while "1A. Pump" has the dot at 2 and one space.
          EXPECT_EQ(line.text.find_first_not_of(' ', dot + 1), 4u) << at;
          if (line.cell == Cell::Trouble) {
            // Trouble numbers run through the section; a trouble may continue on the next page.
            const int number = std::stoi(std::string(line.text.substr(0, dot)));
            // last_trouble is reset per section and not per page, so the numbering runs across
            // pages. A trouble label either repeats the last number, for a trouble carried onto
            // the next page, or is one higher.
            EXPECT_TRUE(number == last_trouble || number == last_trouble + 1) << at;
            last_trouble = number;
          }
        }
      }
    }
  }
}

// Each overlay text on a repair page must lie wholly inside one cell's columns. It must also
// repeat exactly the characters of that cell's line it covers, so it changes colour only and never
// content.
TEST(SectionData, RepairOverlaysRecolourTheCellTextUnderThem) {
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    if (section.frame != FrameKind::RepairTable) continue;
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      for (const ScreenText& text : section.pages[page].texts) {
        const std::string at = name_of(id) + " page " + std::to_string(page + 1) + " \"" +
                               std::string(text.text) + "\"";
        const RepairCell* owner = nullptr;
        for (const RepairCell& cell : kRepairCells) {
          // A cell spans first_column up to but not including first_column + width. If several
          // cells matched, the last one in kRepairCells would win.
          if (text.column >= cell.first_column &&
              last_column(text) < cell.first_column + cell.width)
            owner = &cell;
        }
        ASSERT_NE(owner, nullptr) << "outside every cell: " << at;
        std::string_view under;
        for (const CellLine& line : section.pages[page].cells) {
          // Finds that cell's line on the overlay's row. With none, under stays empty and the
          // comparison below fails.
          if (line.cell == owner->cell && line.row == text.row) under = line.text;
        }
        // For a cell starting at column 30 and an overlay at column 34, the offset is 4.
        const std::size_t offset = static_cast<std::size_t>(text.column - owner->first_column);
        // min keeps substr from throwing when the overlay starts past the end of a short cell
        // line; the empty result then fails the comparison.
        EXPECT_EQ(under.substr(std::min(offset, under.size()), text.text.size()), text.text) << at;
      }
    }
  }
}

// Maintenance pages must carry no repair cells. Each text must fit wholly inside at least one
// frame region, with rows and columns inclusive at both ends.
TEST(SectionData, MaintenanceScreenTextsStayInsideTheFrameRegions) {
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    if (section.frame != FrameKind::Maintenance) continue;
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      EXPECT_TRUE(section.pages[page].cells.empty());
      for (const ScreenText& text : section.pages[page].texts) {
        bool inside = false;
        for (const MaintenanceRegion& region : kMaintenanceRegions) {
          inside = inside ||
                   (text.row >= region.first_row && text.row <= region.last_row &&
                    text.column >= region.first_column && last_column(text) <= region.last_column);
        }
        // Row and column are widened to int so they stream as numbers.
        EXPECT_TRUE(inside) << name_of(id) << " page " << page + 1 << " (" << int{text.column}
                            << "," << int{text.row} << ") \"" << text.text << "\"";
      }
    }
  }
}

// The rows each repair page writes in each cell, as the section inventories list them.
struct InventoryRows {
  SectionId section;
  // 1-based page number, as in the failure messages.
  int page;
  // This and the next two fields are row lists in the form rows_of reads.
  std::string_view trouble;
  std::string_view cause;
  std::string_view remedy;
};

// clang-format off
//                                         section                  page  trouble rows       cause rows                    remedy rows
constexpr auto kInventoryRows = std::to_array<InventoryRows>({
    {SectionId::ElectricalRepair,       1, "7 11-12 18-19",   "7-8 11-13 18",               "7-9 11-16 18-20"},
    {SectionId::ElectricalRepair,       2, "7-9 16-18",       "7-9 12-14 16",               "7-9 12-13 16-20"},
    {SectionId::ElectricalRepair,       3, "7-10 15-17",      "7-8 12-13 15-17 19",         "7-10 12-13 15-17 19"},
    {SectionId::ElectricalRepair,       4, "7-8",             "7 15",                       "7-13 15-20"},
    {SectionId::HeatingRepair,          1, "7-8",             "7-8 10-11 14-16 18-19",      "7-8 10-12 14-16 18"},
    {SectionId::HeatingRepair,          2, "7-8",             "7 14-15",                    "7-12 14-20"},
    {SectionId::HeatingRepair,          3, "7-9 15-16 18",    "7-9 15-16 18-19",            "7-19"},
    {SectionId::HeatingRepair,          4, "7-8 18",          "7-8 12-14 18-19",            "7-16 18-20"},
    {SectionId::HeatingRepair,          5, "7-8 12-13",       "7-9 12",                     "7-10 12-19"},
    {SectionId::HeatingRepair,          6, "7-9",             "7-8 10-12 14 17-19",         "7-10 14-15 18-20"},
    {SectionId::HeatingRepair,          7, "7-8",             "7-8 16",                     "7-20"},
    {SectionId::AirConditioningRepair,  1, "7-9",             "7 13-14",                    "7-20"},
    {SectionId::AirConditioningRepair,  2, "7-8",             "7-8",                        "7-20"},
    {SectionId::AirConditioningRepair,  3, "7-9",             "7-8",                        "7-13 15-20"},
    {SectionId::AirConditioningRepair,  4, "7-8",             "7-9 14-16",                  "7-12 14-16 18-20"},
    {SectionId::AirConditioningRepair,  5, "7-8",             "7-10 13-14",                 "7-11 13-20"},
    {SectionId::AirConditioningRepair,  6, "7-8",             "7-9 15-16",                  "7-12"},
    {SectionId::AirConditioningRepair,  7, "7 17",            "7-8 10 12 14-15 17-18",      "7-8 10-12 14-15 17-21"},
});
// clang-format on

TEST(SectionData, RepairPagesWriteExactlyTheInventoryRows) {
  // A section's page count must equal its number of inventory entries. A page with no entry fails
  // here, and an entry naming a missing page fails the ASSERT below.
  for (SectionId id :
       {SectionId::ElectricalRepair, SectionId::HeatingRepair, SectionId::AirConditioningRepair}) {
    int listed_pages = 0;
    for (const InventoryRows& expected : kInventoryRows) {
      if (expected.section == id) ++listed_pages;
    }
    EXPECT_EQ(section_of(id).pages.size(), static_cast<std::size_t>(listed_pages)) << name_of(id);
  }
  for (const InventoryRows& expected : kInventoryRows) {
    const GuideSection& section = section_of(expected.section);
    // Converts the 1-based inventory page to a vector index.
    const auto page = static_cast<std::size_t>(expected.page - 1);
    ASSERT_LT(page, section.pages.size()) << name_of(expected.section);
    // Indexed by the Cell value, which relies on Trouble, Cause and Remedy converting to 0, 1 and
    // 2 as the comparisons below assume.
    std::array<std::set<int>, 3> written;
    for (const CellLine& line : section.pages[page].cells) {
      // Lines with empty text do not count as rows a page writes.
      if (!line.text.empty()) written[static_cast<std::size_t>(line.cell)].insert(line.row);
    }
    const std::string where = name_of(expected.section) + " page " + std::to_string(expected.page);
    EXPECT_EQ(written[0], rows_of(expected.trouble)) << where << " trouble";
    EXPECT_EQ(written[1], rows_of(expected.cause)) << where << " cause";
    EXPECT_EQ(written[2], rows_of(expected.remedy)) << where << " remedy";
  }
}

// Whether a key's target is a screen that exists, within the section the key belongs to.
::testing::AssertionResult target_exists(SectionId owner, const Screen& target) {
  // Builds the failure message with the target's kind, section and index and the section the key
  // came from.
  const auto fail = [&] {
    return ::testing::AssertionFailure()
           << "kind " << int(target.kind) << " section " << int(target.section) << " index "
           << int(target.index) << " from " << name_of(owner);
  };
  // The main program's sections leave for its main menu and quit confirmation; the companion's
  // hand those choices back to the main program, whose screens the companion never shows.
  switch (target.kind) {
    // Both kinds are accepted only with no section, and only from a main-program section.
    case ScreenKind::MainMenu:
    case ScreenKind::QuitConfirmation:
      return target.section == SectionId::None && !is_companions(owner)
                 ? ::testing::AssertionSuccess()
                 : fail();
    // Only a companion section may hand back, with no section and only with letter M or Q.
    case ScreenKind::HandBack:
      return target.section == SectionId::None && is_companions(owner) &&
                     (target.letter == 'M' || target.letter == 'Q')
                 ? ::testing::AssertionSuccess()
                 : fail();
    default:
      break;
  }
  // Every remaining kind must stay inside the section the key belongs to.
  if (target.section != owner) return fail();
  const GuideSection& section = section_of(owner);
  switch (target.kind) {
    case ScreenKind::GuidePage:
      // Other sections enter only at page 1; pages further on are reached by C and B alone.
      return target.index == 0 ? ::testing::AssertionSuccess() : fail();
    case ScreenKind::SidePage:
      // The index must name one of the section's side pages.
      return target.index < section.side_pages.size() ? ::testing::AssertionSuccess() : fail();
    case ScreenKind::MiniMenu:
      // Every section has a mini-menu, so this target needs no bound check.
      return ::testing::AssertionSuccess();
    case ScreenKind::Picture:
      return target.index < section.pictures.size() ? ::testing::AssertionSuccess() : fail();
    case ScreenKind::PrintCheckList:
      // A print target is valid only when the end menu has a print command.
      return section.end_menu.print_command.empty() ? fail() : ::testing::AssertionSuccess();
    // Any other kind fails when a key targets it, including HandBackFailed and Exit.
    default:
      return fail();
  }
}

// Only upper-case A to Z count; lower-case letters, digits and punctuation fail.
bool is_key_letter(char letter) {
  return (letter >= 'A' && letter <= 'Z');
}

TEST(SectionData, EveryKeyIsAnUpperCaseLetterLeadingToAScreenThatExists) {
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    // Within one key list each letter must be an upper-case letter, appear once, and lead to a
    // screen target_exists accepts.
    auto check_keys = [&](std::span<const KeyTarget> keys, const std::string& where) {
      std::set<char> seen;
      for (const KeyTarget& key : keys) {
        EXPECT_TRUE(is_key_letter(key.letter)) << where << " '" << key.letter << "'";
        EXPECT_TRUE(seen.insert(key.letter).second) << where << " '" << key.letter << "' twice";
        EXPECT_TRUE(target_exists(id, key.target)) << where << " '" << key.letter << "'";
      }
    };
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      const std::string where = name_of(id) + " page " + std::to_string(page + 1);
      check_keys(section.pages[page].extra_keys, where);
      for (const KeyTarget& key : section.pages[page].extra_keys) {
        // C and B move between pages, so a page's extra keys may not take either letter.
        EXPECT_TRUE(key.letter != 'C' && key.letter != 'B') << where;
      }
    }
    EXPECT_FALSE(section.end_menu.letters.empty()) << name_of(id);
    check_keys(section.end_menu.letters, name_of(id) + " mini-menu");
    for (std::size_t step = 0; step < section.pictures.size(); ++step) {
      const PictureStep& picture = section.pictures[step];
      const std::string where = name_of(id) + " picture " + std::to_string(step + 1);
      EXPECT_FALSE(picture.keys.empty()) << where;
      check_keys(picture.keys, where);
      EXPECT_FALSE(picture.file_name.empty()) << where;
      // A picture's file name may hold at most 12 characters.
      EXPECT_LE(picture.file_name.size(), 12u) << where;
      EXPECT_GE(picture.captions.size(), 1u) << where;
      EXPECT_LE(picture.captions.size(), 3u) << where;
      for (const PictureCaption& caption : picture.captions) {
        EXPECT_GE(caption.x_px, 0) << where;
        EXPECT_GE(caption.y_px, 0) << where;
        // A caption takes 8 pixels per character and must end by x = 640, so one at x 600 holds at
        // most 5 characters.
        EXPECT_LE(caption.x_px + 8 * static_cast<int>(caption.text.size()), 640)
            << where << " \"" << caption.text << "\"";
        // A caption is one 8-pixel row, so y_px may be at most 192.
        EXPECT_LE(caption.y_px + 8, 200) << where << " \"" << caption.text << "\"";
      }
    }
    for (const SidePage& page : section.side_pages) {
      // A side page's any-key target obeys the same rules as lettered keys.
      EXPECT_TRUE(target_exists(id, page.any_key_target)) << name_of(id) << " side page";
    }
  }
}

// The screens one screen leads to: what the program's rule gives for every key code.
std::vector<Screen> next_screens(const Screen& screen) {
  std::vector<Screen> next;
  for (int code = 0; code <= 0xFF; ++code) {
    const auto target = next_screen(screen, static_cast<std::uint8_t>(code));
    if (target && std::find(next.begin(), next.end(), *target) == next.end())
      next.push_back(*target);
  }
  return next;
}

using ScreenKey = std::tuple<int, int, int, int>;

ScreenKey key_of(const Screen& s) {
  // Turns a screen's four fields into an ordered tuple so it can key a std::set. Screens that
  // agree on all four fields count as one.
  return std::tuple(int(s.kind), int(s.section), int(s.index), int(s.letter));
}

// Every screen the program's rule reaches from the given starts.
std::set<ScreenKey> reached_from(std::vector<Screen> starts,
                                 std::vector<Screen>* screens = nullptr) {
  // Breadth-first search. reached holds every screen ever queued, so each screen is expanded once
  // even when many keys lead to it.
  std::set<ScreenKey> reached;
  std::deque<Screen> queue;
  for (const Screen& start : starts) {
    // Duplicate starts, as companion_starts produces, are queued only once.
    if (reached.insert(key_of(start)).second) queue.push_back(start);
  }
  while (!queue.empty()) {
    const Screen screen = queue.front();
    queue.pop_front();
    // When asked, records each distinct screen once, in the order it was visited.
    if (screens != nullptr) screens->push_back(screen);
    for (const Screen& next : next_screens(screen)) {
      // Every screen a key leads to must also be one screen_exists accepts.
      EXPECT_TRUE(screen_exists(next)) << "kind " << int(next.kind) << " section "
                                       << int(next.section) << " index " << int(next.index);
      if (reached.insert(key_of(next)).second) queue.push_back(next);
    }
  }
  return reached;
}

// Where the companion starts for every letter it may be given, in either case, and for none.
std::vector<Screen> companion_starts() {
  // The start with no letter comes first. Codes 1 to 255 then cover every letter in either case,
  // and reached_from merges the many equal starts.
  std::vector<Screen> starts{companion::first_screen(std::nullopt)};
  for (int code = 1; code <= 0xFF; ++code) {
    starts.push_back(companion::first_screen(static_cast<char>(code)));
  }
  return starts;
}

TEST(SectionData, TheCompanionShowsOnlyItsOwnGuidesAndHandsEveryWayOutBack) {
  std::vector<Screen> screens;
  reached_from(companion_starts(), &screens);
  for (const Screen& screen : screens) {
    // A screen counts as the companion's own when its section is one of companion_sections().
    const bool own_guide = is_companions(screen.section);
    const bool way_out = screen.kind == ScreenKind::HandBack ||
                         screen.kind == ScreenKind::HandBackFailed ||
                         screen.kind == ScreenKind::Exit;
    EXPECT_TRUE(own_guide || way_out) << "kind " << int(screen.kind) << " section "
                                      << int(screen.section) << " index " << int(screen.index);
  }
  // Both ways back are offered, and an unknown letter hands back to the main menu at once.
  for (char letter : {'M', 'Q'}) {
    // Both hand-back letters must actually be reached, not just allowed.
    EXPECT_NE(std::find(screens.begin(), screens.end(), Screen::hand_back(letter)), screens.end())
        << letter;
  }
  // An unknown letter and no letter at all both hand back to the main menu straight away.
  EXPECT_EQ(companion::first_screen('X'), Screen::hand_back('M'));
  EXPECT_EQ(companion::first_screen(std::nullopt), Screen::hand_back('M'));
}

TEST(SectionData, EveryScreenOfEverySectionIsReachableFromItsProgramsStart) {
  // Companion sections are reached only from the companion's starts, so both searches are joined
  // before any screen is looked up.
  std::set<ScreenKey> reached = reached_from({Screen::main_menu()});
  const std::set<ScreenKey> from_companion = reached_from(companion_starts());
  reached.insert(from_companion.begin(), from_companion.end());
  const auto key = key_of;
  for (SectionId id : sections_with_pages()) {
    const GuideSection& section = section_of(id);
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      // Every page, the mini-menu, every picture and every side page of each built section must
      // appear among the reached screens.
      EXPECT_TRUE(reached.count(key(Screen::page(id, static_cast<std::uint8_t>(page)))))
          << name_of(id) << " page " << page + 1;
    }
    EXPECT_TRUE(reached.count(key(Screen::mini_menu(id)))) << name_of(id);
    for (std::size_t step = 0; step < section.pictures.size(); ++step) {
      EXPECT_TRUE(reached.count(key(Screen::picture(id, static_cast<std::uint8_t>(step)))))
          << name_of(id) << " picture " << step + 1;
    }
    for (std::size_t side = 0; side < section.side_pages.size(); ++side) {
      EXPECT_TRUE(reached.count(key(Screen::side_page(id, static_cast<std::uint8_t>(side)))))
          << name_of(id) << " side page " << side + 1;
    }
  }
}

}  // namespace
}  // namespace dwellkit::program

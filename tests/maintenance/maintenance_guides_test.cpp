// The four maintenance guides as the user meets them: pages over pages in both directions, the
// rows a page leaves alone, the mini-menus, the picture chains and the print key.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "program/guide/model.h"
#include "support/print_run.h"
#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

using program::GuideSection;
using program::ScreenText;
using program::SectionId;

struct Guide {
  char letter;
  SectionId id;
  const char* print_command;
  int printer_note_row;
};

constexpr auto kGuides = std::to_array<Guide>({
    {'C', SectionId::ElectricalMaintenance, "copy elclist.prn prn", 21},
    {'E', SectionId::HeatingMaintenance, "copy htglist.prn prn", 20},
    {'A', SectionId::AirConditioningMaintenance, "copy aclist.prn prn", 18},
    {'G', SectionId::PlumbingMaintenance, "copy plumlist.prn prn", 23},
});

const GuideSection& section(const Guide& guide) {
  return program::section_of(guide.id);
}

// The keys from page 1 to the mini-menu.
std::string to_menu(const Guide& guide) {
  return std::string(section(guide).pages.size(), 'c');
}

const Guide& guide_of(char letter) {
  for (const Guide& guide : kGuides) {
    if (guide.letter == letter) return guide;
  }
  throw std::invalid_argument("no such guide");
}

struct BodyRow {
  int first_column;
  int last_column;
};

BodyRow body_row(int row) {
  return row <= 17 ? BodyRow{14, 35} : BodyRow{6, 35};
}

class EveryGuide : public ::testing::TestWithParam<Guide> {};

// Forwards to the last page and back to the first: each body row a page writes shows that page's
// own characters and colours from one edge of its region to the other, whatever page was before.
TEST_P(EveryGuide, BodyRowsShowOnlyTheirOwnPageInBothDirections) {
  const Guide& guide = GetParam();
  const auto pages = section(guide).pages;
  const std::size_t count = pages.size();
  const std::string keys = std::string(count - 1, 'c') + std::string(count - 1, 'b');
  const FinishedRun run = run_program(keys, guide.letter);
  ASSERT_EQ(run.screens.size(), 2 * count - 1);
  for (std::size_t wait = 0; wait < run.screens.size(); ++wait) {
    const std::size_t page = wait < count ? wait : 2 * count - 2 - wait;
    const headless::Snapshot& screen = run.screens[wait];
    for (int row = 13; row <= 19; ++row) {
      const BodyRow region = body_row(row);
      std::array<char, 41> expected{};
      std::array<int, 41> colour{};
      bool written = false;
      for (const ScreenText& text : pages[page].texts) {
        if (text.row != row) continue;
        written = true;
        for (std::size_t at = 0; at < text.text.size(); ++at) {
          expected[text.column + at] = text.text[at];
          colour[text.column + at] = text.colour;
        }
      }
      if (!written) continue;
      for (int column = region.first_column; column <= region.last_column; ++column) {
        ASSERT_NE(expected[column], '\0')
            << guide.letter << " page " << page + 1 << " leaves (" << column << "," << row << ")";
        EXPECT_EQ(screen.cell(column, row).code, static_cast<std::uint8_t>(expected[column]))
            << guide.letter << " page " << page + 1 << " (" << column << "," << row << ")";
        EXPECT_EQ(fg(screen, column, row), colour[column])
            << guide.letter << " page " << page + 1 << " (" << column << "," << row << ")";
      }
    }
  }
}

TEST_P(EveryGuide, PageTextsStayInsideTheFrameRegions) {
  const Guide& guide = GetParam();
  for (const program::GuidePage& page : section(guide).pages) {
    for (const ScreenText& text : page.texts) {
      const int last = text.column + static_cast<int>(text.text.size()) - 1;
      if (text.row == 7 || text.row == 8) {
        EXPECT_GE(text.column, 5) << text.text;
        EXPECT_LE(last, 35) << text.text;
      } else {
        ASSERT_GE(text.row, 13) << text.text;
        ASSERT_LE(text.row, 19) << text.text;
        EXPECT_GE(text.column, body_row(text.row).first_column) << text.text;
        EXPECT_LE(last, 35) << text.text;
      }
      EXPECT_TRUE(text.colour == platform::kYellow || text.colour == platform::kLightRed)
          << text.text;
      if (guide.letter == 'G') {
        EXPECT_EQ(text.colour, platform::kYellow) << "plumbing carries no warnings: " << text.text;
      }
    }
  }
}

// The mini-menu leaves the cursor at column 1 of the row below the printer note, where the
// interpreter's messages then appear; after the pause the menu is drawn anew without them.
TEST_P(EveryGuide, PrintKeyRunsItsCommandBelowThePrinterNoteAndComesBack) {
  const Guide& guide = GetParam();
  RecordingProcessServices process;
  process.child_output = "PRINTED\n";
  const PrintRun run = run_printing(process, to_menu(guide) + "p", guide.letter);
  ASSERT_EQ(process.children.size(), 1u);
  EXPECT_EQ(process.children[0], (std::vector<std::string>{"./dwellkit-cmd", "./dwellkit-cmd", "/c",
                                                           guide.print_command}));
  EXPECT_EQ(run.ticks_paused, 91u);
  const headless::Snapshot& menu = run.waits[run.waits.size() - 2];
  EXPECT_EQ(menu.cursor_column, 1);
  EXPECT_EQ(menu.cursor_row, guide.printer_note_row + 1);
  ASSERT_FALSE(run.presents.empty());
  EXPECT_EQ(run.presents.back().text(1, guide.printer_note_row + 1, 7), "PRINTED");
  EXPECT_EQ(visible(run.waits.back()), visible(menu));
}

INSTANTIATE_TEST_SUITE_P(Maintenance, EveryGuide, ::testing::ValuesIn(kGuides),
                         [](const auto& info) { return std::string(1, info.param.letter); });

// Rows a page does not write keep what the page before left there.
struct LeftRowCase {
  char guide;
  const char* keys;
  int column;
  int row;
  const char* text;
};

// clang-format off
constexpr auto kLeftRows = std::to_array<LeftRowCase>({
    // Electrical page 2 keeps page 1's heading; page 3 writes no heading row at all.
    {'C', "c",     7, 7, "    #1.  SAFETY INSPECTION  "},
    {'C', "cc",    7, 7, "    #1.  SAFETY INSPECTION  "},
    {'C', "cc",    7, 8, "           (Continued)       "},
    {'C', "cccb",  7, 7, "    #1.  SAFETY INSPECTION   "},
    {'C', "cccb",  7, 8, "            (CONTINUED)    "},
    // Heating page 5 leaves row 8 blank from page 4; pages 6 and 7 keep page 5's heading, and
    // page 7 keeps page 6's sub-heading.
    {'E', "cccc",   7, 8, "                            "},
    {'E', "ccccc",  7, 7, "   #4.  SAFETY INSPECTION  "},
    {'E', "cccccc", 7, 7, "   #4.  SAFETY INSPECTION  "},
    {'E', "cccccc", 14, 13, "(ELECTRIC HEATERS)    "},
    {'E', "cccccb", 14, 13, "(GAS FURNACES ONLY)   "},
    // Air conditioning writes every row: going back shows each page's own headings.
    {'A', "ccccccbb",    7, 7, "     #2.  LUBRICATION       "},
    {'A', "ccccccbb",    7, 8, "          (Continued)      "},
    {'A', "cccccccccccb", 7, 8, "         (Continued)       "},
    // Plumbing: back from page 5 shows page 4's own headings; page 8 keeps page 7's heading.
    {'G', "ccccb",   7, 7, "     #2.  WATER HEATER      "},
    {'G', "ccccb",   7, 8, "         (Continued)    "},
    {'G', "ccccccc", 7, 7, "  #4.  SINK & TUB DRAINS    "},
    {'G', "ccb",     6, 19, "                              "},
});
// clang-format on

class LeftRows : public ::testing::TestWithParam<LeftRowCase> {};

TEST_P(LeftRows, ShowWhatThePageBeforeLeft) {
  const LeftRowCase& c = GetParam();
  const FinishedRun run = run_program(c.keys, c.guide);
  const std::string text(c.text);
  EXPECT_EQ(run.last().text(c.column, c.row, static_cast<int>(text.size())), text);
}

INSTANTIATE_TEST_SUITE_P(Maintenance, LeftRows, ::testing::ValuesIn(kLeftRows));

// Where a key leads from a mini-menu or a picture: the screen is told by a caption it shows, or
// by the first menu line of the mini-menu or main menu.
enum class Lands : std::uint8_t { Picture, MiniMenu, MainMenu, PageOne, Quit };

struct ChainCase {
  char guide;
  const char* keys;  // typed on the mini-menu
  Lands lands;
  const char* caption;  // the picture's caption that must show
};

// clang-format off
constexpr auto kChains = std::to_array<ChainCase>({
    {'C', "v",       Lands::Picture,  "(V) VIEW RECEPTICLE SCHEMATIC"},
    {'C', "vr",      Lands::MiniMenu, nullptr},
    {'C', "vv",      Lands::Picture,  "(E) ELECTRICAL MAINTENANCE MENU"},
    {'C', "vvr",     Lands::MainMenu, nullptr},
    {'C', "vve",     Lands::MiniMenu, nullptr},
    {'C', "mrmqe",   Lands::Picture,  "(V)IEW AMPMETER"},
    {'C', "mv",      Lands::Picture,  "(M)AINTENANCE MENU"},
    {'C', "mVm",     Lands::MiniMenu, nullptr},
    {'C', "mvr",     Lands::MainMenu, nullptr},
    {'C', "<F1>e",   Lands::PageOne,  nullptr},
    {'C', "q",       Lands::Quit,     nullptr},
    {'E', "t",       Lands::Picture,  "(R) RETURN TO HEATER MAINTENANCE MENU"},
    {'E', "tvhT",    Lands::Picture,  "(R) RETURN TO HEATER MAINTENANCE MENU"},
    {'E', "tr",      Lands::MiniMenu, nullptr},
    {'E', "vh",      Lands::MiniMenu, nullptr},
    {'E', "vvr",     Lands::MainMenu, nullptr},
    {'E', "vvv",     Lands::Picture,  "(R) RETURN TO HEATER/FURNACE REPAIR MENU"},
    {'E', "vvvhv",   Lands::Picture,  "(R) RETURN TO HEATER/FURNACE REPAIR MENU"},
    {'E', "vvvr",    Lands::MiniMenu, nullptr},
    {'E', "h",       Lands::PageOne,  nullptr},
    {'A', "va",      Lands::MiniMenu, nullptr},
    {'A', "vva",     Lands::MiniMenu, nullptr},
    {'A', "vvv",     Lands::Picture,  "(R) RETURN TO A/C MAINT     (V) VIEW SCHMATIC"},
    {'A', "vvva",    Lands::Picture,  "(R) RETURN TO A/C MAINT     (V) VIEW SCHMATIC"},
    {'A', "vvvr",    Lands::MiniMenu, nullptr},
    {'A', "vvvva",   Lands::MiniMenu, nullptr},
    {'A', "vvvvr",   Lands::MainMenu, nullptr},
    {'A', "a",       Lands::PageOne,  nullptr},
    {'G', "wp",      Lands::MiniMenu, nullptr},
    {'G', "wvp",     Lands::MiniMenu, nullptr},
    {'G', "wvr",     Lands::MainMenu, nullptr},
    {'G', "fv",      Lands::Picture,  "(R) PLUMBING MAINTENANCE MENU"},
    {'G', "fvr",     Lands::MiniMenu, nullptr},
    {'G', "ft",      Lands::Picture,  "(R) PLUMBING MAINTENANCE MENU"},
    {'G', "ftr",     Lands::MiniMenu, nullptr},
    {'G', "trmp",    Lands::Picture,  "(V) VIEW SPECIAL PLUMBING TOOLS"},
    {'G', "tvvrmp",  Lands::Picture,  "(V) VIEW SPECIAL PLUMBING TOOLS"},
    {'G', "tvvv",    Lands::Picture,  "(M) PLUMBING MAINTENANCE MENU"},
    {'G', "tvvvm",   Lands::MiniMenu, nullptr},
    {'G', "tvvvr",   Lands::MainMenu, nullptr},
    {'G', "m",       Lands::PageOne,  nullptr},
});
// clang-format on

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, LeadWhereTheirLettersSay) {
  const ChainCase& c = GetParam();
  const Guide& guide = guide_of(c.guide);
  RecordingProcessServices process;
  const std::string keys = to_menu(guide) + c.keys;
  const PrintRun run = run_printing(process, keys, c.guide);
  const headless::Snapshot& menu = run.waits[section(guide).pages.size()];
  const headless::Snapshot& screen = run.waits.back();
  // No key of a chain prints, P on the water heaters included.
  EXPECT_TRUE(process.children.empty());
  switch (c.lands) {
    case Lands::Picture: {
      ASSERT_TRUE(screen.graphics_on);
      bool shown = false;
      for (const platform::Caption& caption : screen.captions) shown |= caption.view() == c.caption;
      EXPECT_TRUE(shown) << c.caption;
      break;
    }
    case Lands::MiniMenu:
      EXPECT_FALSE(screen.graphics_on);
      EXPECT_EQ(screen.text_mode, platform::TextMode::Colour40);
      EXPECT_EQ(visible(screen), visible(menu));
      break;
    case Lands::MainMenu:
      EXPECT_FALSE(screen.graphics_on);
      EXPECT_EQ(screen.text(16, 3, 9), "MAIN MENU");
      break;
    case Lands::PageOne:
      EXPECT_EQ(visible(screen), visible(run.waits.front()));
      break;
    case Lands::Quit:
      EXPECT_EQ(screen.text(1, 1, 39), "Are you sure you want to exit program ?");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Maintenance, Chains, ::testing::ValuesIn(kChains));

}  // namespace
}  // namespace dwellkit::testing

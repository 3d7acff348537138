// --linear as a user runs it from a shell, keys from a pipe: a guide with its pictures, and a
// whole session from the title to the quit question, read as a screen reader speaks it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "program/guide/model.h"
#include "support/commands.h"

namespace dwellkit {
namespace {

using testing::CommandResult;
using testing::run_command;

const std::string kDwellkit = std::string(DWELLKIT_RUN_DIR) + "/dwellkit";

using Screen = std::vector<std::string>;

// What was read, screen by screen: an empty line ends each.
std::vector<Screen> screens_of(const std::string& out) {
  std::vector<Screen> screens(1);
  std::size_t from = 0;
  while (from < out.size()) {
    std::size_t end = out.find('\n', from);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(from, end - from);
    if (line.empty()) {
      if (!screens.back().empty()) screens.emplace_back();
    } else {
      screens.back().push_back(line);
    }
    from = end + 1;
  }
  if (screens.back().empty()) screens.pop_back();
  return screens;
}

// The first screen from `from` on whose closing line (its last) holds `text`; the count of
// screens when there is none.
std::size_t screen_closing_with(const std::vector<Screen>& screens, std::string_view text,
                                std::size_t from = 0) {
  for (std::size_t at = from; at < screens.size(); ++at) {
    if (screens[at].back().find(text) != std::string::npos) return at;
  }
  return screens.size();
}

bool holds_line_starting(const Screen& screen, std::string_view start) {
  for (const std::string& line : screen) {
    if (line.starts_with(start)) return true;
  }
  return false;
}

std::string pages_of(program::SectionId section) {
  return std::to_string(program::section_of(section).pages.size());
}

std::string joined(const Screen& screen) {
  std::string text;
  for (const std::string& line : screen) text += line + "\n";
  return text;
}

// A closing line: the place, then every key with its action ("C: continue, B: back"), never a
// bare letter, each key said once.
void expect_every_key_named(const std::string& closing) {
  static const std::regex kKeyLine(
      R"(^[^.]+(\.[^.]+)*\. (Any key|Any other key|[A-Z0-9]): [^:]+(, (any other key|[A-Z0-9]): [^:]+)*\.$)");
  static const std::regex kBareKey(R"((^|\. |, )[A-Z0-9](, |\.$))");
  EXPECT_TRUE(std::regex_match(closing, kKeyLine)) << closing;
  EXPECT_FALSE(std::regex_search(closing, kBareKey)) << closing;
  static const std::regex kKey(R"((^|\. |, )([A-Z0-9]|any other key|Any key): )");
  std::vector<std::string> keys;
  for (auto key = std::sregex_iterator(closing.begin(), closing.end(), kKey);
       key != std::sregex_iterator(); ++key) {
    EXPECT_EQ(std::ranges::count(keys, (*key)[2].str()), 0) << closing;
    keys.push_back((*key)[2].str());
  }
}

TEST(LinearSession, ReadsAGuideItsPicturesTheMenuAndTheQuitQuestionFromAPipe) {
  // Each key on a line of its own, as a line-buffered reader sends them; <Up> means nothing on a
  // page and is answered. Four pages, the mini-menu, the schematic, the receptacle schematic, the
  // main menu and the quit question.
  using program::SectionId;
  const CommandResult run =
      run_command({kDwellkit, "--linear", "D"}, {.input = "c\n<Up>\nc\nc\nc\nv\nv\nr\nq\ny\n"});
  EXPECT_EQ(run.status, 1) << run.errors;
  const std::vector<Screen> screens = screens_of(run.output);
  ASSERT_GE(screens.size(), 9u) << run.output;
  EXPECT_EQ(screens[0][0], "Enter alone repeats a screen.");
  EXPECT_TRUE(screens[0][1].starts_with("Trouble 1: ")) << screens[0][1];
  EXPECT_TRUE(screens[0].back().ends_with(", page 1 of " + pages_of(SectionId::ElectricalRepair) +
                                          ". C: continue, B: back."))
      << screens[0].back();
  EXPECT_EQ(screens[2], (Screen{"Up arrow: not a key here.",
                                "Page 2 of " + pages_of(SectionId::ElectricalRepair) +
                                    ". C: continue, B: back."}));
  const std::size_t menu = screen_closing_with(screens, "Menu. R: main menu, ");
  ASSERT_LT(menu, screens.size()) << run.output;
  // The pictures: title, description, labels, and their key captions only as keys.
  const std::size_t picture = screen_closing_with(screens, "icture 1 of ", menu);
  ASSERT_LT(picture, screens.size()) << run.output;
  EXPECT_TRUE(screens[picture][0].starts_with("Picture: ")) << screens[picture][0];
  EXPECT_GE(screens[picture].size(), 4u);
  for (const std::string& line : screens[picture]) {
    EXPECT_FALSE(line.starts_with("R: ")) << "a key caption read as a line: " << line;
  }
  EXPECT_TRUE(screens[picture].back().find(". R: the menu, V: ") != std::string::npos)
      << screens[picture].back();
  EXPECT_TRUE(screens[picture + 1].back().find("icture 2 of ") != std::string::npos);
  EXPECT_TRUE(screens.back().back().starts_with("Quit. Y: end the program, any other key: "))
      << screens.back().back();
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  // No box drawing (U+2500-U+259F: E2 94 80 to E2 96 9F in UTF-8), no trailing blanks.
  EXPECT_EQ(run.output.find("\xE2\x94"), std::string::npos);
  EXPECT_EQ(run.output.find("\xE2\x95"), std::string::npos);
  EXPECT_EQ(run.output.find("\xE2\x96"), std::string::npos);
  EXPECT_EQ(run.output.find(" \n"), std::string::npos);
  EXPECT_EQ(run.errors, "");
}

std::string through(program::SectionId section) {
  std::string keys;
  for (std::size_t page = 0; page < program::section_of(section).pages.size(); ++page)
    keys += "c\n";
  return keys;
}

TEST(LinearSession, AWholeSessionReadsEveryScreenOnceWithItsPlaceAndEveryKeyNamed) {
  // The title pause re-read by Enter and ended by x; the house picture described by D and ended
  // by x; the notice; heating maintenance forward, back and through to its menu, its thermostat
  // picture and the menu again; air conditioning repair and heater repair through to their menus;
  // Up on the main menu, which acts as H: plumbing repair in the companion, forward, back and
  // through; the main menu again, and quit.
  using program::SectionId;
  const std::string keys = "\nx\nd\nx\nm\nE\nc\nb\n" + through(SectionId::HeatingMaintenance) +
                           "t\nr\nr\nB\n" + through(SectionId::AirConditioningRepair) + "r\nF\n" +
                           through(SectionId::HeatingRepair) + "r\n<Up>\nx\nc\nb\n" +
                           through(SectionId::PlumbingRepair) + "r\nq\ny\n";
  const CommandResult run = run_command({kDwellkit, "--linear"}, {.input = keys});
  EXPECT_EQ(run.status, 1) << run.errors;
  const std::vector<Screen> screens = screens_of(run.output);
  ASSERT_GE(screens.size(), 50u) << run.output;

  // The title pause waits: Enter reads the title again, and only x goes on to the picture.
  // Enter's repeat is said once, the companion's part of the run included.
  EXPECT_EQ(screens[0].front(), "Enter alone repeats a screen.");
  EXPECT_EQ(run.output.find("Enter alone", 1), std::string::npos);
  EXPECT_EQ(Screen(screens[0].begin() + 1, screens[0].end()), screens[1]);
  EXPECT_TRUE(screens[1].back().ends_with("Any key: go on.")) << screens[1].back();
  // The picture is named, described only on D, and waits after it.
  const std::string picture_keys = "D: describe it, any other key: go on.";
  ASSERT_TRUE(screens[2].back().ends_with(picture_keys)) << joined(screens[2]);
  EXPECT_EQ(screens[2].size(), 2u) << joined(screens[2]);
  EXPECT_TRUE(screens[2][0].starts_with("Picture: "));
  EXPECT_EQ(screens[3].front(), screens[2].front());
  EXPECT_GE(screens[3].size(), 3u) << "the description";
  EXPECT_TRUE(screens[3].back().ends_with(picture_keys));
  // The notice in brief, then the main menu.
  EXPECT_TRUE(screens[4].back().starts_with("Notice. H: help, any other key: main menu."));
  EXPECT_TRUE(screens[5].back().starts_with("Main menu. A: air conditioning maintenance, "));

  // The mini-menu reads its caution whole the first time, then only says it is there.
  const std::size_t menu = screen_closing_with(screens, "Menu. R: main menu");
  ASSERT_LT(menu, screens.size());
  EXPECT_TRUE(screens[menu].front().starts_with("Caution: ")) << joined(screens[menu]);
  const std::size_t menu_again = screen_closing_with(screens, "Menu. R: main menu", menu + 1);
  ASSERT_LT(menu_again, screens.size());
  EXPECT_EQ(screens[menu_again].size(), 2u) << joined(screens[menu_again]);
  EXPECT_TRUE(screens[menu_again].front().starts_with("Caution (Enter")) << screens[menu_again][0];

  // Air conditioning repair page 7: each cause read whole before its remedies.
  const std::size_t air_first = screen_closing_with(screens, ", page 1 of 7.", menu_again);
  ASSERT_LT(air_first + 6, screens.size());
  const Screen& air_last = screens[air_first + 6];
  EXPECT_TRUE(air_last.back().starts_with("Page 7 of 7.")) << air_last.back();
  for (std::size_t line = 0; line + 1 < air_last.size(); ++line) {
    SCOPED_TRACE(air_last[line]);
    EXPECT_TRUE(air_last[line].starts_with("Trouble ") || air_last[line].starts_with("Cause") ||
                air_last[line].starts_with("Remed") || air_last[line].starts_with("Caution: "));
    // A cause without a number is a trouble's only cause, never the rest of another.
    if (line > 0 && air_last[line].starts_with("Cause: ")) {
      EXPECT_TRUE(air_last[line - 1].starts_with("Trouble ")) << joined(air_last);
    }
  }
  // Heater repair page 3: the pilot-lighting row a heading with its key, then sub-cause 2A.
  const std::size_t heat_first = screen_closing_with(
      screens, ", page 1 of " + pages_of(SectionId::HeatingRepair), air_first + 7);
  ASSERT_LT(heat_first + 2, screens.size());
  const Screen& heat_three = screens[heat_first + 2];
  EXPECT_TRUE(heat_three.back().starts_with("Page 3 of ")) << heat_three.back();
  EXPECT_TRUE(heat_three.back().ends_with(", P: pilot lighting instructions."))
      << heat_three.back();
  EXPECT_FALSE(holds_line_starting(heat_three, "Trouble: ")) << joined(heat_three);
  EXPECT_TRUE(holds_line_starting(heat_three, "Trouble 2, continued: ")) << joined(heat_three);
  EXPECT_TRUE(holds_line_starting(heat_three, "Trouble 3: ")) << joined(heat_three);
  const auto heading = std::ranges::find_if(
      heat_three, [](const std::string& line) { return line.ends_with("(press P)."); });
  ASSERT_NE(heading, heat_three.end()) << joined(heat_three);
  EXPECT_TRUE((heading + 1)->starts_with("Cause 2A: ")) << *(heading + 1);

  // Up on the main menu is said to act as H before it opens plumbing repair in the companion.
  const std::size_t up = screen_closing_with(screens, "Plumbing repair, in the companion guide.");
  ASSERT_LT(up, screens.size());
  EXPECT_EQ(screens[up].front(), "Up arrow, read as H: plumbing repair.");
  EXPECT_TRUE(screens[up + 1].back().find("Plumbing repair guide, page 1 of ") != std::string::npos)
      << joined(screens[up + 1]);
  EXPECT_TRUE(screens.back().back().starts_with("Quit. Y: end the program")) << screens.back()[0];

  for (std::size_t at = 0; at < screens.size(); ++at) {
    const Screen& screen = screens[at];
    SCOPED_TRACE(::testing::Message() << "screen " << at << ": " << joined(screen));
    // Every screen ends with where the reader is and every key named with what it does.
    expect_every_key_named(screen.back());
    for (std::size_t line = 0; line < screen.size(); ++line) {
      const std::string& text = screen[line];
      EXPECT_NE(text.front(), ' ') << text;
      for (std::string_view decoration : {"\u221a", "==>", "=>", "***", "---", "(C)ontinue"}) {
        EXPECT_EQ(text.find(decoration), std::string::npos) << text;
      }
      // The keys are said once, in the key line: the screen's own prompt is not read too.
      if (line + 1 < screen.size()) {
        EXPECT_FALSE(text.starts_with("Press ") || text.find(" / N: ") != std::string::npos ||
                     text.starts_with("Hit any key"))
            << text;
      }
      for (std::size_t other = line + 1; other < screen.size(); ++other) {
        EXPECT_NE(text, screen[other]);
      }
    }
  }
}

TEST(LinearSession, EndOfInputEndsTheRunAndAnUnknownKeyNameIsSkippedWithANote) {
  const CommandResult run =
      run_command({kDwellkit, "--linear", "--page=2", "D"}, {.input = "<NoSuchKey>c"});
  EXPECT_EQ(run.status, 0);
  // Opened at page 2, then page 3: page 1 was never read.
  EXPECT_EQ(run.output.find("page 1 of"), std::string::npos);
  EXPECT_NE(run.output.find("page 2 of"), std::string::npos);
  EXPECT_NE(run.output.find("Page 3 of"), std::string::npos);
  EXPECT_NE(run.errors.find("no key is named <NoSuchKey>"), std::string::npos);
  // A companion's guide opened at once is told to the reader as the main program's are.
  const CommandResult companion = run_command({kDwellkit, "--linear", "--page=2", "H"});
  EXPECT_EQ(companion.status, 0) << companion.errors;
  EXPECT_TRUE(companion.output.starts_with("Enter alone repeats a screen.\nTrouble "))
      << companion.output;
}

}  // namespace
}  // namespace dwellkit

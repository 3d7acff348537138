// The next-screen rule on its own, for the screens that are not guide sections and for screens
// that name what is not there; the guide sections' keys are walked by the reachability test.
#include "program/navigation.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "program/guide/model.h"

namespace dwellkit::program {
namespace {

// The section most page steps below use.
constexpr SectionId kHeating = SectionId::HeatingRepair;

// One transition: a name printed when it fails, the screen and key code given to next_screen, and
// the screen expected back. The expectation is std::nullopt where next_screen should return no
// screen, as for a key the last help page does not take or for the exit screen.
struct Step {
  const char* name;
  Screen from;
  // A single byte. Rows with 'c' and 'C', or 'm' and 'M', show that letters are matched in either
  // case; 0 stands in rows whose screen leads on whatever the code.
  std::uint8_t code;
  std::optional<Screen> to;
};

// clang-format off
//                                  from                              code  to
const auto kSteps = std::to_array<Step>({
    {"title h",               Screen::title_sequence(),            'h', Screen::help_page(0)},
    {"title other key",       Screen::title_sequence(),            0,   Screen::main_menu()},
    {"help page any key",     Screen::help_page(3),                '#', Screen::help_page(4)},
    {"last help page p",      Screen::help_page(9),                'p', Screen::print_help()},
    {"last help page m",      Screen::help_page(9),                'M', Screen::main_menu()},
    {"last help page other",  Screen::help_page(9),                'x', std::nullopt},
    {"help printed",          Screen::print_help(),                0,   Screen::help_page(0)},
    {"menu letter",           Screen::main_menu(),                 'f', Screen::page(kHeating, 0)},
    {"menu companion letter", Screen::main_menu(),                 't', Screen::handover('T')},
    {"menu other letter",     Screen::main_menu(),                 'Z', std::nullopt},
    {"hand-over any key",     Screen::handover('K'),               ' ', Screen::handover_failed('K')},
    {"hand-over failed",      Screen::handover_failed('K'),        'q', Screen::main_menu()},
    {"quit y",                Screen::quit_confirmation(),         'y', Screen::exit(1)},
    {"quit other key",        Screen::quit_confirmation(),         'Q', Screen::main_menu()},
    {"page c",                Screen::page(kHeating, 5),           'c', Screen::page(kHeating, 6)},
    {"last page c",           Screen::page(kHeating, 6),           'C', Screen::mini_menu(kHeating)},
    {"page one b",            Screen::page(kHeating, 0),           'b', Screen::page(kHeating, 0)},
    {"page key",              Screen::page(kHeating, 2),           'p', Screen::side_page(kHeating, 0)},
    {"page key elsewhere",    Screen::page(kHeating, 1),           'p', std::nullopt},
    {"printing",              Screen::print_check_list(kHeating),  0,   Screen::mini_menu(kHeating)},
    {"exit",                  Screen::exit(1),                     'y', std::nullopt},
    // The companion's way back reads no key; only its failure message does.
    {"hand-back",             Screen::hand_back('M'),              0,   Screen::hand_back_failed('M')},
    {"hand-back failed",      Screen::hand_back_failed('Q'),       'x', Screen::exit(127)},
    // Screens that are not there lead to the main menu on any code.
    {"page past the end",     Screen::page(kHeating, 7),           'c', Screen::main_menu()},
    {"help page past the end", Screen::help_page(10),              'm', Screen::main_menu()},
    {"unknown topic",         Screen::handover('Z'),               ' ', Screen::main_menu()},
    {"no section's page",     Screen::page(SectionId::None, 0),    'c', Screen::main_menu()},
    {"no section's menu",     Screen::mini_menu(SectionId::None),  'r', Screen::main_menu()},
    {"unknown hand-back",     Screen::hand_back('Z'),              0,   Screen::main_menu()},
});
// clang-format on

TEST(NextScreen, LeadsWhereTheScreenSends) {
  // Each step is checked on its own, and its name is streamed so a failure says which transition
  // broke.
  for (const Step& step : kSteps)
    EXPECT_EQ(next_screen(step.from, step.code), step.to) << step.name;
}

// SectionId::None resolves to a section with no pages, end-menu letters or pictures. Neither
// listing may name it, and every listed section must have pages.
TEST(NextScreen, NoSectionHasNoContentAndIsNotListed) {
  const GuideSection& none = section_of(SectionId::None);
  EXPECT_TRUE(none.pages.empty());
  EXPECT_TRUE(none.end_menu.letters.empty());
  EXPECT_TRUE(none.pictures.empty());
  // Both listings are walked: the guide sections and the companion's.
  for (auto sections : {guide_sections(), companion_sections()}) {
    for (SectionId id : sections) {
      EXPECT_NE(id, SectionId::None);
      // Addresses are compared, so a listed id that section_of maps onto None's entry fails even
      // though the contents would differ.
      EXPECT_NE(&section_of(id), &none);
      EXPECT_FALSE(section_of(id).pages.empty());
    }
  }
}

// With no letter the title sequence comes first. A letter is taken in either case: 'e' opens
// heating maintenance at page 0, 'H' a hand-over and 'q' the quit question. '\0' and '9' are
// present but unlisted, so they give the main menu rather than the title.
TEST(FirstScreen, TheCommandLineLetterInEitherCaseOrTheTitle) {
  EXPECT_EQ(first_screen(std::nullopt), Screen::title_sequence());
  EXPECT_EQ(first_screen('e'), Screen::page(SectionId::HeatingMaintenance, 0));
  EXPECT_EQ(first_screen('H'), Screen::handover('H'));
  EXPECT_EQ(first_screen('q'), Screen::quit_confirmation());
  EXPECT_EQ(first_screen('\0'), Screen::main_menu());
  EXPECT_EQ(first_screen('9'), Screen::main_menu());
}

// Failure messages name screens and sections, not their bytes.
TEST(Navigation, FailureMessagesNameScreens) {
  // A screen or section paired with the text gtest prints for it.
  struct Case {
    Screen screen;
    const char* printed;
  };
  const auto cases = std::to_array<Case>({
      {Screen::page(SectionId::HeatingMaintenance, 2), "GuidePage(heating maintenance, 2)"},
      {Screen::handover('H'), "Handover('H')"},
      {Screen::mini_menu(SectionId::Tools), "MiniMenu(tools)"},
      {Screen::main_menu(), "MainMenu()"},
  });
  // PrintToString uses the printer gtest finds for Screen, so these strings are what a failing
  // EXPECT_EQ on screens shows.
  for (const Case& c : cases) EXPECT_EQ(::testing::PrintToString(c.screen), c.printed);
  // A section prints as lower-case words with spaces, while None prints as "None".
  EXPECT_EQ(::testing::PrintToString(SectionId::AutomobileRepair), "automobile repair");
  EXPECT_EQ(::testing::PrintToString(SectionId::None), "None");
}

}  // namespace
}  // namespace dwellkit::program

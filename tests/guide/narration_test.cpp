// The program's words for each screen, as a reading presenter gets them: every picture described,
// every key named with what it does, a repair page trouble, cause, remedies, and only the keys
// that act said to act.
#include "program/reading/narration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "program/guide/model.h"
#include "program/reading/picture_description.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"

namespace dwellkit::program {
namespace {

// Guide sections come first, then the companion's, so each loop below covers both sets in one
// pass.
std::vector<SectionId> every_section() {
  std::vector<SectionId> sections(guide_sections().begin(), guide_sections().end());
  sections.insert(sections.end(), companion_sections().begin(), companion_sections().end());
  return sections;
}

TEST(PictureDescriptions, EveryPictureShownHasATitleAndOneOrTwoSentences) {
  // The list starts with "house" besides every picture step's file name, so each of these needs
  // its own description entry.
  std::vector<std::string_view> shown{"house"};
  for (SectionId section : every_section()) {
    for (const PictureStep& step : section_of(section).pictures) shown.push_back(step.file_name);
  }
  for (std::string_view file_name : shown) {
    SCOPED_TRACE(file_name);
    const PictureDescription* picture = picture_description(file_name);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->title.empty());
    // Sentences end in a full stop followed by a blank or the end.
    std::size_t sentences = 0;
    // Counts full stops followed by a blank or ending the text: "Clamp red first. Then black."
    // counts 2, while the stop inside "1.5" counts none.
    for (std::size_t at = 0; at < picture->description.size(); ++at) {
      if (picture->description[at] == '.' &&
          (at + 1 == picture->description.size() || picture->description[at + 1] == ' '))
        ++sentences;
    }
    EXPECT_GE(sentences, 1u) << picture->description;
    EXPECT_LE(sentences, 2u) << picture->description;
  }
  // Pointers are compared, so the upper-case name with its extension and the bare lower-case name
  // must reach the very same entry; an unknown name gives null.
  EXPECT_EQ(picture_description("JUMPSTRT.PIC"), picture_description("jumpstrt"));
  EXPECT_EQ(picture_description("nosuch.pic"), nullptr);
  // The labels came from art/ with the description: the jump-start picture's clamp order.
  const PictureDescription* jump = picture_description("jumpstrt.pic");
  ASSERT_NE(jump, nullptr);
  EXPECT_TRUE(std::ranges::any_of(jump->labels, [](const PictureLabel& label) {
    return label.text == "CLAMPS ON 1-2-3-4, OFF 4-3-2-1";
  }));
  EXPECT_NE(jump->description.find("1, red to the dead battery's plus post"), std::string::npos);
}

// A fresh default console; the title sequence, whose words depend on what the console holds, is
// tested against its own consoles instead.
platform::Narration narrated(const Screen& screen) {
  const platform::TextConsole console;
  return narrate(screen, console);
}

TEST(Narration, MainMenuNamesEveryLetterItTakesWithWhatItOpens) {
  const platform::Narration menu = narrated(Screen::main_menu());
  // The menu gives no lines of text: all it says is its keys, one per entry of main_menu_keys and
  // in the same order.
  EXPECT_TRUE(menu.lines.empty());
  ASSERT_EQ(menu.keys.size(), main_menu_keys().size());
  for (std::size_t at = 0; at < menu.keys.size(); ++at) {
    EXPECT_EQ(menu.keys[at].key, std::string{main_menu_keys()[at].letter});
    EXPECT_FALSE(menu.keys[at].action.empty()) << menu.keys[at].key;
  }
  EXPECT_EQ(menu.keys.front(), (platform::KeyAction{"A", "air conditioning maintenance"}));
  EXPECT_EQ(menu.keys.back(), (platform::KeyAction{"Q", "quit"}));
}

TEST(Narration, ARepairPageReadsTroubleThenEachCauseWithItsRemedies) {
  const platform::Narration page = narrated(Screen::page(SectionId::ElectricalRepair, 0));
  // Page index 0 is page 1; the place counts pages from 1 and ends with the section's page count.
  ASSERT_GE(page.lines.size(), 3u);
  EXPECT_TRUE(page.lines[0].starts_with("Trouble 1: "));
  EXPECT_TRUE(page.lines[1].starts_with("Cause")) << page.lines[1];
  EXPECT_TRUE(page.lines[2].starts_with("Remed")) << page.lines[2];
  EXPECT_EQ(page.place, "Electricl repair guide, page 1 of " +
                            std::to_string(section_of(SectionId::ElectricalRepair).pages.size()));
  EXPECT_EQ(page.keys, (std::vector<platform::KeyAction>{{"C", "continue"}, {"B", "back"}}));
}

// True when the line begins with any of the given starts; an empty list gives false.
bool starts_with_any(std::string_view line, std::initializer_list<std::string_view> starts) {
  return std::ranges::any_of(starts,
                             [&](std::string_view start) { return line.starts_with(start); });
}

// A table's line: an entry under its label, a notice, or a heading that a key opens.
bool is_table_line(std::string_view line) {
  // A key heading is told by its tail, as in "... (press P).", since its start is free text.
  return starts_with_any(line, {"Trouble ", "Cause", "Remedy",
                                "Remedies: ", "Caution: ", "Warning: ", "Danger: ", "Note: "}) ||
         (line.find(" (press ") != std::string_view::npos && line.ends_with(")."));
}

// Every repair page of every guide: each line a trouble, a cause, remedies, a notice or a key's
// heading; a notice never under a table label; a cause without a number only where it is its
// trouble's one cause (a cause's rows the page set apart are one cause, not two).
TEST(Narration, EveryRepairPageReadsEachEntryWholeUnderItsOwnLabel) {
  // Counts the repair-table pages seen, so the closing check fails if the frame filter ever lets
  // none through.
  std::size_t pages = 0;
  for (SectionId section : every_section()) {
    const GuideSection& guide = section_of(section);
    if (guide.frame != FrameKind::RepairTable) continue;
    for (std::size_t index = 0; index < guide.pages.size(); ++index) {
      ++pages;
      const platform::Narration page =
          narrated(Screen::page(section, static_cast<std::uint8_t>(index)));
      SCOPED_TRACE(::testing::Message() << name_of(section) << " page " << index + 1);
      // Kept per trouble: how many causes it has and whether any of them was read as "Cause: "
      // without a number.
      std::size_t causes_of_trouble = 0;
      bool unnumbered_cause = false;
      for (const std::string& line : page.lines) {
        EXPECT_TRUE(is_table_line(line)) << line;
        const bool unnumbered_trouble = starts_with_any(line, {"Trouble: ", "Trouble, "});
        EXPECT_FALSE(unnumbered_trouble) << line;
        // A notice must open its own line, as "Caution: " does; its label left at the end of
        // another line is refused.
        for (std::string_view notice : {": CAUTION", ": NOTE", ": WARNING", ", caution: CAUTION"}) {
          EXPECT_EQ(line.find(notice), std::string::npos) << line;
        }
        if (line.starts_with("Trouble ")) {
          // Checks the trouble just ended before resetting: "Trouble 1", "Cause: X", "Cause 1A: Y"
          // fails here, two causes with one unnumbered; at the page's first trouble the count is
          // still zero and the flag false.
          EXPECT_FALSE(unnumbered_cause && causes_of_trouble > 1) << line;
          causes_of_trouble = 0;
          unnumbered_cause = false;
        }
        if (line.starts_with("Cause")) {
          ++causes_of_trouble;
          unnumbered_cause = unnumbered_cause || line.starts_with("Cause: ");
        }
      }
      // The page's last trouble has no "Trouble " line after it, so it is checked here instead.
      EXPECT_FALSE(unnumbered_cause && causes_of_trouble > 1);
    }
  }
  EXPECT_GE(pages, 40u);
}

TEST(Narration, AMaintenancePagesCautionIsALineOfItsOwn) {
  // Heating maintenance page 2 ends its text with a caution.
  const platform::Narration page = narrated(Screen::page(SectionId::HeatingMaintenance, 1));
  // Index 1 is page 2; the caution must come as the last line, and the body at index 1 must hold
  // no capital CAUTION.
  ASSERT_GE(page.lines.size(), 3u);
  EXPECT_TRUE(page.lines.back().starts_with("Caution: ")) << page.lines.back();
  EXPECT_EQ(page.lines[1].find("CAUTION"), std::string::npos) << page.lines[1];
}

TEST(Narration, AKeyHeadingInATableIsAHeadingAndItsKeyIsNamed) {
  // Heater repair page 3: the pilot-lighting row opens the side page with P.
  const platform::Narration page = narrated(Screen::page(SectionId::HeatingRepair, 2));
  const auto heading = std::ranges::find_if(
      page.lines, [](const std::string& line) { return line.ends_with("(press P)."); });
  ASSERT_NE(heading, page.lines.end());
  ASSERT_NE(heading + 1, page.lines.end());
  // The row after the heading is the cause that heading belongs to.
  EXPECT_TRUE((heading + 1)->starts_with("Cause 2A")) << *(heading + 1);
  // Three keys: C and B as on any repair page, then the P that the heading names.
  ASSERT_EQ(page.keys.size(), 3u);
  EXPECT_EQ(page.keys[2].key, "P");
  EXPECT_TRUE(page.keys[2].action.starts_with("pilot lighting")) << page.keys[2].action;
}

TEST(Narration, AMiniMenuGivesItsCautionOnceAsDetailAndNamesEveryLetter) {
  const platform::Narration menu = narrated(Screen::mini_menu(SectionId::HeatingMaintenance));
  // The caution is held back as detail, flagged for the first reading, with a detail note beside
  // it; every letter of the section's end menu must come out as a key.
  EXPECT_TRUE(menu.lines.empty());
  ASSERT_FALSE(menu.detail.empty());
  EXPECT_TRUE(menu.detail.front().starts_with("Caution: ")) << menu.detail.front();
  EXPECT_TRUE(menu.detail_first_time);
  EXPECT_FALSE(menu.detail_note.empty());
  const auto letters = section_of(SectionId::HeatingMaintenance).end_menu.letters;
  ASSERT_EQ(menu.keys.size(), letters.size());
  for (const platform::KeyAction& key : menu.keys) EXPECT_FALSE(key.action.empty()) << key.key;
  EXPECT_NE(std::ranges::find(menu.keys, platform::KeyAction{"P", "print the check list"}),
            menu.keys.end());
}

TEST(Narration, APictureReadsTitleDescriptionAndLabelsItsKeyCaptionsBecomeItsKeys) {
  // Index 0 is the section's first picture.
  const platform::Narration picture = narrated(Screen::picture(SectionId::ApplianceMaintenance, 0));
  ASSERT_GE(picture.lines.size(), 2u);
  EXPECT_TRUE(picture.lines[0].starts_with("Picture: "));
  for (const std::string& line : picture.lines) {
    // No line may be read twice, and none may look like a key caption, such as "R: ..." with a
    // colon second or "(R) ..." with a letter in brackets.
    EXPECT_EQ(std::ranges::count(picture.lines, line), 1) << line;
    EXPECT_FALSE(line.size() >= 3 && (line[1] == ':' || (line[0] == '(' && line[2] == ')')))
        << "a key line among the picture's words: " << line;
  }
  EXPECT_NE(std::ranges::find(picture.keys, platform::KeyAction{"R", "main menu"}),
            picture.keys.end());
}

// The same screen is narrated three ways, chosen by what the console holds: a fresh text console
// is read as it stands; after enter_graphics two detail items come, not flagged for the first
// reading, with the note equal to the first; once the disclaimer is written, the note begins with
// the last detail item and H for help leads the keys.
TEST(Narration, TheTitleSequenceOffersThePictureAndTheNoticeWholeOnRequest) {
  platform::TextConsole console;
  const platform::Narration title = narrate(Screen::title_sequence(), console);
  EXPECT_TRUE(title.read_as_it_stands);
  console.enter_graphics();
  const platform::Narration house = narrate(Screen::title_sequence(), console);
  EXPECT_FALSE(house.read_as_it_stands);
  ASSERT_EQ(house.detail.size(), 2u);
  EXPECT_FALSE(house.detail_first_time);
  EXPECT_EQ(house.detail_note, house.detail.front());
  platform::TextConsole text;
  write_texts(text, disclaimer_notice());
  const platform::Narration notice = narrate(Screen::title_sequence(), text);
  EXPECT_FALSE(notice.detail_first_time);
  ASSERT_GE(notice.detail.size(), 2u);
  EXPECT_TRUE(notice.detail_note.starts_with(notice.detail.back()));
  EXPECT_EQ(notice.keys.front(), (platform::KeyAction{"H", "help"}));
}

TEST(Narration, OnlyTheKeysThatActAreSaidToActAndAnArrowActsAsItsLetter) {
  const Screen page = Screen::page(SectionId::ElectricalRepair, 0);
  const ScreenNarrator narrator(page);
  // Keys come as byte sequences; an extended key is 0 followed by its code.
  const std::vector<std::uint8_t> c{'c'};
  const std::vector<std::uint8_t> z{'z'};
  const std::vector<std::uint8_t> up{0, 72};
  EXPECT_TRUE(narrator.acts_on(c));
  EXPECT_FALSE(narrator.acts_on(z));
  // Up is 0 then 72, and 72 is the code of H, which this page does not take, so the arrow does not
  // act.
  EXPECT_FALSE(narrator.acts_on(up));
  // action_of takes one byte and gives the empty string for a key the screen ignores.
  EXPECT_EQ(narrator.action_of('c'), "continue");
  EXPECT_EQ(narrator.action_of('z'), "");
  const Screen other = Screen::page(SectionId::ElectricalRepair, 1);
  // Two pages of the same section must have different screen ids.
  EXPECT_NE(narrator.screen_id(), ScreenNarrator(other).screen_id());
  // Left's second code is K's: the companion's automobile maintenance.
  const Screen menu = Screen::main_menu();
  EXPECT_EQ(ScreenNarrator(menu).action_of(75), "automobile maintenance");
}

}  // namespace
}  // namespace dwellkit::program

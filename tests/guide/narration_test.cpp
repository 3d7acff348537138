// The program's words for each screen, as a reading presenter gets them: every picture described,
// the main menu one choice a line, a repair page trouble, cause, remedy, and only the keys that
// act said to act.
#include "program/reading/narration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "program/guide/model.h"
#include "program/reading/picture_description.h"
#include "program/screens.h"

namespace dwellkit::program {
namespace {

std::vector<SectionId> every_section() {
  std::vector<SectionId> sections(guide_sections().begin(), guide_sections().end());
  sections.insert(sections.end(), companion_sections().begin(), companion_sections().end());
  return sections;
}

TEST(PictureDescriptions, EveryPictureShownHasATitleAndOneOrTwoSentences) {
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
    for (std::size_t at = 0; at < picture->description.size(); ++at) {
      if (picture->description[at] == '.' &&
          (at + 1 == picture->description.size() || picture->description[at + 1] == ' '))
        ++sentences;
    }
    EXPECT_GE(sentences, 1u) << picture->description;
    EXPECT_LE(sentences, 2u) << picture->description;
  }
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

TEST(Narration, MainMenuIsOneChoiceALineForEveryLetterItTakes) {
  const platform::Narration menu = narrate(Screen::main_menu(), false);
  ASSERT_EQ(menu.lines.size(), main_menu_keys().size());
  for (std::size_t at = 0; at < menu.lines.size(); ++at) {
    EXPECT_EQ(menu.lines[at].substr(0, 3), std::string{main_menu_keys()[at].letter} + ": ");
    EXPECT_GT(menu.lines[at].size(), 4u);
  }
  EXPECT_EQ(menu.lines.front(), "A: air conditioning maintenance");
}

TEST(Narration, ARepairPageReadsTroubleThenEachCauseWithItsRemedies) {
  const platform::Narration page = narrate(Screen::page(SectionId::ElectricalRepair, 0), false);
  ASSERT_GE(page.lines.size(), 3u);
  EXPECT_TRUE(page.lines[0].starts_with("Trouble 1: "));
  EXPECT_TRUE(page.lines[1].starts_with("Cause 1: "));
  EXPECT_TRUE(page.lines[2].starts_with("Remedy 1: "));
  EXPECT_EQ(page.place, "Electricl repair guide, page 1 of " +
                            std::to_string(section_of(SectionId::ElectricalRepair).pages.size()));
  EXPECT_EQ(page.keys, "C: continue, B: back");
}

TEST(Narration, APictureReadsTitleDescriptionLabelsThenItsKeyLinesOnce) {
  const platform::Narration picture =
      narrate(Screen::picture(SectionId::ApplianceMaintenance, 0), true);
  ASSERT_GE(picture.lines.size(), 3u);
  EXPECT_TRUE(picture.lines[0].starts_with("Picture: "));
  for (const std::string& line : picture.lines) {
    EXPECT_EQ(std::ranges::count(picture.lines, line), 1) << line;
    EXPECT_FALSE(line.size() >= 3 && line[0] == '(' && line[2] == ')')
        << "a key line read as drawn: " << line;
  }
  EXPECT_NE(std::ranges::find(picture.lines, "R: return to main menu"), picture.lines.end());
}

TEST(Narration, OnlyTheKeysThatActAreSaidToAct) {
  const Screen page = Screen::page(SectionId::ElectricalRepair, 0);
  const ScreenNarrator narrator(page);
  const std::vector<std::uint8_t> c{'c'};
  const std::vector<std::uint8_t> z{'z'};
  const std::vector<std::uint8_t> up{0, 72};
  EXPECT_TRUE(narrator.acts_on(c));
  EXPECT_FALSE(narrator.acts_on(z));
  EXPECT_FALSE(narrator.acts_on(up));
  const Screen other = Screen::page(SectionId::ElectricalRepair, 1);
  EXPECT_NE(narrator.screen_id(), ScreenNarrator(other).screen_id());
}

}  // namespace
}  // namespace dwellkit::program

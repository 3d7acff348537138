// The picture chains of the three repair guides: captions, keys in either case, and the text
// screens they lead back to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace dwellkit::testing {
namespace {

using platform::TextMode;

// Keys from page 1 to each section's mini-menu.
constexpr const char* kElectricalMenu = "CCCC";
constexpr const char* kHeatingMenu = "CCCCCCC";
constexpr const char* kAirMenu = "CCCCCCC";

std::string menu_keys(char preset) {
  return preset == 'd' ? kElectricalMenu : preset == 'f' ? kHeatingMenu : kAirMenu;
}

struct ExpectedCaption {
  int x_px;
  int y_px;
  std::string_view text;
};

struct PictureCase {
  char preset;
  std::string keys;  // from page 1 to the picture
  std::vector<ExpectedCaption> captions;
  friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.preset << c.keys; }
};

std::vector<PictureCase> picture_cases() {
  const std::string d = kElectricalMenu;
  const std::string f = kHeatingMenu;
  const std::string b = kAirMenu;
  return {
      {'d',
       d + "V",
       {{1, 1, "(R) RETURN TO ELECTRICAL MENU"}, {1, 9, "(V) VIEW RECEPTICLE SCHEMATIC"}}},
      {'d',
       d + "VV",
       {{40, 161, "(R) RETURN TO MAIN"}, {40, 169, "(E) ELECTRICAL MAINTENANCE MENU"}}},
      {'f',
       f + "V",
       {{1, 1, "(R) RETURN TO MAIN"},
        {1, 9, "(V) UP FLOW FURNACE"},
        {1, 17, "(H) HEATER REPAIR MENU"}}},
      {'f',
       f + "VV",
       {{1, 1, "(R) RETURN TO MAIN MENU"},
        {1, 9, "(V) VIEW HORZONTAL GASS FURNACE"},
        {1, 17, "(H) REPEAT HEATER REPAIR"}}},
      {'f', f + "VVV", {{1, 1, "(R) RETURN TO MAIN MENU"}, {1, 9, "(H) HEATER REPAIR MENU"}}},
      {'f', f + "T", {{1, 185, "(R) RETURN TO MAINTENANCE REPAIR MENU"}}},
      {'f', "CCCV", {{1, 185, "(R) RETURN TO MAINTENANCE REPAIR"}}},
      {'b',
       b + "V",
       {{1, 176, "(R) RETURN TO MAIN"},
        {1, 184, "(V) VIEW 'SPLIT' AIRCONDITIONER"},
        {1, 192, "(A) AIRCONDITIONING REPAIR MENU"}}},
      {'b',
       b + "VV",
       {{1, 1, "(R) RETURN TO MAIN"},
        {1, 9, "(A) AIRCONDITIONING REPAIR MENU"},
        {1, 17, "(V) VIEW AIRCONDITIONER CONTROL"}}},
      {'b', b + "VVV", {{113, 185, "(R) RETURN TO AC/MAINT     (V) VIEW SCHMATIC"}}},
      {'b',
       b + "VVVV",
       {{105, 185, "(R) RETURN TO MAIN"}, {361, 185, "(A) AIRCONDITIONING REPAIR MENU"}}},
  };
}

class PictureSteps : public ::testing::TestWithParam<PictureCase> {};

// Only this step's captions stand on the screen: none of the step before it survives its load.
TEST_P(PictureSteps, ShowTheirOwnCaptionsInThePictureMode) {
  const PictureCase& c = GetParam();
  const auto picture = run_program(c.keys, c.preset).last();
  ASSERT_TRUE(picture.graphics_on);
  EXPECT_EQ(picture.graphics_mode, platform::GraphicsMode::Cga640);
  ASSERT_EQ(picture.captions.size(), c.captions.size());
  for (std::size_t at = 0; at < c.captions.size(); ++at) {
    EXPECT_EQ(picture.captions[at].view(), c.captions[at].text);
    EXPECT_EQ(picture.captions[at].x_px, c.captions[at].x_px) << c.captions[at].text;
    EXPECT_EQ(picture.captions[at].y_px, c.captions[at].y_px) << c.captions[at].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, PictureSteps, ::testing::ValuesIn(picture_cases()));

enum class Lands { MiniMenu, MainMenu, PageOne, StaysOnPicture };

struct PictureKeyCase {
  char preset;
  std::string to_picture;
  std::string keys;
  Lands lands;
  friend void PrintTo(const PictureKeyCase& c, std::ostream* out) {
    *out << c.preset << " " << c.to_picture << " then " << c.keys;
  }
};

std::vector<PictureKeyCase> picture_key_cases() {
  const std::string d = kElectricalMenu;
  const std::string f = kHeatingMenu;
  const std::string b = kAirMenu;
  using L = Lands;
  return {
      // Electrical: picture 2's E leads to this guide's menu although it names maintenance.
      {'d', d + "v", "r", L::MiniMenu},
      {'d', d + "V", "R", L::MiniMenu},
      {'d', d + "v", "eEhHaAqQ1<Esc><F1>", L::StaysOnPicture},
      {'d', d + "vv", "e", L::MiniMenu},
      {'d', d + "vV", "E", L::MiniMenu},
      {'d', d + "vv", "r", L::MainMenu},
      {'d', d + "vv", "vV<Shift-F3>qQ", L::StaysOnPicture},
      {'d', d + "vv", "<Alt-e>", L::StaysOnPicture},  // 0 then 18, not a letter
      // Heating: furnace 2's H starts the guide again; the thermostat from page 4 returns to
      // page 1, the one from the menu to the menu.
      {'f', f + "v", "h", L::MiniMenu},
      {'f', f + "v", "R", L::MainMenu},
      {'f', f + "v", "tTqQ", L::StaysOnPicture},
      {'f', f + "vv", "h", L::PageOne},
      {'f', f + "vv", "H", L::PageOne},
      {'f', f + "vv", "r", L::MainMenu},
      {'f', f + "vvv", "H", L::MiniMenu},
      {'f', f + "vvv", "r", L::MainMenu},
      {'f', f + "vvv", "vVtT", L::StaysOnPicture},
      {'f', f + "t", "r", L::MiniMenu},
      {'f', f + "T", "R", L::MiniMenu},
      {'f', f + "t", "hHvVtTqQ", L::StaysOnPicture},
      {'f', "CCCv", "r", L::PageOne},
      {'f', "CCCV", "R", L::PageOne},
      {'f', "CCC<Shift-F3>", "R", L::PageOne},  // Shift-F3 is 0 then 86, the code of V
      {'f', "CCCv", "hHvVcCbB", L::StaysOnPicture},
      // Air conditioning: picture 3's R leads to this guide's menu; it has no A.
      {'b', b + "v", "a", L::MiniMenu},
      {'b', b + "v", "r", L::MainMenu},
      {'b', b + "vv", "A", L::MiniMenu},
      {'b', b + "vv", "R", L::MainMenu},
      {'b', b + "vvv", "r", L::MiniMenu},
      {'b', b + "vvv", "aAqQ", L::StaysOnPicture},
      {'b', b + "vvvv", "a", L::MiniMenu},
      {'b', b + "vvvv", "r", L::MainMenu},
      {'b', b + "vvvv", "vV", L::StaysOnPicture},
  };
}

class PictureKeys : public ::testing::TestWithParam<PictureKeyCase> {};

TEST_P(PictureKeys, LeadWhereTheChainSays) {
  const PictureKeyCase& c = GetParam();
  const FinishedRun run = run_program(c.to_picture + c.keys, c.preset);
  const auto& last = run.last();
  switch (c.lands) {
    case Lands::MiniMenu: {
      // Complete and in the 40-column mode, exactly as after the guide's last page.
      const auto menu = run_program(menu_keys(c.preset), c.preset).last();
      EXPECT_FALSE(last.graphics_on);
      EXPECT_EQ(last.text_mode, TextMode::Colour40);
      EXPECT_EQ(last.cells, menu.cells);
      break;
    }
    case Lands::MainMenu:
      EXPECT_FALSE(last.graphics_on);
      EXPECT_EQ(last.text(16, 3, 9), "MAIN MENU");
      break;
    case Lands::PageOne: {
      // Full draw in the guide's own 80-column mode, though the chain restored another mode.
      const auto page_one = run_program("", c.preset).last();
      EXPECT_FALSE(last.graphics_on);
      EXPECT_EQ(last.text_mode, TextMode::Colour80);
      EXPECT_EQ(last.cells, page_one.cells);
      break;
    }
    case Lands::StaysOnPicture: {
      const auto picture = run_program(c.to_picture, c.preset).last();
      ASSERT_TRUE(last.graphics_on);
      ASSERT_EQ(last.captions.size(), picture.captions.size());
      for (std::size_t at = 0; at < picture.captions.size(); ++at) {
        EXPECT_EQ(last.captions[at].view(), picture.captions[at].view());
      }
      EXPECT_EQ(last.frame_buffer, picture.frame_buffer);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, PictureKeys, ::testing::ValuesIn(picture_key_cases()));

}  // namespace
}  // namespace dwellkit::testing

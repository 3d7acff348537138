// The staged programs as one headless run for each of the companion's guides, crossing the
// hand-over both ways: the main menu, the guide's letter and a key at the prompt, every page, the
// mini-menu, a picture chain, and R back to the main menu across the hand-back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/guide/model.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using program::SectionId;

struct GuideRun {
  char letter;
  SectionId section;
  std::vector<const char*> page_texts;  // on every page
  std::vector<const char*> never;       // on no page
  const char* menu_line;
  const char* chain_keys;             // from the mini-menu; the last R hands back
  std::vector<const char*> captions;  // one a picture, in the order the chain shows them
};

class EachGuide : public ::testing::TestWithParam<GuideRun> {};

TEST_P(EachGuide, AHeadlessRunGoesThroughEveryPageAPictureChainAndBackToTheMainMenu) {
  const GuideRun& guide = GetParam();
  const std::size_t pages = program::section_of(guide.section).pages.size();
  const std::string keys =
      std::string(1, guide.letter) + " " + std::string(pages, 'C') + guide.chain_keys;
  const DumpedRun run(keys, "X");
  EXPECT_EQ(run.result().status, 0) << run.result().output;

  int screen = 1;
  EXPECT_TRUE(run.shows(screen++, "MAIN MENU"));
  EXPECT_TRUE(run.shows(screen++, "INSERT PROGRAM DISK"));
  for (std::size_t page = 1; page <= pages; ++page, ++screen) {
    for (const char* text : guide.page_texts)
      EXPECT_TRUE(run.shows(screen, text)) << "page " << page;
    for (const char* text : guide.never) EXPECT_FALSE(run.shows(screen, text)) << "page " << page;
    EXPECT_FALSE(fs::exists(run.screen(screen, ".png"))) << "page " << page;
  }
  EXPECT_TRUE(run.shows(screen++, guide.menu_line));
  for (const char* caption : guide.captions) {
    EXPECT_TRUE(run.shows(screen, caption)) << caption;
    EXPECT_TRUE(fs::exists(run.screen(screen, ".png"))) << caption;
    ++screen;
  }
  EXPECT_TRUE(run.shows(screen++, "MAIN MENU"));
  EXPECT_FALSE(fs::exists(run.screen(screen)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Companion, EachGuide, ::testing::Values(
    GuideRun{'H', SectionId::PlumbingRepair, {"PLUMBING REPAIR GUIDE", "TROUBLE"}, {"not yet written"},
             "(S) VIEW SINK TRAP", "SVR", {"(V) VIEW BASIN WRENCH", "(H) PLUMBING REPAIR MENU"}},
    GuideRun{'I', SectionId::ApplianceMaintenance, {"APPLIANCE MAINTENANCE"}, {}, "(P) PRINT MAINTENANCE CHECK LIST",
             "VVVVR", {"(V) VIEW DRYER AND VENT", "(V) VIEW WASHER CONNECTIONS", "(V) VIEW DISHWASHER",
                       "(I) APPLIANCE MAINTENANCE MENU"}},
    GuideRun{'J', SectionId::ApplianceRepair, {"APPLIANCE REPAIR GUIDE"}, {}, "(J) REPEAT APPLIANCE REPAIR",
             "VR", {"(J) APPLIANCE REPAIR MENU"}},
    GuideRun{'K', SectionId::AutomobileMaintenance, {"AUTOMOBILE MAINTENANCE"}, {}, "(K) AUTOMOBILE MAINTENANCE",
             "VVR", {"(V) VIEW TIRE", "(K) AUTOMOBILE MAINTENANCE MENU"}},
    GuideRun{'L', SectionId::AutomobileRepair, {"AUTOMOBILE REPAIR GUIDE"}, {}, "(J) JUMP-START CABLE ORDER",
             "JR", {"(L) AUTOMOBILE REPAIR MENU"}}),
    [](const auto& info) { return std::string(1, info.param.letter); });
// clang-format on

}  // namespace
}  // namespace dwellkit::testing

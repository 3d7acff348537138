// The staged programs as one headless run for each of the appliance and automobile guides: the main
// menu, the guide's letter and a key at the prompt, every page, the mini-menu, a picture chain, and
// R back to the main menu across the hand-back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/guide/model.h"
#include "shell/shell_support.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using program::SectionId;

fs::path dump_path(const TempDir& dir, int number, std::string_view extension) {
  std::string name = std::to_string(number);
  name.insert(0, 6 - name.size(), '0');
  return dir / "screens" / (name + std::string(extension));
}

bool shows(const TempDir& dir, int number, const std::string& part) {
  return read_file(dump_path(dir, number, ".txt")).find(part) != std::string::npos;
}

struct GuideRun {
  char letter;
  SectionId section;
  const char* page_title;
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
  TempDir dir;
  const ChildResult result =
      run_child(staged("dwellkit"),
                {"dwellkit", "--headless", "--keys=" + keys, "--dump=screens", "X"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.output;

  int screen = 1;
  EXPECT_TRUE(shows(dir, screen++, "MAIN MENU"));
  EXPECT_TRUE(shows(dir, screen++, "INSERT PROGRAM DISK"));
  for (std::size_t page = 1; page <= pages; ++page, ++screen) {
    EXPECT_TRUE(shows(dir, screen, guide.page_title)) << "page " << page;
    EXPECT_FALSE(fs::exists(dump_path(dir, screen, ".png"))) << "page " << page;
  }
  EXPECT_TRUE(shows(dir, screen++, guide.menu_line));
  for (const char* caption : guide.captions) {
    EXPECT_TRUE(shows(dir, screen, caption)) << caption;
    EXPECT_TRUE(fs::exists(dump_path(dir, screen, ".png"))) << caption;
    ++screen;
  }
  EXPECT_TRUE(shows(dir, screen++, "MAIN MENU"));
  EXPECT_FALSE(fs::exists(dump_path(dir, screen, ".txt")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Companion, EachGuide, ::testing::Values(
    GuideRun{'I', SectionId::ApplianceMaintenance, "APPLIANCE MAINTENANCE", "(P) PRINT MAINTENANCE CHECK LIST",
             "VVVVR", {"(V) VIEW DRYER AND VENT", "(V) VIEW WASHER CONNECTIONS", "(V) VIEW DISHWASHER",
                       "(I) APPLIANCE MAINTENANCE MENU"}},
    GuideRun{'J', SectionId::ApplianceRepair, "APPLIANCE REPAIR GUIDE", "(J) REPEAT APPLIANCE REPAIR",
             "VR", {"(J) APPLIANCE REPAIR MENU"}},
    GuideRun{'K', SectionId::AutomobileMaintenance, "AUTOMOBILE MAINTENANCE", "(K) AUTOMOBILE MAINTENANCE",
             "VVR", {"(V) VIEW TIRE", "(K) AUTOMOBILE MAINTENANCE MENU"}},
    GuideRun{'L', SectionId::AutomobileRepair, "AUTOMOBILE REPAIR GUIDE", "(J) JUMP-START CABLE ORDER",
             "JR", {"(L) AUTOMOBILE REPAIR MENU"}}),
    [](const auto& info) { return std::string(1, info.param.letter); });
// clang-format on

}  // namespace
}  // namespace dwellkit::testing

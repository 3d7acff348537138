// The staged programs as one headless run that crosses the hand-over both ways: the main menu, H
// and a key, every page of the plumbing repair guide, a picture chain, and R back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/guide/model.h"
#include "shell/shell_support.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

fs::path dump_path(const TempDir& dir, int number, std::string_view extension) {
  std::string name = std::to_string(number);
  name.insert(0, 6 - name.size(), '0');
  return dir / "screens" / (name + std::string(extension));
}

bool shows(const TempDir& dir, int number, const std::string& part) {
  return read_file(dump_path(dir, number, ".txt")).find(part) != std::string::npos;
}

TEST(CompanionProcess, AHeadlessRunGoesThroughEveryPlumbingRepairPageAPictureChainAndBack) {
  const std::size_t pages = program::section_of(program::SectionId::PlumbingRepair).pages.size();
  // Main menu; H and a key at the prompt; every page and on to the mini-menu; the sink trap and
  // the basin wrench; R hands back to the main menu.
  const std::string keys = "H " + std::string(pages, 'C') + "SVR";
  TempDir dir;
  const ChildResult result =
      run_child(staged("dwellkit"),
                {"dwellkit", "--headless", "--keys=" + keys, "--dump=screens", "X"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.output;

  int screen = 1;
  EXPECT_TRUE(shows(dir, screen++, "MAIN MENU"));
  EXPECT_TRUE(shows(dir, screen++, "INSERT PROGRAM DISK"));
  for (std::size_t page = 1; page <= pages; ++page, ++screen) {
    EXPECT_TRUE(shows(dir, screen, "PLUMBING REPAIR GUIDE")) << "page " << page;
    EXPECT_TRUE(shows(dir, screen, "TROUBLE")) << "page " << page;
    EXPECT_FALSE(shows(dir, screen, "not yet written")) << "page " << page;
    EXPECT_FALSE(fs::exists(dump_path(dir, screen, ".png"))) << "page " << page;
  }
  EXPECT_TRUE(shows(dir, screen++, "(S) VIEW SINK TRAP"));
  // The two pictures: their captions as text, and the picture as the monitor shows it.
  for (const char* caption : {"(V) VIEW BASIN WRENCH", "(H) PLUMBING REPAIR MENU"}) {
    EXPECT_TRUE(shows(dir, screen, caption)) << caption;
    EXPECT_TRUE(fs::exists(dump_path(dir, screen, ".png"))) << caption;
    ++screen;
  }
  EXPECT_TRUE(shows(dir, screen++, "MAIN MENU"));
  EXPECT_FALSE(fs::exists(dump_path(dir, screen, ".txt")));
}

}  // namespace
}  // namespace dwellkit::testing

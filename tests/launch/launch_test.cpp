// The programs as a user starts them: from any directory, through the hand-over to the companion
// and back as one headless run, installed with their data apart, and with the driver file missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "program/guide/model.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Launch, RunsFromAnyDirectoryAndDumpsWhereTheUserStands) {
  const DumpedRun run("C", "E");
  EXPECT_EQ(run.result().status, 0) << run.result().output;
  // The guide found its pictures and driver in its own directory; the screens came here.
  EXPECT_EQ(run.result().output, "");
  EXPECT_TRUE(run.shows(1, "HEATING")) << run.result().output;
  EXPECT_TRUE(fs::exists(run.screen(2)));
}

TEST(Launch, AHeadlessRunGoesOnThroughTheCompanionAndBack) {
  // Main menu, K and a key at the prompt; the companion's guide to its mini-menu and R; the main
  // menu again, Q and Y.
  const std::size_t pages =
      program::section_of(program::SectionId::AutomobileMaintenance).pages.size();
  const DumpedRun run("K " + std::string(pages, 'C') + "RQY", "X");
  // The status is the last process's: the main program's quit confirmation.
  EXPECT_EQ(run.result().status, 1) << run.result().output;
  const std::vector<std::pair<std::size_t, std::string>> screens = {
      {1, "MAIN MENU"},
      {2, "INSERT PROGRAM DISK"},
      {3, "AUTOMOBILE MAINTENANCE"},
      {3 + pages, "(R) RETURN TO MAIN MENU"},
      {4 + pages, "MAIN MENU"},
      {5 + pages, "Are you sure you want to exit program ?"},
  };
  for (const auto& [number, text] : screens) {
    EXPECT_TRUE(run.shows(number, text)) << run.screen(number).filename();
  }
  EXPECT_FALSE(fs::exists(run.screen(6 + pages)));
}

// A screen that cannot be written ends the run at once with status 2, naming the screen.
TEST(Launch, AScreenThatCannotBeWrittenEndsTheRun) {
  TempDir dir;
  fs::create_directories(dir / "screens" / "000002.txt");
  const ChildResult result =
      run_child(staged("dwellkit"),
                {"dwellkit", "--headless", "--keys=CCCC", "--dump=screens", "E"}, dir.path());
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_TRUE(contains(result.output, "000002.txt")) << result.output;
  EXPECT_TRUE(fs::exists(dir / "screens" / "000001.txt"));
  EXPECT_FALSE(fs::exists(dir / "screens" / "000003.txt"));
}

// As make install and the package lay them out: the programs and modules in one directory, the
// data where the install layout puts them relative to it. The companion is found beside the
// program, the pictures and driver in the data directory, and nothing is written into either.
TEST(Launch, AnInstalledProgramFindsItsDataApartAndItsCompanionBesideIt) {
  TempDir prefix;
  const fs::path programs = prefix / "lib" / "dwellkit";
  const fs::path data = (programs / DWELLKIT_DATA_FROM_PROGRAMS).lexically_normal();
  fs::create_directories(programs);
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(DWELLKIT_RUN_DIR)) {
    const fs::path name = entry.path().filename();
    const std::string extension = name.extension().string();
    const bool is_data = extension == ".pic" || extension == ".prn" || extension == ".doc" ||
                         extension == ".bgi" || extension == ".xapian" || extension == ".places";
    if (entry.is_regular_file()) fs::copy_file(entry.path(), (is_data ? data : programs) / name);
  }
  const auto installed_files = [&] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix.path())) {
      files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  };
  const std::vector<fs::path> before = installed_files();

  TempDir elsewhere;
  const ChildResult guide = run_child(
      programs / "dwellkit", {"dwellkit", "--headless", "--keys=CCCCCCCV", "--dump=guide", "E"},
      elsewhere.path());
  EXPECT_EQ(guide.status, 0) << guide.output;
  // The heating guide's picture, drawn from the data directory with its driver.
  EXPECT_TRUE(fs::exists(elsewhere / "guide" / "000009.png")) << guide.output;

  // The search's index, from the data directory.
  const ChildResult found =
      run_child(programs / "dwellkit", {"dwellkit", "--find", "no heat"}, elsewhere.path());
  EXPECT_EQ(found.status, 0) << found.output;
  EXPECT_TRUE(contains(found.output, "--page=")) << found.output;

  const std::size_t pages =
      program::section_of(program::SectionId::AutomobileMaintenance).pages.size();
  const ChildResult companion =
      run_child(programs / "dwellkit",
                {"dwellkit", "--headless", "--keys=K " + std::string(pages, 'C') + "RQY",
                 "--dump=companion", "X"},
                elsewhere.path());
  EXPECT_EQ(companion.status, 1) << companion.output;
  const auto screen = [&](std::size_t number) {
    std::string name = std::to_string(number);
    name.insert(0, 6 - name.size(), '0');
    return read_file(elsewhere / "companion" / (name + ".txt"));
  };
  EXPECT_TRUE(contains(screen(2), "INSERT PROGRAM DISK"));
  EXPECT_TRUE(contains(screen(3), "AUTOMOBILE MAINTENANCE")) << screen(3);
  EXPECT_TRUE(contains(screen(4 + pages), "MAIN MENU")) << screen(4 + pages);
  EXPECT_EQ(installed_files(), before);
}

// The README shows the main menu as the program saves it.
TEST(Launch, TheReadmeShowsTheMainMenuAsTheProgramSavesIt) {
  TempDir dir;
  const ChildResult result =
      run_child(staged("dwellkit"), {"dwellkit", "--headless", "--dump=screens", "X"}, dir.path());
  ASSERT_EQ(result.status, 0) << result.output;
  // Each line without its trailing blanks, the empty last rows left out, as the README has it.
  std::istringstream dump(read_file(dir / "screens" / "000001.txt"));
  std::string expected;
  std::string pending;
  for (std::string line; std::getline(dump, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    pending += line + "\n";
    if (!line.empty()) {
      expected += pending;
      pending.clear();
    }
  }
  const std::string readme = read_file(fs::path(DWELLKIT_SOURCE_DIR) / "README.md");
  const std::size_t heading = readme.find("The main menu, as `dwellkit --headless --dump=DIR X`");
  ASSERT_NE(heading, std::string::npos);
  const std::size_t start = readme.find("```\n", heading) + 4;
  const std::size_t end = readme.find("```\n", start);
  EXPECT_EQ(readme.substr(start, end - start), expected);
}

TEST(Launch, AMissingDriverEndsAHeadlessRunAsItEndsATerminalRun) {
  TempDir dir;
  // A program directory of its own, without cga.bgi.
  const ChildResult result =
      run_child(copy_staged(dir.path(), "dwellkit"),
                {"dwellkit", "--headless", "--keys=CCCCCCCCCV", "D"}, fs::temp_directory_path());
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(contains(result.output, "BGI Error: graphics not initialized (use 'initgraph')\n"))
      << result.output;
  EXPECT_TRUE(contains(result.output, "cga.bgi is missing or invalid in " + dir.path().string()))
      << result.output;
}

// An install that lost a module ends each command needing it with one status, naming what is
// missing, and leaves no file behind.
TEST(Launch, AMissingModuleEndsEveryCommandWithOneStatus) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> modules_present;
    std::string missing;
  };
  const std::vector<Case> cases = {
      {{"dwellkit", "--find", "no", "heat"}, {}, "dwellkit-find.so"},
      {{"dwellkit", "--tasks"}, {}, "dwellkit-record.so"},
      {{"dwellkit", "--done", "E1"}, {}, "dwellkit-record.so"},
      {{"dwellkit", "--calendar=tasks.ics"}, {"dwellkit-record.so"}, "dwellkit-calendar.so"},
      {{"dwellkit", "--pdf=guides.pdf", "E"}, {}, "dwellkit-pdf.so"},
      {{"dwellkit", "--window"}, {}, "dwellkit-window.so"},
      {{"dwellkit", "--serve=127.0.0.1:0"}, {}, "dwellkit-web.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    TempDir dir;
    const fs::path program = copy_staged(dir.path(), "dwellkit");
    for (const std::string& module : c.modules_present) copy_staged(dir.path(), module);
    const ChildResult result = run_child(program, c.arguments, dir.path(),
                                         {{"XDG_STATE_HOME", dir.path().string()}});
    EXPECT_EQ(result.status, 4) << result.output;
    EXPECT_TRUE(contains(result.output, c.missing)) << result.output;
    EXPECT_FALSE(fs::exists(dir / "tasks.ics"));
    EXPECT_FALSE(fs::exists(dir / "guides.pdf"));
  }
}

// Root reads every file, so the program runs as nobody here, with a driver only root may read:
// the message says it cannot be read, not that it is missing.
TEST(Launch, AnUnreadableDriverIsCalledUnreadable) {
  if (geteuid() != 0 || run_command({"sh", "-c", "command -v setpriv"}).status != 0) {
    GTEST_SKIP() << "needs root and setpriv to run the program as another user";
  }
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
  const fs::path program = copy_staged(dir.path(), "dwellkit");
  fs::copy_file(staged("cga.bgi"), dir.path() / "cga.bgi");
  fs::permissions(dir.path() / "cga.bgi", fs::perms::owner_read);
  const ChildResult result =
      run_command({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", program.string(),
                   "--headless", "--keys=CCCCCCCCCV", "D"},
                  {.directory = fs::temp_directory_path(), .output = Output::Merged});
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_TRUE(contains(result.output, "cga.bgi is not readable in " + dir.path().string()))
      << result.output;
}

TEST(Launch, HelpVersionAndUsageStatuses) {
  TempDir dir;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string output;
  };
  const std::vector<Case> cases = {
      {{"dwellkit", "-h"}, 0, "DWELLKIT_PRESENTER"},
      {{"dwellkit", "--version"}, 0, "GNU GPL version 2 or later"},
      {{"dwellkit", "--graphics"}, 2, "Try 'dwellkit --help'"},
      {{"guide2", "--help"}, 0, "Usage: guide2"},
      {{"guide2", "-V"}, 0, "guide2 2.0\nCopyright"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ChildResult result =
        run_child(staged(c.arguments.front() == "guide2" ? "guide2.exe" : "dwellkit"), c.arguments,
                  dir.path());
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_TRUE(contains(result.output, c.output)) << result.output;
  }
}

TEST(Launch, ThePlainProgramsLoadNeitherSdlNorLibpngNorLibchafa) {
  // Those come with the window and PNG modules, opened only by runs that need them.
  TempDir dir;
  for (const char* program : {"dwellkit", "guide2.exe"}) {
    SCOPED_TRACE(program);
    const ChildResult result =
        run_child(staged(program), {program}, dir.path(), {{"LD_TRACE_LOADED_OBJECTS", "1"}});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(contains(result.output, "libncursesw")) << result.output;
    EXPECT_FALSE(contains(result.output, "libSDL2")) << result.output;
    EXPECT_FALSE(contains(result.output, "libpng")) << result.output;
    // libchafa and glib come with the pixel-protocol module.
    EXPECT_FALSE(contains(result.output, "libchafa")) << result.output;
    EXPECT_FALSE(contains(result.output, "libglib")) << result.output;
  }
  EXPECT_TRUE(fs::exists(staged("dwellkit-window.so")));
  EXPECT_TRUE(fs::exists(staged("dwellkit-png.so")));
  EXPECT_TRUE(fs::exists(staged("dwellkit-pixels.so")));
}

}  // namespace
}  // namespace dwellkit::testing

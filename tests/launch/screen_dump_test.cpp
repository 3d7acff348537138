// The numbered screen files of a headless run: names that sort, a directory that is never
// silently mixed with an earlier run's screens, and files that are never written through a link.
#include "presenters/headless/screen_dump.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "shell/shell_support.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

headless::Snapshot text_screen(const char* text) {
  headless::Snapshot snapshot;
  for (std::size_t i = 0; text[i] != '\0'; ++i) {
    snapshot.cells[i].code = static_cast<std::uint8_t>(text[i]);
  }
  return snapshot;
}

TEST(ScreenDump, NamesSortInScreenOrderPastScreen999) {
  std::vector<std::string> names;
  for (std::size_t number : {1, 9, 10, 999, 1000, 12345}) {
    names.push_back(headless::numbered_name(number, "txt"));
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.front(), "000001.txt");
  EXPECT_EQ(headless::numbered_name(1000000, "png"), "1000000.png");
}

TEST(ScreenDump, RefusesEarlierScreensUnlessTheyMayBeRemoved) {
  TempDir dir;
  std::ofstream(dir / "000001.txt") << "an earlier run";
  std::ofstream(dir / "000002.png") << "an earlier picture";
  // The user's own: other names, the dump's names on what a dump never writes, and a numbered
  // name past the gap where the earlier run ended.
  const std::set<std::string> users = {"notes.txt",  "2024.txt",   "1.png",     "000003.txt",
                                       "000004.png", "202412.txt", "000005.txt"};
  for (const char* name : {"notes.txt", "2024.txt", "1.png", "202412.txt", "000005.txt"}) {
    std::ofstream(dir / name) << "the user's own";
  }
  fs::create_directory(dir / "000003.txt");
  fs::create_symlink(dir / "notes.txt", dir / "000004.png");
  std::set<std::string> before = users;
  before.insert({"000001.txt", "000002.png"});
  const auto refused = headless::ScreenDump::open(dir.path(), false, 0);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("--dump-overwrite"), std::string::npos)
      << refused.error().message;
  EXPECT_EQ(names_in(dir.path()), before);

  auto dump = headless::ScreenDump::open(dir.path(), true, 0);
  ASSERT_TRUE(dump) << dump.error().message;
  EXPECT_EQ(names_in(dir.path()), users);
  dump->write(text_screen("ONE"));
  EXPECT_TRUE(dump->failure().empty()) << dump->failure();
  EXPECT_EQ(read_file(dir / "000001.txt").substr(0, 3), "ONE");

  // Numbered files of the user's with no earlier run to go with them hold nothing up.
  TempDir users_only;
  std::ofstream(users_only / "202412.txt") << "December's readings";
  const auto beside_users = headless::ScreenDump::open(users_only.path(), false, 0);
  EXPECT_TRUE(beside_users) << beside_users.error().message;

  // A run continued by the next process of a hand-over numbers on.
  auto continued = headless::ScreenDump::open(dir.path(), false, dump->written());
  ASSERT_TRUE(continued) << continued.error().message;
  continued->write(text_screen("TWO"));
  EXPECT_EQ(read_file(dir / "000002.txt").substr(0, 3), "TWO");
}

TEST(ScreenDump, NeverWritesThroughALinkAndSaysWhichScreenFailed) {
  TempDir dir;
  auto dump = headless::ScreenDump::open(dir / "screens", false, 0);
  ASSERT_TRUE(dump) << dump.error().message;
  std::ofstream(dir / "target") << "precious";
  fs::create_symlink(dir / "target", dir / "screens" / "000001.txt");
  dump->write(text_screen("ONE"));
  dump->write(text_screen("TWO"));
  EXPECT_EQ(read_file(dir / "target"), "precious");
  EXPECT_NE(dump->failure().find("000001.txt"), std::string::npos) << dump->failure();
  EXPECT_EQ(read_file(dir / "screens" / "000002.txt").substr(0, 3), "TWO");
}

TEST(ScreenDump, APictureNeverReplacesAFileAndAFullDiskLeavesNothingBehind) {
  TempDir dir;
  headless::Snapshot picture = text_screen("PICTURE");
  picture.graphics_on = true;
  std::ofstream(dir / "000001.png") << "kept";
  const auto refused = headless::write_picture_dump(dir.path(), 1, picture);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("000001.png"), std::string::npos)
      << refused.error().message;
  EXPECT_EQ(read_file(dir / "000001.png"), "kept");

  // A file size limit fails the write as a full disk does, without needing one.
  auto dump = headless::ScreenDump::open(dir / "screens", false, 0);
  ASSERT_TRUE(dump) << dump.error().message;
  struct sigaction ignore_xfsz {};
  ignore_xfsz.sa_handler = SIG_IGN;
  struct sigaction previous_xfsz {};
  sigaction(SIGXFSZ, &ignore_xfsz, &previous_xfsz);
  rlimit previous_limit{};
  getrlimit(RLIMIT_FSIZE, &previous_limit);
  rlimit small = previous_limit;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  dump->write(text_screen("A SCREEN LONGER THAN SIXTEEN BYTES"));
  setrlimit(RLIMIT_FSIZE, &previous_limit);
  sigaction(SIGXFSZ, &previous_xfsz, nullptr);
  EXPECT_NE(dump->failure().find("000001.txt"), std::string::npos) << dump->failure();
  EXPECT_TRUE(names_in(dir / "screens").empty());
}

}  // namespace
}  // namespace dwellkit::testing

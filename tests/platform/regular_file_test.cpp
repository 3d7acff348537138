// Data files are read only when they are regular files: a FIFO would block the program for ever,
// a device might never end. Either counts as missing. A regular file mapped gives its bytes, an
// empty one none.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cga_driver.h"
#include "platform/data_file.h"
#include "support/files.h"

namespace dwellkit::platform {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileOpensAndADriverIsReadOnlyFromOne) {
  const testing::TempDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  // The staged driver, under names that reach it directly and through a symlink.
  const fs::path driver = fs::current_path() / std::string(kCgaDriverFileName);
  ASSERT_TRUE(fs::exists(driver));
  fs::create_symlink(driver, scratch / "linked.bgi");
  ASSERT_EQ(mkfifo((scratch / "fifo.bgi").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", scratch / "zero.bgi");
  fs::create_directory(scratch / "directory.bgi");

  struct Case {
    fs::path path;
    bool opens;
  };
  for (const Case& c :
       {Case{driver, true}, Case{scratch / "linked.bgi", true}, Case{scratch / "fifo.bgi", false},
        Case{scratch / "zero.bgi", false}, Case{scratch / "directory.bgi", false},
        Case{scratch / "absent.bgi", false}}) {
    SCOPED_TRACE(c.path.string());
    errno = 0;
    const int descriptor = open_regular_file(c.path.c_str());
    EXPECT_EQ(descriptor >= 0, c.opens);
    if (descriptor >= 0) close(descriptor);
    if (!c.opens) {
      EXPECT_EQ(errno, ENOENT);
    }
    EXPECT_EQ(read_cga_driver(c.path.c_str()).has_value(), c.opens);
    const MappedFile mapped(c.path.c_str());
    EXPECT_EQ(mapped.is_open(), c.opens);
    if (c.opens) {
      EXPECT_EQ(mapped.bytes(), read_whole_file(c.path));
    }
  }
  std::ofstream(scratch / "empty.bgi").close();
  const MappedFile empty((scratch / "empty.bgi").c_str());
  EXPECT_TRUE(empty.is_open());
  EXPECT_TRUE(empty.bytes().empty());
}

}  // namespace
}  // namespace dwellkit::platform

// How the stand-in reads its command and fits outside text into its 39-column lines.
#include "printing/command_text.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace dwellkit::printing {
namespace {

struct CommandCase {
  std::vector<std::string_view> arguments;
  std::optional<std::string> file;  // none: not a copy to the printer, or no "/c"
};

TEST(StandInCommand, OnlyCopyToPrnAfterSlashCNamesAFile) {
  // clang-format off
  const std::vector<CommandCase> cases{
      {{"/c", "copy elclist.prn prn"},           "elclist.prn"},
      {{"/C", "COPY", "ELCLIST.PRN", "PRN:"},    "ELCLIST.PRN"},
      {{"/c", "\tcopy  a.prn\t prn "},           "a.prn"},
      {{"/c", "copy a.prn lpt1"},                std::nullopt},
      {{"/c", "copy a.prn"},                     std::nullopt},
      {{"/c", "copy a.prn prn extra"},           std::nullopt},
      {{"/c", "del a.prn prn"},                  std::nullopt},
      {{"/k", "copy a.prn prn"},                 std::nullopt},
      {{},                                       std::nullopt},
  };
  // clang-format on
  for (const CommandCase& c : cases) {
    const std::optional<std::string> command = command_of(c.arguments);
    const std::optional<std::string> file = command ? copied_file(*command) : std::nullopt;
    EXPECT_EQ(file, c.file) << (command ? *command : "(no /c)");
  }
}

TEST(StandInCommand, OnlyNamesOfThisDirectoryArePlain) {
  for (const char* name :
       {"a.prn", "ELCLIST.PRN", "a..b", "...", "", ".", "..", "../a", "sub/a", "c:a", "a\\b"}) {
    const std::string_view shown = name;
    const bool expected = shown == "a.prn" || shown == "ELCLIST.PRN";
    EXPECT_EQ(plain_file_name(name), expected) << '"' << name << '"';
  }
}

TEST(StandInText, OutsideTextIsMadePrintableAndCutToTheLine) {
  EXPECT_EQ(printable("a\x1b[2Jb\xcd"), "a?[2Jb?");
  EXPECT_EQ(printable(std::string(40, 'x')), std::string(36, 'x') + "...");
  const std::string line = line_with("File not found: ", std::string(60, 'n'), "!");
  EXPECT_EQ(line.size(), kLineWidth + 1);
  EXPECT_EQ(line.substr(line.size() - 5), "...!\n");
}

}  // namespace
}  // namespace dwellkit::printing

// How the stand-in reads its command and fits outside text into its 39-column lines.
#include "printing/command_text.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "printing/stand_in.h"

namespace dwellkit::printing {
namespace {

struct CommandCase {
  std::vector<std::string_view> arguments;
  std::optional<std::string> file;  // none: not a copy to the printer, or no "/c"
};

// The cases show that "/c" and the words "copy" and "prn" match in any letter case, "prn" may end
// in a colon, and blanks or tabs around words are skipped, while the file name keeps its case; any
// other target, a missing or extra word, another command, or another switch gives no file.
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
    // copied_file is asked only when command_of found a command after "/c"; with none, the
    // expected file is empty as well.
    const std::optional<std::string> file = command ? copied_file(*command) : std::nullopt;
    EXPECT_EQ(file, c.file) << (command ? *command : "(no /c)");
  }
}

TEST(StandInCommand, OnlyNamesOfThisDirectoryArePlain) {
  for (const char* name :
       {"a.prn", "ELCLIST.PRN", "a..b", "...", "", ".", "..", "../a", "sub/a", "c:a", "a\\b"}) {
    const std::string_view shown = name;
    // Only the two ordinary names count as plain; empty names, dot names, parent or sub paths, a
    // drive colon, a backslash and even a doubled dot inside a name are rejected.
    const bool expected = shown == "a.prn" || shown == "ELCLIST.PRN";
    EXPECT_EQ(plain_file_name(name), expected) << '"' << name << '"';
  }
}

TEST(StandInText, OutsideTextIsMadePrintableAndCutToTheLine) {
  EXPECT_EQ(printable("a\x1b[2Jb\xcd"), "a?[2Jb?");
  // Forty characters do not fit, so printable keeps 36 and adds "...", 39 characters in all.
  EXPECT_EQ(printable(std::string(40, 'x')), std::string(36, 'x') + "...");
  // line_with keeps the prefix and the suffix whole and shortens the middle with "...", so the
  // line is kLineWidth wide plus its newline.
  const std::string line = line_with("File not found: ", std::string(60, 'n'), "!");
  EXPECT_EQ(line.size(), kLineWidth + 1);
  EXPECT_EQ(line.substr(line.size() - 5), "...!\n");
}

// A null says field means only the cause is checked, not the message.
struct ServiceCase {
  const char* server;
  bool installed;
  NoPrinter why;
  const char* says;
};

// When nothing answers, the message names the cause: no scheduler on this machine, one that is
// not running, or a server elsewhere that cannot be reached.
TEST(StandInText, NoServiceNamesItsCause) {
  // clang-format off
  const auto cases = std::to_array<ServiceCase>({
      {"/run/cups/cups.sock", false, NoPrinter::NotInstalled,
       "No printing service: CUPS is not\ninstalled. Nothing was printed.\n"},
      {"/run/cups/cups.sock", true,  NoPrinter::NotRunning,
       "The printing service (CUPS) is not\nrunning. Nothing was printed.\n"},
      {"localhost:631",       true,  NoPrinter::NotRunning,  nullptr},
      {"127.0.0.1",           false, NoPrinter::NotInstalled, nullptr},
      {"[::1]:631",           true,  NoPrinter::NotRunning,  nullptr},
      {"printhost:631",       true,  NoPrinter::Unreachable,
       "Print server printhost:631 is\nnot reachable. Nothing was printed.\n"},
      {"cups.example.org",    false, NoPrinter::Unreachable,
       "Print server cups.example.org is\nnot reachable. Nothing was printed.\n"},
  });
  // clang-format on
  for (const ServiceCase& c : cases) {
    EXPECT_EQ(no_service(c.server, c.installed), c.why) << c.server;
    if (c.says != nullptr) {
      EXPECT_EQ(not_printed_message(c.why, c.server), c.says) << c.server;
    }
  }
  // A 60-character server name is cut so the first line is still exactly kLineWidth wide.
  const std::string far = not_printed_message(NoPrinter::Unreachable, std::string(60, 'h'));
  EXPECT_EQ(far.substr(0, far.find('\n')).size(), kLineWidth);
}

}  // namespace
}  // namespace dwellkit::printing

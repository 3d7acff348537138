// The command line as getopt_long reads it: options and the letter in any order, values after
// '=' or as the next argument, and the mistakes that end in a usage message.
#include "launch/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dwellkit {
namespace {

// Puts "dwellkit" in front as the program name. On a refusal it records the failure and still
// returns default Options, so the caller's own checks run on those defaults.
Options parsed(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "dwellkit");
  const ParsedOptions result = parse_options(arguments);
  EXPECT_TRUE(result.options) << result.error;
  return result.options.value_or(Options{});
}

// The opposite of parsed: it expects a refusal and returns the error text, which the callers
// search for the expected message.
std::string refused(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "dwellkit");
  const ParsedOptions result = parse_options(arguments);
  EXPECT_FALSE(result.options);
  return result.error;
}

TEST(Options, ReadsEveryOptionInBothForms) {
  // With no arguments nothing is set, yet presenter_kind() still answers Terminal.
  const Options none = parsed({});
  EXPECT_FALSE(none.presenter);
  EXPECT_FALSE(none.graphics);
  EXPECT_FALSE(none.preset);
  EXPECT_EQ(none.presenter_kind(), PresenterKind::Terminal);

  EXPECT_EQ(parsed({"--graphics", "sixel"}).graphics, GraphicsProtocol::Sixel);
  EXPECT_EQ(parsed({"--graphics=kitty"}).graphics, GraphicsProtocol::Kitty);
  EXPECT_EQ(parsed({"--window"}).presenter, PresenterKind::Window);
  EXPECT_TRUE(parsed({"-h"}).show_help);
  EXPECT_TRUE(parsed({"--help"}).show_help);
  EXPECT_TRUE(parsed({"-V"}).show_version);
  EXPECT_TRUE(parsed({"--version"}).show_version);

  // The letter comes first and --keys takes its value as the next argument; both are still read.
  const Options headless =
      parsed({"E", "--headless", "--keys", "ab<F1>", "--dump=out", "--dump-overwrite"});
  EXPECT_EQ(headless.presenter, PresenterKind::Headless);
  EXPECT_EQ(headless.keys, "ab<F1>");
  EXPECT_EQ(headless.dump_dir, "out");
  EXPECT_TRUE(headless.dump_overwrite);
  EXPECT_EQ(headless.preset, 'E');
  // Without the option, interpreter_limit() gives kDefaultInterpreterLimit_s; with --linear and 5
  // it gives 5.
  EXPECT_EQ(headless.interpreter_limit(), kDefaultInterpreterLimit_s);
  EXPECT_EQ(parsed({"--linear", "--interpreter-limit", "5"}).interpreter_limit(), 5);

  const Options pdf = parsed({"--pdf", "guide.pdf", "F"});
  EXPECT_EQ(pdf.pdf, "guide.pdf");
  EXPECT_EQ(pdf.preset, 'F');
  EXPECT_EQ(parsed({"--pdf=all.pdf"}).pdf, "all.pdf");
  // With no letter argument, preset stays empty.
  EXPECT_FALSE(parsed({"--pdf=all.pdf"}).preset);
}

TEST(Options, TheLetterIsTheFirstCharacterOfTheFirstArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<char> preset;
  };
  // Only the first character counts: "Electric" gives 'E' and the later "F" is ignored. An empty
  // argument gives '\0' rather than no letter.
  const std::vector<Case> cases = {
      {{"e"}, 'e'},
      {{"Electric", "F"}, 'E'},
      {{"--window", "d"}, 'd'},
      {{""}, '\0'},
      // After "--" a dash is a letter like any other.
      {{"--", "-h"}, '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(parsed(c.arguments).preset, c.preset);
  }
  // The "-h" after "--" sets the letter and does not ask for help.
  EXPECT_FALSE(parsed({"--", "-h"}).show_help);
}

TEST(Options, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // "--ke" is taken as a shortening of --keys. A 100000-digit page is echoed as its first 60
  // digits and "...".
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--graphics"}, "option --graphics needs a value"},
      {{"--ke"}, "option --keys needs a value"},
      {{"--window=1"}, "option --window takes no value"},
      {{"-hx"}, "unknown option -x"},
      {{"--graphics=ascii"}, "unknown graphics mode 'ascii'"},
      {{"--keys=x"}, "--keys and --dump go with --headless"},
      {{"--window", "--dump=d"}, "--keys and --dump go with --headless"},
      {{"--headless", "--dump="}, "--dump needs a directory"},
      {{"--headless", "--interpreter-limit=0"}, "--interpreter-limit needs a number of seconds"},
      {{"--linear", "--interpreter-limit=99999999999"}, "from 1 to 86400, not '99999999999'"},
      {{"--interpreter-limit=5"}, "--interpreter-limit goes with --headless or --linear"},
      {{"--pdf="}, "--pdf needs the name of the file to write"},
      {{"--pdf"}, "option --pdf needs a value"},
      // A value is repeated as text that cannot act on the terminal, and only its start.
      {{"--graphics=\x1b[2J\xe2\x80\xae"}, "unknown graphics mode '\\x1b[2J\\u202e'"},
      {{"--page=" + std::string(100000, '9')}, "not '" + std::string(60, '9') + "...'"},
      {{"--\x1b]0;title\x07"}, "unknown option --\\x1b]0;title\\x07"},
      {{"--tasks",
        "\x9b"
        "31m"},
       "unexpected argument '\\x9b31m'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    // refused runs a second time only to print the whole message when the search fails.
    EXPECT_NE(refused(c.arguments).find(c.error), std::string::npos) << refused(c.arguments);
  }
}

}  // namespace
}  // namespace dwellkit

// The commands as a user runs them from a shell, through pipes: --find and --page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/handover_variables.h"
#include "program/catalogue.h"
#include "program/guide/model.h"
#include "search/index_format.h"
#include "search/page_opening.h"
#include "search/place_texts.h"
#include "support/commands.h"
#include "support/files.h"

namespace dwellkit {
namespace {

using testing::CommandResult;
using testing::run_command;

const std::string kDwellkit = std::string(DWELLKIT_RUN_DIR) + "/dwellkit";

TEST(FindCommand, PrintsTheBestPlaceFirstWithTheCommandThatOpensIt) {
  const CommandResult quoted = run_command({kDwellkit, "--find", "breaker keeps tripping"});
  EXPECT_EQ(quoted.status, 0) << quoted.errors;
  EXPECT_TRUE(quoted.output.find("\n\n1. D  electrical repair, page 1\n") != std::string::npos)
      << quoted.output;
  EXPECT_NE(quoted.output.find("   open: dwellkit --page=1 D\n"), std::string::npos);
  EXPECT_EQ(quoted.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(quoted.errors, "");
  // Words after the first are more words, as a user types them without quotes.
  const CommandResult unquoted = run_command({kDwellkit, "--find", "breaker", "keeps", "tripping"});
  EXPECT_EQ(unquoted.output, quoted.output);
  const CommandResult joined = run_command({kDwellkit, "--find=no heat"});
  EXPECT_NE(joined.output.find("1. F  heater/furnace repair, page 1\n"), std::string::npos)
      << joined.output;
  // A misspelt word is read as the guides' word it is nearest to, and the user told so.
  const CommandResult misspelt = run_command({kDwellkit, "--find", "furnase", "not", "working"});
  EXPECT_TRUE(misspelt.output.starts_with("showing results for \"furnace not working\"\n"))
      << misspelt.output;
  // --all (or -v) shows each trouble whole; with --linear the place opens for --linear.
  const CommandResult every = run_command({kDwellkit, "--find", "--all", "breaker", "tripping"});
  EXPECT_NE(every.output.find("        remedy: "), std::string::npos) << every.output;
  EXPECT_EQ(run_command({kDwellkit, "-v", "--find", "breaker tripping"}).output, every.output);
  EXPECT_EQ(quoted.output.find("        remedy: "), std::string::npos) << quoted.output;
  const CommandResult linear = run_command({kDwellkit, "--linear", "--find", "breaker tripping"});
  EXPECT_NE(linear.output.find("open: dwellkit --page=1 --linear D"), std::string::npos)
      << linear.output;
  // Places that hold the words that meet in a line of a guide are found; the words no guide has
  // are named.
  const CommandResult partly = run_command({kDwellkit, "--find", "breaker trips zebra"});
  EXPECT_EQ(partly.status, 0);
  EXPECT_NE(partly.output.find("breaker"), std::string::npos);
  EXPECT_EQ(partly.errors, "dwellkit: no guide mentions \"zebra\"\n");
  // A word held only within a phrase of the query ("tumble dryer") is mentioned.
  const CommandResult phrase = run_command({kDwellkit, "--find", "tumble dryer won't heat zebra"});
  EXPECT_EQ(phrase.status, 0);
  EXPECT_EQ(phrase.errors, "dwellkit: no guide mentions \"zebra\"\n");
}

struct Outcome {
  std::vector<std::string> arguments;
  int status;
  std::string_view err_holds;
};

TEST(FindCommand, SaysWhenNothingMatchesAndRefusesMissingWords) {
  const std::vector<Outcome> outcomes = {
      {{"--find", "xyzzy plugh"}, 1, "nothing in the guides matches \"xyzzy plugh\""},
      {{"--find", "the"}, 1, "Try fewer words"},
      // A word no guide has, and one that meets no other in a guide: nothing, said first.
      {{"--find", "breaker zebra"}, 1, "matches \"breaker zebra\".\nNo guide mentions \"zebra\"."},
      // Words that only turn the meaning of others find nothing on their own.
      {{"--find", "no"}, 1, "nothing in the guides matches \"no\""},
      {{"--find", "not won't"}, 1, "nothing in the guides matches \"not won't\""},
      {{"--find", "  "}, 2, "--find needs words"},
      {{"--find"}, 2, "--find"},
  };
  for (const Outcome& outcome : outcomes) {
    std::vector<std::string> argv = {kDwellkit};
    argv.insert(argv.end(), outcome.arguments.begin(), outcome.arguments.end());
    const CommandResult run = run_command(argv);
    EXPECT_EQ(run.status, outcome.status) << outcome.arguments.front();
    EXPECT_EQ(run.output, "") << outcome.arguments.front();
    EXPECT_NE(run.errors.find(outcome.err_holds), std::string::npos) << run.errors;
  }
}

TEST(FindCommand, EchoesNoControlCharacterAndCutsALongWord) {
  const std::string long_word(60, 'q');
  const CommandResult run = run_command({kDwellkit, "--find",
                                         "\x1b[2J\x1b]0;owned\x07zebra\xc2\x9b"
                                         "31m " +
                                             long_word});
  EXPECT_EQ(run.status, 1);
  for (char control : std::string_view("\x1b\x07")) {
    EXPECT_EQ(run.errors.find(control), std::string::npos) << run.errors;
  }
  EXPECT_EQ(run.errors.find("\xc2\x9b"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(" " + std::string(40, 'q') + "...\""), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find(std::string(41, 'q')), std::string::npos) << run.errors;
}

TEST(FindCommand, ReadsAtMostSixtyFourWordsAndSaysSo) {
  // As many words as a pasted document holds, each an argument as the shell splits them.
  std::vector<std::string> argv = {kDwellkit, "--find", "breaker", "trips"};
  argv.resize(argv.size() + 80000, "tripping");
  const CommandResult run = run_command(argv);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("1. D  electrical repair"), std::string::npos)
      << run.output.substr(0, 200);
  EXPECT_NE(run.errors.find("only the first 64 words of the query are read"), std::string::npos)
      << run.errors.substr(0, 200);
}

TEST(FindCommand, FailsWithAMessageWhenItsOutputCannotBeWritten) {
  const CommandResult run =
      run_command({"sh", "-c", "\"$0\" --find no heat >/dev/full", kDwellkit});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("dwellkit: cannot write the places found: No space left on device"),
            std::string::npos)
      << run.errors;
}

// The places' text beside the index, missing, cut short or damaged within: --find names it and
// fails as it does for a damaged index, never printing places without their text.
TEST(FindCommand, AMissingOrDamagedPlacesFileFailsAsADamagedIndexDoes) {
  const testing::TempDir program;
  for (const std::string name : {"dwellkit", "dwellkit-find.so", search::kIndexFileName}) {
    std::filesystem::copy_file(std::filesystem::path(DWELLKIT_RUN_DIR) / name, program / name);
  }
  const std::string dwellkit = (program / "dwellkit").string();
  const std::filesystem::path places = program / search::kPlaceTextsFileName;
  const std::filesystem::path index = program / search::kIndexFileName;
  const std::string whole =
      testing::read_file(std::string(DWELLKIT_RUN_DIR) + "/" + search::kPlaceTextsFileName);
  ASSERT_FALSE(whole.empty());

  std::ofstream(places, std::ios::binary) << whole;
  const CommandResult working = run_command({dwellkit, "--find", "no heat"});
  ASSERT_EQ(working.status, 0) << working.errors;
  std::ofstream(index, std::ios::binary) << "not an index\n";
  const CommandResult no_index = run_command({dwellkit, "--find", "no heat"});
  ASSERT_NE(no_index.status, 0);
  std::filesystem::copy_file(std::filesystem::path(DWELLKIT_RUN_DIR) / search::kIndexFileName,
                             index, std::filesystem::copy_options::overwrite_existing);

  std::string misnamed = whole;
  for (std::size_t at = misnamed.find("\ntitle\t"); at != std::string::npos;
       at = misnamed.find("\ntitle\t", at + 1)) {
    misnamed.replace(at + 1, 5, "titel");
  }
  const std::vector<std::pair<std::string, std::optional<std::string>>> damaged = {
      {"missing", std::nullopt},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"a kind of line no place has", misnamed},
  };
  for (const auto& [name, bytes] : damaged) {
    std::filesystem::remove(places);
    if (bytes) std::ofstream(places, std::ios::binary) << *bytes;
    const CommandResult run = run_command({dwellkit, "--find", "no heat"});
    EXPECT_EQ(run.status, no_index.status) << name << ": " << run.errors;
    EXPECT_EQ(run.output, "") << name;
    EXPECT_NE(run.errors.find(search::kPlaceTextsFileName), std::string::npos)
        << name << ": " << run.errors;
  }
}

TEST(FindCommand, ALeftoverPageOfAHandOverIsNoneOfItsBusiness) {
  const CommandResult run = run_command({kDwellkit, "--find", "no heat"},
                                        {.environment = testing::environment_with(
                                             {}, {std::string(platform::kPageVariable) + "=3"})});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("\n1. F  heater/furnace repair, page 1\n"), std::string::npos)
      << run.output;
}

// The last screen a headless run dumped.
std::string last_screen(const std::vector<std::string>& arguments, const std::string& name) {
  const testing::TempDir scratch;
  const std::filesystem::path directory = scratch / name;
  std::vector<std::string> argv = {kDwellkit, "--headless", "--dump=" + directory.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult run = run_command(argv);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::string last;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".txt" && entry.path().string() > last) last = entry.path();
  }
  return testing::read_file(last);
}

TEST(PageOption, EveryGuidesLastPageIsWhatPagingThereShows) {
  // Every topic with a guide, the companion's too: those are opened across the hand-over, after
  // the insert-disk prompt's key.
  int guides = 0;
  for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
    const char letter = guide.letter;
    const int pages = guide.page_count;
    ++guides;
    const bool companion = guide.home == program::TopicHome::Companion;
    const std::string opened = last_screen(
        {"--page=" + std::to_string(pages), "--keys=", std::string(1, letter)}, "page-opened");
    const std::string paged =
        last_screen({"--keys=" + std::string(companion ? "<Enter>" : "") +
                         std::string(static_cast<std::size_t>(pages - 1), 'C'),
                     std::string(1, letter)},
                    "page-paged");
    EXPECT_FALSE(opened.empty()) << letter;
    EXPECT_EQ(opened, paged) << letter;
  }
  EXPECT_GE(guides, 9);
}

TEST(PageOption, RefusesAPageOutsideTheGuide) {
  const std::vector<Outcome> outcomes = {
      {{"--page=5", "D"}, 2, "the electrical repair guide (D) has pages 1 to 4"},
      {{"--page=0", "F"}, 2, "has pages 1 to"},
      {{"--page=2"}, 2, "--page needs the letter of a guide"},
      {{"--page=x", "D"}, 2, "--page"},
  };
  for (const Outcome& outcome : outcomes) {
    std::vector<std::string> argv = {kDwellkit, "--headless", "--keys="};
    argv.insert(argv.end(), outcome.arguments.begin(), outcome.arguments.end());
    const CommandResult run = run_command(argv);
    EXPECT_EQ(run.status, outcome.status) << outcome.arguments.front();
    EXPECT_NE(run.errors.find(outcome.err_holds), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace dwellkit

// The three commands as a user runs them from a shell, through pipes: --find, --page, --linear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/handover_variables.h"
#include "program/catalogue.h"
#include "program/guide/model.h"
#include "search/page_opening.h"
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

// Where each text appears after the one before it; npos when it is missing or out of order.
std::vector<std::size_t> positions_in_order(const std::string& out,
                                            const std::vector<std::string_view>& texts) {
  std::vector<std::size_t> positions;
  std::size_t from = 0;
  for (std::string_view text : texts) {
    const std::size_t at = out.find(text, from);
    positions.push_back(at);
    if (at != std::string::npos) from = at + text.size();
  }
  return positions;
}

std::size_t count_of(const std::string& out, std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
    ++count;
  }
  return count;
}

// What was read, screen by screen: an empty line ends each.
std::vector<std::vector<std::string>> screens_of(const std::string& out) {
  std::vector<std::vector<std::string>> screens(1);
  std::size_t from = 0;
  while (from < out.size()) {
    std::size_t end = out.find('\n', from);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(from, end - from);
    if (line.empty()) {
      if (!screens.back().empty()) screens.emplace_back();
    } else {
      screens.back().push_back(line);
    }
    from = end + 1;
  }
  if (screens.back().empty()) screens.pop_back();
  return screens;
}

void expect_in_order(const std::string& out, const std::vector<std::string_view>& texts) {
  const std::vector<std::size_t> positions = positions_in_order(out, texts);
  for (std::size_t at = 0; at < texts.size(); ++at) {
    EXPECT_NE(positions[at], std::string::npos) << texts[at] << "\n" << out;
  }
}

TEST(LinearPresenter, ReadsAGuideItsPicturesTheMenuAndTheQuitQuestionFromAPipe) {
  // Each key on a line of its own, as a line-buffered reader sends them; <Up> means nothing on a
  // page and is answered. Four pages, the mini-menu, the schematic, the receptacle schematic, the
  // main menu and the quit question.
  const CommandResult run =
      run_command({kDwellkit, "--linear", "D"}, {.input = "c\n<Up>\nc\nc\nc\nv\nv\nr\nq\ny\n"});
  EXPECT_EQ(run.status, 1) << run.errors;
  expect_in_order(
      run.output,
      {
          "Trouble 1: No power\nCause 1: No power from utility\nRemedy 1: Call utility company\n",
          "Electricl repair guide, page 1 of 4. Keys: C: continue, B: back.",
          "Trouble 4: Excessively warm switch, receptacle, breaker or wire.\nCause 1: Overloaded",
          "Up: not a key here.\nElectricl repair guide, page 2 of 4.",
          "Trouble 6: Circuit breaker will not reset.",
          "R: return to main menu\nE: repeat electrical repair\nV: view electrical schematic",
          "Electricl repair guide, menu. Keys: R, E, V, Q.",
          "Picture: The house's electrical service.\nPower comes in",
          "SERVICE DROP\nWEATHERHEAD\n",  // its labels, one a line, top to bottom
          "GROUND ROD\nR: return to electrical menu\nV: view recepticle schematic\n",
          "picture 1 of 2. Keys: R, V.",
          "R: return to main\nE: electrical maintenance menu\n",
          "A: air conditioning maintenance\n",
          "Are you sure you want to exit program ?\nY: YES / N: NO\nQuit. Keys: Y",
      });
  // Each picture's key lines are read once, from its captions only.
  EXPECT_EQ(count_of(run.output, "R: return to electrical menu"), 1u);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  // No box drawing (U+2500-U+259F: E2 94 80 to E2 96 9F in UTF-8), no trailing blanks.
  EXPECT_EQ(run.output.find("\xE2\x94"), std::string::npos);
  EXPECT_EQ(run.output.find("\xE2\x95"), std::string::npos);
  EXPECT_EQ(run.output.find("\xE2\x96"), std::string::npos);
  EXPECT_EQ(run.output.find(" \n"), std::string::npos);
  EXPECT_EQ(run.errors, "");
}

TEST(LinearPresenter, ASessionReadsEveryScreenOnceInOrderEachEndingInWhereAndWhichKeys) {
  // The two title pauses ended by a key each, any key on the disclaimer, heating maintenance
  // forward and back to its menu, its thermostat picture, heating repair to its menu, the
  // companion's plumbing repair forward and back and through to its menu, back to the main menu,
  // and quit.
  using program::SectionId;
  const auto through = [](SectionId section) {
    std::string keys;
    for (std::size_t page = 0; page < program::section_of(section).pages.size(); ++page)
      keys += "c\n";
    return keys;
  };
  const std::string keys = "x\nx\nm\nE\nc\nb\n" + through(SectionId::HeatingMaintenance) +
                           "t\nr\nr\nF\n" + through(SectionId::HeatingRepair) + "r\nH\nx\nc\nb\n" +
                           through(SectionId::PlumbingRepair) + "r\nq\ny\n";
  const std::string heating_pages =
      std::to_string(program::section_of(SectionId::HeatingMaintenance).pages.size());
  const std::string last_heating_page =
      "Heating maintenance, page " + heating_pages + " of " + heating_pages + ".";
  const std::string plumbing_pages =
      std::to_string(program::section_of(SectionId::PlumbingRepair).pages.size());
  const std::string plumbing_page_one = "Plumbing repair guide, page 1 of " + plumbing_pages + ".";
  const std::string plumbing_page_two = "Plumbing repair guide, page 2 of " + plumbing_pages + ".";
  const CommandResult run = run_command({kDwellkit, "--linear"}, {.input = keys});
  EXPECT_EQ(run.status, 1) << run.errors;
  expect_in_order(
      run.output,
      {
          "Dwellkit. A pause: any key goes on.",
          "Picture: A house.",
          "Dwellkit. A pause: any key goes on.",
          "Use this program at your own risk",
          "Dwellkit. Keys: H: help, any other key: main menu.",
          "A: air conditioning maintenance\nB: air conditioning repair\n",
          "Main menu. Keys: A to L, T or Q.",
          "1. Change filter(s)\n",
          "Heating maintenance, page 1 of ",
          "Heating maintenance, page 2 of ",
          "Heating maintenance, page 1 of ",
          ", continued\n",  // a continued page says its heading again
          last_heating_page,
          "Heating maintenance, menu. Keys: R, T, V, Q, P, H.",
          "Picture: A thermostat, face and inside.\nAt the left,",
          "TERMINALS\nR: return to heater maintenance menu\n",
          "Heating maintenance, menu.",
          "Main menu.",
          "Trouble 1:",
          "Heater/furnace repair guide, page 1 of ",
          "Heater/furnace repair guide, menu.",
          "Main menu.",
          "Companion guide: press any key\nPlumbing repair, in the companion guide. Keys: any key.",
          "Trouble 1: Faucet drips from the spout or leaks at the handle.\nCause 1: Two-handle",
          plumbing_page_one,
          plumbing_page_two,
          plumbing_page_one,
          "Plumbing repair guide, page " + plumbing_pages + " of " + plumbing_pages + ".",
          "Plumbing repair guide, menu.",
          "Main menu.",
          "Are you sure you want to exit program ?",
      });
  const std::vector<std::vector<std::string>> screens = screens_of(run.output);
  ASSERT_GE(screens.size(), 40u);
  for (std::size_t at = 0; at < screens.size(); ++at) {
    const std::vector<std::string>& screen = screens[at];
    SCOPED_TRACE(::testing::Message() << "screen " << at << ": " << screen.front());
    // Where the reader is and what to press: the last line of every screen but the title's,
    // whose pause line follows it.
    const std::string& last = screen.back();
    const bool before_pause =
        at + 1 < screens.size() && screens[at + 1].front().ends_with("A pause: any key goes on.");
    if (!before_pause) {
      EXPECT_TRUE(last.find(". Keys: ") != std::string::npos ||
                  last.ends_with("A pause: any key goes on."))
          << last;
    }
    for (std::size_t line = 0; line < screen.size(); ++line) {
      const std::string& text = screen[line];
      EXPECT_NE(text.front(), ' ') << text;
      for (std::string_view decoration : {"\u221a", "==>", "=>", "***", "---", "(C)ontinue"}) {
        EXPECT_EQ(text.find(decoration), std::string::npos) << text;
      }
      // No line read twice within a screen.
      for (std::size_t other = line + 1; other < screen.size(); ++other) {
        EXPECT_NE(text, screen[other]);
      }
    }
    // Nothing here repeats a screen: each one is read once as it comes.
    if (at > 0) {
      EXPECT_NE(screen, screens[at - 1]);
    }
  }
}

TEST(LinearPresenter, EndOfInputEndsTheRunAndAnUnknownKeyNameIsSkippedWithANote) {
  const CommandResult run =
      run_command({kDwellkit, "--linear", "--page=2", "D"}, {.input = "<NoSuchKey>c"});
  EXPECT_EQ(run.status, 0);
  // Opened at page 2: page 1 was never read.
  EXPECT_EQ(run.output.find("Trouble 2: No power to a room"), std::string::npos);
  EXPECT_NE(run.output.find("Trouble 4: Excessively warm"), std::string::npos);
  EXPECT_NE(run.output.find("Trouble 5: dim or flickering"), std::string::npos);
  EXPECT_NE(run.errors.find("no key is named <NoSuchKey>"), std::string::npos);
}

}  // namespace
}  // namespace dwellkit

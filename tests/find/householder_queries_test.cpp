// Symptoms typed the way householders type them (plain words, misspellings, British words, vague
// complaints, and things no guide covers), each with the guide and page a person would want,
// searched in the index the build ships. The table was written before any of it was run (its
// pages since follow the troubles and procedures where rewritten guides moved them); the test
// prints every row's outcome and asserts the rates the search has to reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/find_command.h"
#include "search/index_file.h"
#include "support/commands.h"
#include "support/files.h"

namespace dwellkit::search {
namespace {

struct Query {
  std::string_view words;
  char letter;  // '\0': no guide covers it, and the answer is "nothing"
  int page;
};

// clang-format off
constexpr Query kQueries[] = {
    // Electrical.
    {"breaker keeps tripping",              'D', 1},
    {"no power in the house",               'D', 1},
    {"power out in one room",               'D', 1},
    {"outlet not working",                  'D', 1},
    {"socket dead",                         'D', 1},
    {"light flickers",                      'D', 3},
    {"lights dimming",                      'D', 3},
    {"light switch feels hot",              'D', 2},
    {"breaker wont reset",                  'D', 4},
    {"circut breaker wont reset",           'D', 4},
    {"breacker tripping",                   'D', 1},
    {"fuse box maintenance",                'C', 6},
    {"how to use a multimeter",             'T', 1},
    // Heating.
    {"no heat",                             'F', 1},
    {"house is cold",                       'F', 1},
    {"furnase not working",                 'F', 1},
    {"boiler not heating",                  'F', 2},
    {"pilot light keeps going out",         'F', 3},
    {"relight the pilot",                   'F', 3},
    {"furnace keeps turning on and off",    'F', 3},
    {"heater cycling on and off",           'F', 3},
    {"furnace making a loud noise",         'F', 4},
    {"furnace fan wont stop",               'F', 5},
    {"blower runs all the time",            'F', 5},
    {"smell gas near the furnace",          'F', 7},
    {"burning smell from heater",           'F', 7},
    {"change furnace filter",               'E', 1},
    {"oil the furnace motor",               'E', 4},
    // Air conditioning.
    {"aircon not cooling",                  'B', 2},
    {"ac blowing warm air",                 'B', 7},
    {"air conditioner wont turn on",        'B', 1},
    {"ac short cycling",                    'B', 4},
    {"air conditioner noisy",               'B', 7},
    {"ac iced up",                          'B', 6},
    {"clean air conditioner coils",         'A', 9},
    {"swamp cooler",                        'A', 13},
    // Plumbing.
    {"dripping tap",                        'H', 1},
    {"leaky faucet",                        'H', 1},
    {"leeking faucet handle",               'H', 1},
    {"single handle faucet drips",          'H', 2},
    {"water under kitchen sink",            'H', 2},
    {"toilet keeps running",                'H', 3},
    {"toilit running",                      'H', 3},
    {"weak flush",                          'H', 4},
    {"blocked loo",                         'H', 5},
    {"toilet overflowing",                  'H', 5},
    {"slow draining bath",                  'H', 6},
    {"plughole blocked",                    'H', 6},
    {"low water pressure in the shower",    'H', 8},
    {"banging pipes",                       'H', 9},
    {"frozen pipes",                        'H', 12},
    {"sewer smell",                         'H', 13},
    {"no hot water",                        'H', 14},
    {"flush the water heater",              'G', 3},
    // Appliances.
    {"fridge not cold",                     'J', 1},
    {"refridgerator not cooling",           'J', 1},
    {"freezer icing up",                    'J', 2},
    {"washing machine wont drain",          'J', 4},
    {"washing machine leaking",             'J', 5},
    {"tumble dryer not heating",            'J', 8},
    {"dishwaser not draining",              'J', 10},
    {"garbage disposal humming",            'J', 12},
    {"hob not heating",                     'J', 13},
    {"microwave sparking",                  'J', 15},
    {"smoke alarm chirping",                'I', 19},
    {"dryer vent cleaning",                 'I', 15},
    // Automobile.
    {"car wont start",                      'L', 3},
    {"car battery flat",                    'L', 1},
    {"engine overheating",                  'L', 4},
    {"flat tyre",                           'L', 5},
    {"squeaky brakes",                      'L', 7},
    {"squealing belt",                      'L', 8},
    {"check engine light",                  'L', 10},
    {"oil change",                          'K', 2},
    {"tyre pressure",                       'K', 4},
    {"ladder safety",                       'T', 16},
    // Nothing in the guides is about these.
    {"roof leaking",                        '\0', 0},
    {"termites in the wall",                '\0', 0},
    {"mold on the bathroom ceiling",        '\0', 0},
    {"cracked window pane",                 '\0', 0},
    {"squeaky floorboards",                 '\0', 0},
    {"wifi router not working",             '\0', 0},
    {"ants in the kitchen",                 '\0', 0},
    {"chimney fire",                        '\0', 0},
    {"garage door opener stuck",            '\0', 0},
    {"peeling paint on the walls",          '\0', 0},
};
// clang-format on

const Index& shipped_index() {
  static const Index index = [] {
    std::string error;
    std::optional<Index> read =
        read_index_file(std::string(DWELLKIT_RUN_DIR) + "/" + kIndexFileName, error);
    EXPECT_TRUE(read) << error;
    return read ? std::move(*read) : Index({});
  }();
  return index;
}

TEST(HouseholderQueries, FindTheRightPageAndSayNothingForWhatNoGuideCovers) {
  int covered = 0;
  int first = 0;
  int top_three = 0;
  std::vector<std::string> failures;
  for (const Query& query : kQueries) {
    const std::vector<Hit> hits = shipped_index().find(query.words, 5);
    std::string outcome;
    if (query.letter == '\0') {
      outcome = hits.empty() ? "nothing" : "FOUND SOMETHING";
      if (!hits.empty()) failures.emplace_back(query.words);
    } else {
      ++covered;
      int rank = 0;
      for (std::size_t at = 0; at < hits.size() && at < 3 && rank == 0; ++at) {
        const Record& record = shipped_index().record(hits[at].record);
        if (record.letter == query.letter && record.page == query.page)
          rank = static_cast<int>(at) + 1;
      }
      first += rank == 1 ? 1 : 0;
      top_three += rank >= 1 ? 1 : 0;
      outcome = rank == 0 ? "MISSED" : "rank " + std::to_string(rank);
      if (!hits.empty()) {
        const Record& best = shipped_index().record(hits.front().record);
        outcome += " (first: " + std::string(1, best.letter) + std::to_string(best.page) + ")";
      }
    }
    std::printf("%-40s %c%-3s %s\n", std::string(query.words).c_str(),
                query.letter == '\0' ? '-' : query.letter,
                query.letter == '\0' ? "" : std::to_string(query.page).c_str(), outcome.c_str());
  }
  std::printf("right page first: %d of %d (%.1f %%); in the top three: %d of %d (%.1f %%)\n", first,
              covered, 100.0 * first / covered, top_three, covered, 100.0 * top_three / covered);
  EXPECT_GE(covered, 50);
  EXPECT_GE(std::size(kQueries) - static_cast<std::size_t>(covered), 8u);
  EXPECT_GE(100 * first, 85 * covered);
  EXPECT_GE(100 * top_three, 95 * covered);
  EXPECT_TRUE(failures.empty()) << "found something for: " << ::testing::PrintToString(failures);
}

// What no guide covers is answered the same way from the command line: nothing, status 1.
TEST(HouseholderQueries, TheCommandAnswersNothingWithStatusOneForWhatNoGuideCovers) {
  const std::string dwellkit = std::string(DWELLKIT_RUN_DIR) + "/dwellkit";
  for (const Query& query : kQueries) {
    if (query.letter != '\0') continue;
    const testing::CommandResult run =
        testing::run_command({dwellkit, "--find", std::string(query.words)});
    EXPECT_EQ(run.status, kNothingFound) << query.words;
    EXPECT_EQ(run.output, "") << query.words;
    EXPECT_TRUE(run.errors.starts_with("dwellkit: nothing in the guides")) << run.errors;
  }
}

}  // namespace
}  // namespace dwellkit::search

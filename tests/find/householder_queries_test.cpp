// Symptoms typed the way householders type them (plain words, misspellings, British words, vague
// complaints, and things no guide covers), each with the pages a person would want, searched in
// the index the build ships. The tables live in queries/: the tuning half, which the search was
// tuned on, and the held-out half, written and committed before any tuning and run to measure
// it; and a second held-out table, whose figure is printed only. The test prints every row's
// outcome and asserts the rates each half has to reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "search/find_command.h"
#include "search/index_format.h"
#include "search/ranking.h"
#include "support/commands.h"
#include "support/shipped_index.h"

namespace dwellkit::search {
namespace {

struct Query {
  std::string words;
  std::vector<std::string> places;  // "H18": any of them is right; none: the answer is "nothing"
};

std::vector<Query> read_table(const std::string& name) {
  std::ifstream in(std::string(DWELLKIT_SOURCE_DIR) + "/tests/find/queries/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<Query> queries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    Query query{line.substr(0, tab), {}};
    std::string places = tab == std::string::npos ? "" : line.substr(tab + 1);
    for (std::size_t at = 0; at < places.size();) {
      const std::size_t end = std::min(places.find(' ', at), places.size());
      if (places.substr(at, end - at) != "-") query.places.push_back(places.substr(at, end - at));
      at = end + 1;
    }
    queries.push_back(std::move(query));
  }
  return queries;
}

using dwellkit::testing::shipped;

struct Rates {
  int covered = 0;
  int first = 0;
  int top_three = 0;
  int uncovered = 0;
  int nothing = 0;
};

Rates measure(const std::vector<Query>& queries) {
  Rates rates;
  for (const Query& query : queries) {
    const std::vector<Hit> hits = shipped().find(query.words, 5).hits;
    std::string found;
    int rank = 0;
    for (std::size_t at = 0; at < hits.size(); ++at) {
      const std::string place = hits[at].record.letter + std::to_string(hits[at].record.page);
      if (at < 3) found += " " + place;
      if (at < 3 && rank == 0 && std::ranges::find(query.places, place) != query.places.end()) {
        rank = static_cast<int>(at) + 1;
      }
    }
    std::string outcome;
    if (query.places.empty()) {
      ++rates.uncovered;
      rates.nothing += hits.empty() ? 1 : 0;
      outcome = hits.empty() ? "nothing" : "FOUND" + found;
    } else {
      ++rates.covered;
      rates.first += rank == 1 ? 1 : 0;
      rates.top_three += rank >= 1 ? 1 : 0;
      outcome = (rank == 0 ? "MISSED" : "rank " + std::to_string(rank)) + " (" + found + " )";
    }
    std::string expected;
    for (const std::string& place : query.places) expected += place + " ";
    std::printf("%-44s %-12s %s\n", query.words.c_str(), expected.empty() ? "-" : expected.c_str(),
                outcome.c_str());
  }
  std::printf(
      "right page first: %d of %d (%.1f %%); in the top three: %d of %d (%.1f %%); "
      "nothing: %d of %d\n",
      rates.first, rates.covered, 100.0 * rates.first / rates.covered, rates.top_three,
      rates.covered, 100.0 * rates.top_three / rates.covered, rates.nothing, rates.uncovered);
  return rates;
}

// The tables the search is tuned on, each written with its places before any of it was run, and
// the floors each must keep.
struct TuningTable {
  const char* file;
  int least_covered;
  int least_uncovered;
  int first_percent;
  int top_three_percent;
  int uncovered_found;  // uncovered queries that may still find places
};

// clang-format off
constexpr auto kTuningTables = std::to_array<TuningTable>({
    {.file = "tuning.tsv", .least_covered = 60, .least_uncovered = 6,
     .first_percent = 95, .top_three_percent = 100, .uncovered_found = 0},
    // Wider than the first (every guide, more ways of asking, more that no guide covers). The
    // search was right first for 75.3 % of it and in the top three for 85.8 % before it was
    // tuned on both tables; the top three fall short of the first table's 95 %, and the floor
    // stands where the search is.
    {.file = "tuning_2.tsv", .least_covered = 100, .least_uncovered = 12,
     .first_percent = 87, .top_three_percent = 96, .uncovered_found = 0},
    // Ways of asking the first two lack (questions, inflected misspellings, several things at
    // once, symptoms told at length). The search was right first for 69.3 % of it and in the top
    // three for 75.7 % when it was written, and answered one of its fifteen uncovered queries with
    // two places ("gutter dripping over the door": a drip and a door meet in a line of the
    // fridge's page); it no longer does (a gutter is a thing no guide covers), and the floors stand
    // where the search is.
    {.file = "tuning_3.tsv", .least_covered = 100, .least_uncovered = 12,
     .first_percent = 87, .top_three_percent = 97, .uncovered_found = 0},
    // Upkeep asked as a question, repairs told by what is seen, British names, over every guide.
    // The search was right first for 73.4 % of it and in the top three for 79.3 % when it was
    // written, and answered three of its fifteen uncovered queries (a dehumidifier's bucket, a
    // hot tub, a front door's lock: each meets a pair of the guides' words in one line); it
    // no longer does, and the floors stand where the search is.
    {.file = "tuning_4.tsv", .least_covered = 170, .least_uncovered = 15,
     .first_percent = 85, .top_three_percent = 95, .uncovered_found = 0},
    // Short and British names for things, questions of how often or how far, over every guide
    // again. The search was right first for 79.8 % of it and in the top three for 89.5 % when it
    // was written, and answered two of its fourteen uncovered queries (a garage door opener and
    // solar panels on a roof, each a pair of the guides' words met in one line); it no longer
    // does, and the floors stand where the search is.
    {.file = "tuning_5.tsv", .least_covered = 120, .least_uncovered = 14,
     .first_percent = 89, .top_three_percent = 96, .uncovered_found = 0},
    // Later causes on a trouble page, how-often questions, long symptoms, over every guide once
    // more. The search was right first for 91.1 % of it and in the top three for 95.5 % when it
    // was written, and answered one of its ten uncovered queries (how often a septic tank is
    // pumped: a pump and how often meet on the well's page); it no longer does, and the floors stand where it is.
    {.file = "tuning_6.tsv", .least_covered = 100, .least_uncovered = 10,
     .first_percent = 95, .top_three_percent = 99, .uncovered_found = 0},
    // What householders see, hear and smell, asked as questions and long descriptions, over
    // every guide once more. The search was right first for 66.7 % of it and in the top three for
    // 79.1 % when it was written, and answered three of its fourteen uncovered queries (a hot
    // tub's heater, a garage door opener's remote, a sliding patio door); it answers none
    // of them now, and the floors stand where the search is.
    {.file = "tuning_7.tsv", .least_covered = 150, .least_uncovered = 14,
     .first_percent = 81, .top_three_percent = 90, .uncovered_found = 0},
    // Written in the words of people the other tables rarely speak for (a renter, a new parent,
    // an older householder, someone in the UK, someone in a panic), about the later causes and
    // small print of each page, told at length. The search was right first for 60.0 % of it and
    // in the top three for 67.5 % when it was written, most misses long questions it answered
    // with nothing, and answered two of its fifteen uncovered queries (a water softener's salt,
    // a cracked window pane); it no longer does, and the floors stand where the search is.
    {.file = "tuning_8.tsv", .least_covered = 115, .least_uncovered = 15,
     .first_percent = 70, .top_three_percent = 80, .uncovered_found = 0},
});
// clang-format on

TEST(HouseholderQueries, TheTuningTablesFindTheRightPage) {
  for (const TuningTable& table : kTuningTables) {
    SCOPED_TRACE(table.file);
    const Rates rates = measure(read_table(table.file));
    EXPECT_GE(rates.covered, table.least_covered);
    EXPECT_GE(rates.uncovered, table.least_uncovered);
    EXPECT_GE(100 * rates.first, table.first_percent * rates.covered);
    EXPECT_GE(100 * rates.top_three, table.top_three_percent * rates.covered);
    EXPECT_GE(rates.nothing + table.uncovered_found, rates.uncovered);
  }
}

// The figure that counts. The search before Xapian was right first for 60.0 % of it and in the
// top three for 70.8 %: no change may do worse.
TEST(HouseholderQueries, TheHeldOutHalfIsNoWorseThanTheSearchBefore) {
  const Rates rates = measure(read_table("held_out.tsv"));
  EXPECT_GE(rates.covered, 60);
  EXPECT_GE(rates.uncovered, 6);
  EXPECT_GE(1000 * rates.first, 600 * rates.covered);
  EXPECT_GE(1000 * rates.top_three, 708 * rates.covered);
  EXPECT_EQ(rates.nothing, rates.uncovered);
}

// The second held-out table, written when the first had been run too often to be held out: the
// figure is printed for the record, and no floor is set on it, so that it is never tuned to.
TEST(HouseholderQueries, TheFreshHeldOutTableIsMeasured) {
  const Rates rates = measure(read_table("fresh_held_out.tsv"));
  EXPECT_GE(rates.covered, 60);
  EXPECT_GE(rates.uncovered, 8);
}

// The third held-out table, written by someone who ran nothing and read none of the search's
// code, when the first two had been run at the end of too many rounds: printed for the record,
// with no floor, like the second, so that nothing is tuned to it.
TEST(HouseholderQueries, TheHeldOutThirdTableIsMeasured) {
  const Rates rates = measure(read_table("held_out_3.tsv"));
  EXPECT_GE(rates.covered, 115);
  EXPECT_GE(rates.uncovered, 14);
}

// The fourth, written the same way when the third had been run once: its figure before the round
// it was written for (right first 65.6 %, top three 76.6 %, 13 of its 17 uncovered queries
// answered with nothing) is the mark the round is measured against.
TEST(HouseholderQueries, TheHeldOutFourthTableIsMeasured) {
  const Rates rates = measure(read_table("held_out_4.tsv"));
  EXPECT_GE(rates.covered, 125);
  EXPECT_GE(rates.uncovered, 15);
}

// The fifth, written the same way when the fourth had been run twice: before the round it was
// written for it stood at right first 65.4 %, top three 78.7 %, 14 of its 16 uncovered queries
// answered with nothing.
TEST(HouseholderQueries, TheHeldOutFifthTableIsMeasured) {
  const Rates rates = measure(read_table("held_out_5.tsv"));
  EXPECT_GE(rates.covered, 125);
  EXPECT_GE(rates.uncovered, 15);
}

// How long a thing lasts asks of its age and when it is replaced, however the guides put it: the
// thing's page answers, where a "long" or "last" the guides use of other things once left none.
TEST(HouseholderQueries, HowLongAThingLastsFindsItsPage) {
  const std::vector<Query> questions = {
      {.words = "how long do smoke detectors last", .places = {"I18", "I19", "I20"}},
      {.words = "how long do wiper blades last", .places = {"K13"}},
      {.words = "how long does a water heater last", .places = {"G3", "G4", "H15"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 3);
}

// A householder's name for the service panel is the electrical guides' panel, not a furnace's or
// an air conditioner's access panel, while a bare "panel" still means either.
TEST(HouseholderQueries, TheFuseBoxIsTheElectricalGuidesPanel) {
  const std::vector<Query> questions = {
      {.words = "buzzing noise from the fuse box", .places = {"C6"}},
      {.words = "consumer unit buzzing", .places = {"C6"}},
      {.words = "furnace panel rattling", .places = {"F4"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 3);
}

// A page that names a rare thing of the query beside another word of it, in a guide that names
// every other thing asked, answers though the page itself lacks one: the wipers' page never says
// windscreen. Words that each stand somewhere in one large guide are no such answer.
TEST(HouseholderQueries, AGuideThatNamesEveryThingAskedAnswersFromItsPage) {
  const std::vector<Query> questions = {
      {.words = "wiper blades smearing the windscreen", .places = {"K13"}},
      {.words = "red oil light flickering while driving", .places = {"L10"}},
      {.words = "cracked phone screen", .places = {}},
      {.words = "dog barking all night", .places = {}},
      {.words = "gas bill too high", .places = {}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 2);
  EXPECT_EQ(rates.nothing, 3);
}

// Every "n't" says a thing fails as "not" does: a furnace that wasn't heating is the furnace's
// repair, not its upkeep, and lights that aren't working are not a query of words no guide has.
TEST(HouseholderQueries, EveryNotSaysATrouble) {
  const auto places_of = [](const std::string& words) {
    std::vector<std::string> places;
    for (const Hit& hit : shipped().find(words, 3).hits) {
      places.push_back(hit.record.letter + std::to_string(hit.record.page));
    }
    return places;
  };
  const std::vector<std::pair<std::string, std::string>> said_both_ways = {
      {"furnace wasnt heating", "furnace isnt heating"},
      {"toilet hasnt stopped running", "toilet didnt stop running"},
  };
  for (const auto& [contracted, known] : said_both_ways) {
    SCOPED_TRACE(contracted);
    EXPECT_FALSE(places_of(known).empty());
    EXPECT_EQ(places_of(contracted), places_of(known));
  }
  EXPECT_FALSE(places_of("lights arent working").empty());
}

// Householders' words for what the guides call by another name: pipes that thud bang, an engine
// that won't fire will not start, a holiday is going away, a smear is a wiper's streak, a house
// that never gets warm is one the furnace does not heat.
TEST(HouseholderQueries, HouseholdersWordsFindTheGuidesOwn) {
  const std::vector<Query> questions = {
      {.words = "pipes thud when the washing machine stops filling", .places = {"H9", "H10"}},
      {.words = "engine turns over but wont fire", .places = {"L3", "L4"}},
      {.words = "going on holiday for a month what about the pipes", .places = {"H24"}},
      {.words = "wipers leave smears", .places = {"K13"}},
      {.words = "boiler on all day and the house never gets warm", .places = {"F2", "F3"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.top_three, 5);
}

// How many, how far, where and when are how a householder puts the question, not what it is
// about: a page that names the thing answers though it never says "many", "far", "leave" or
// "inside".
TEST(HouseholderQueries, HowManyAndHowFarAskOfTheThingNamed) {
  const std::vector<Query> questions = {
      {.words = "how many smoke detectors should a house have", .places = {"I18"}},
      {.words = "how far from the wall should a ladder be", .places = {"T16"}},
      {.words = "brake fluid below the min mark", .places = {"K9"}},
      {.words = "the wipers leave streaks on the glass", .places = {"K13"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.top_three, 4);
  EXPECT_EQ(measure({{.words = "rust on the inside of the fuse box", .places = {"C6"}}}).first, 1);
}

// A trouble told in words like "won't" and "working" alone ("won't stop", "on and off", "not
// working") is what the query asks about: the page of that trouble comes first, not a page that
// merely names the thing, and the other words of a long query need not all stand there.
TEST(HouseholderQueries, ATroubleToldInLittleWordsFindsItsPage) {
  const std::vector<Query> questions = {
      {.words = "boiler goes on and off all day", .places = {"F3", "F4"}},
      {.words = "aircon goes on and off all the time", .places = {"B4", "B5"}},
      {.words = "heater fan wont stop blowing", .places = {"F5", "F6"}},
      {.words = "one plug socket not working but the others are fine", .places = {"D1", "D2"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 4);
}

// A flue pipe is the furnace's flue, not a plumbing pipe: its rust finds the furnace's safety
// inspection before the old steel pipes of the plumbing guide.
TEST(HouseholderQueries, AFluePipeIsTheFurnacesFlue) {
  const Rates rates = measure({{.words = "corroded flue pipe on the boiler", .places = {"E5"}}});
  EXPECT_EQ(rates.first, 1);
}

// Worn is the guides' wear: wiring worn on a heater finds the electric heater's check "for
// wear", tyres worn out the page of the wear bars.
TEST(HouseholderQueries, WornIsTheGuidesWear) {
  const std::vector<Query> questions = {
      {.words = "heater thermostat wires look worn", .places = {"E7"}},
      {.words = "how can you tell tyres are worn out", .places = {"K6"}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 2);
}

// A householder's phrase for a trouble or an upkeep finds its own page first: no air coming from
// the vents is an air conditioner that blows no air, not the upkeep of its vents; a tap stiff to
// turn is the faucets' greasing, not a compression faucet that turns down hard.
TEST(HouseholderQueries, AHouseholdersPhraseFindsItsOwnPageFirst) {
  const std::vector<Query> questions = {
      {.words = "aircon on but no air coming from the vents", .places = {"B6"}},
      {.words = "bath tap stiff to turn on", .places = {"G5"}},
  };
  EXPECT_EQ(measure(questions).first, 2);
}

// A query about a thing the guides are about, whose symptom they word otherwise, is answered by
// the place of that thing where two of its words meet; a query with a thing no guide has, or
// whose thing stands alone in the place, is still answered with nothing.
TEST(HouseholderQueries, AThingTheGuidesAreAboutAnswersThoughItsSymptomIsWordedOtherwise) {
  const std::vector<Query> questions = {
      {.words = "air conditioner compressor humming wont start", .places = {"B2"}},
      {.words = "brake fluid level keeps dropping", .places = {"K9"}},
      {.words = "antifreeze spilled on the drive dog licking it", .places = {"K3"}},
      {.words = "car windows fogging up inside", .places = {}},
      {.words = "puncture on my bike tyre", .places = {}},
      {.words = "car insurance renewal", .places = {}},
  };
  const Rates rates = measure(questions);
  EXPECT_EQ(rates.first, 3);
  EXPECT_EQ(rates.nothing, 3);
}

// What no guide covers is answered the same way from the command line: nothing, status 1.
TEST(HouseholderQueries, TheCommandAnswersNothingWithStatusOneForWhatNoGuideCovers) {
  const std::string dwellkit = std::string(DWELLKIT_RUN_DIR) + "/dwellkit";
  for (const std::string name : {"tuning.tsv", "tuning_2.tsv"}) {
    for (const Query& query : read_table(name)) {
      if (!query.places.empty()) continue;
      const testing::CommandResult run = testing::run_command({dwellkit, "--find", query.words});
      EXPECT_EQ(run.status, kNothingFound) << query.words;
      EXPECT_EQ(run.output, "") << query.words;
      EXPECT_TRUE(run.errors.starts_with("dwellkit: nothing in the guides")) << run.errors;
    }
  }
}

}  // namespace
}  // namespace dwellkit::search

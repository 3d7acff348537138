// The ranking library on small hand-made guides: stems, synonyms, and which place wins.
#include "search/search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dwellkit::search {
namespace {

struct StemPair {
  std::string_view a;
  std::string_view b;
  bool same;
};

TEST(Stem, FormsOfOneWordMeetAndOtherWordsStayApart) {
  // clang-format off
  const std::vector<StemPair> pairs = {
      {"tripping", "trip", true},      {"tripped", "trips", true},
      {"wiring", "wires", true},       {"switches", "switch", true},
      {"batteries", "battery", true},  {"clogged", "clogs", true},
      {"running", "runs", true},       {"heating", "heat", true},
      {"cycling", "cycles", true},     {"installed", "install", true},
      {"gases", "gas", true},          {"fuses", "fuse", true},
      {"breaker", "break", false},     {"heater", "heat", false},
      {"bleed", "bled", false},        {"string", "str", false},
  };
  // clang-format on
  for (const StemPair& pair : pairs) {
    EXPECT_EQ(stem(pair.a) == stem(pair.b), pair.same) << pair.a << " / " << pair.b;
  }
}

std::vector<std::string> stems_of(const std::vector<Term>& terms) {
  std::vector<std::string> stems;
  for (const Term& term : terms) stems.push_back(term.stem);
  return stems;
}

TEST(Analyse, DropsFillerJoinsSlashedLettersAndKeepsNegatives) {
  EXPECT_EQ(stems_of(analyse("My A/C keeps tripping the breaker")),
            (std::vector<std::string>{"ac", "trip", "breaker"}));
  EXPECT_EQ(stems_of(analyse("No heat, won't start")),
            (std::vector<std::string>{"no heat", "no", "heat", "wont", "start"}));
  EXPECT_EQ(analyse("won't")[0].meaning, analyse("not")[0].meaning);
}

TEST(Analyse, APhraseIsOneTermAndItsWordsStillCountForLess) {
  const std::vector<Term> query = analyse("air conditioner leaks", true);
  EXPECT_EQ(stems_of(query),
            (std::vector<std::string>{"air conditioner", "air", "conditioner", "leak"}));
  EXPECT_EQ(query[0].meaning, analyse("AC")[0].meaning);
  EXPECT_EQ(query[0].first, 0u);
  EXPECT_EQ(query[0].last, 2u);
  EXPECT_FALSE(query[0].in_phrase);
  EXPECT_TRUE(query[1].in_phrase);
  EXPECT_TRUE(query[2].in_phrase);
  EXPECT_FALSE(query[3].in_phrase);
  EXPECT_EQ(query[3].first, 2u);
  // The words of a longer phrase do not carry a shorter phrase's meaning.
  for (const Term& term : analyse("water heater")) {
    EXPECT_NE(term.meaning, analyse("furnace")[0].meaning) << term.stem;
  }
}

Record place(char letter, int page, std::vector<Line> lines) {
  return {.letter = letter,
          .guide = "guide",
          .page = page,
          .then_keys = "",
          .place = "page",
          .lines = lines};
}

struct Query {
  std::string_view words;
  std::size_t first;
};

TEST(Index, EverydayWordsFindTheGuidesWords) {
  const Index index({
      place('D', 1, {{Field::Trouble, "No power to one receptacle."}}),
      place('L', 1, {{Field::Trouble, "Flat tire."}}),
      place('B', 1,
            {{Field::Trouble, "Air conditioner runs but"}, {Field::Trouble, "does not cool."}}),
      place('F', 1, {{Field::Trouble, "Furnace will not light."}}),
      place('H', 1, {{Field::Step, "Replace the faucet washer."}}),
  });
  const std::vector<Query> queries = {
      {"dead outlet", 0}, {"tyre", 1},   {"puncture", 1},           {"AC won't cool", 2},
      {"A/C", 2},         {"heater", 3}, {"leaking tap washer", 4},
  };
  for (const Query& query : queries) {
    const std::vector<Hit> hits = index.find(query.words);
    ASSERT_FALSE(hits.empty()) << query.words;
    EXPECT_EQ(hits.front().record, query.first) << query.words;
  }
}

TEST(Index, RanksTheWordOverItsSynonymATroubleOverARemedyAndAllWordsOverSome) {
  const Index synonyms({
      place('F', 1, {{Field::Step, "Clean the furnace filter."}}),
      place('F', 2, {{Field::Step, "Check the heater element."}}),
  });
  const std::vector<Hit> heater = synonyms.find("heater");
  ASSERT_EQ(heater.size(), 2u);
  EXPECT_EQ(heater[0].record, 1u);

  const Index fields({
      place('D', 1, {{Field::Remedy, "Reset the breaker."}}),
      place('D', 2, {{Field::Trouble, "Breaker will not reset."}}),
  });
  EXPECT_EQ(fields.find("breaker").front().record, 1u);

  const Index coverage({
      place('F', 1, {{Field::Trouble, "Heat pump noisy"}, {Field::Trouble, "Heat exchanger"}}),
      place('D', 1, {{Field::Trouble, "No power"}}),
      place('F', 2, {{Field::Cause, "No gas to the burner, so no heat."}}),
  });
  EXPECT_EQ(coverage.find("no heat").front().record, 2u);
}

TEST(Index, WordsSideBySideBeatTheSameWordsApartAlsoAcrossACellsRows) {
  const Index index({
      place('F', 1, {{Field::Trouble, "Heat comes on; no fan."}}),
      place('F', 2, {{Field::Trouble, "1.  Nothing runs.  No"}, {Field::Trouble, "    heat."}}),
  });
  EXPECT_EQ(index.find("no heat").front().record, 1u);
}

TEST(Index, GivesTheMatchingLinesAndNothingForUnknownOrFillerWords) {
  const Index index({
      place('G', 3,
            {{Field::Title, "PLUMBING"},
             {Field::Heading, "#3. TOILET TANK"},
             {Field::Step, "Lift the lid."},
             {Field::Step, "If the toilet runs, check"},
             {Field::Step, "the flapper."}}),
  });
  const std::vector<Hit> hits = index.find("toilet running");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].lines, (std::vector<std::size_t>{3, 1}));
  EXPECT_TRUE(index.find("chimney").empty());
  EXPECT_TRUE(index.find("it is the").empty());
  EXPECT_TRUE(index.find("").empty());
}

TEST(Index, LeavesOutPlacesFarBelowTheBestAndKeepsToTheLimit) {
  std::vector<Record> records;
  for (int page = 1; page <= 8; ++page) {
    records.push_back(place('D', page, {{Field::Trouble, "Breaker trips."}}));
  }
  records.push_back(place('E', 1, {{Field::Title, "trips"}}));
  const Index index(records);
  const std::vector<Hit> hits = index.find("breaker trips", 5);
  ASSERT_EQ(hits.size(), 5u);
  for (std::size_t at = 0; at < hits.size(); ++at) EXPECT_EQ(hits[at].record, at);
  EXPECT_EQ(index.find("breaker trips", 20).size(), 8u);
}

struct Expected {
  std::string_view query;
  std::optional<std::size_t> first;  // nothing: the answer is nothing
};

void expect_firsts(const Index& index, const std::vector<Expected>& table) {
  for (const Expected& row : table) {
    const std::vector<Hit> hits = index.find(row.query);
    if (!row.first) {
      EXPECT_TRUE(hits.empty()) << row.query;
      continue;
    }
    ASSERT_FALSE(hits.empty()) << row.query;
    EXPECT_EQ(hits.front().record, *row.first) << row.query;
  }
}

TEST(Index, ReadsMisspellingsOfTheGuidesWordsButNotOtherRealWords) {
  Index index({
      place('F', 1, {{Field::Trouble, "Furnace will not light."}}),
      place('H', 3, {{Field::Trouble, "Toilet runs."}}),
      place('F', 3, {{Field::Remedy, "Replace the thermocouple."}}),
      place('J', 7, {{Field::Trouble, "Dishwasher will not drain."}}),
      place('D', 1, {{Field::Trouble, "No power to a room."}}),
  });
  // clang-format off
  expect_firsts(index, {
      {"furnase", 0},       {"toilit runs", 1},  {"thermocuple", 2},  {"thremocoupel", 2},
      {"dishwaser", 3},     {"FURNASE", 0},
      // 4 to 7 letters: one letter wrong at most; 8 and more: two; 3 and fewer: none.
      {"frnase", std::nullopt},   {"tilit", std::nullopt},  {"rom", std::nullopt},
      {"thrmocuple", 2},          {"thrmcuple", std::nullopt},
  });
  // clang-format on
  // "roof" is one letter from "room", and a word of its own: the dictionary says so.
  EXPECT_FALSE(index.find("roof").empty());
  index.set_real_words({"roof"});
  EXPECT_TRUE(index.find("roof").empty());
  EXPECT_EQ(index.unheld_words("roof"), (std::vector<std::string>{"roof"}));
}

// The dictionary's words a misspelling of a guide's word could be: one letter off for 4 to 7
// letters, two for 8 and more (two letters changed: each side drops both), none for 3; a word
// whose stem the guides have is theirs, and each stem is given once.
TEST(ConfusableWords, AreTheDictionarysWordsWithinTheTyposAllowedOfAGuidesWord) {
  const Index index({
      place('D', 1, {{Field::Trouble, "No power to a room."}}),
      place('F', 1, {{Field::Remedy, "Replace the thermocouple."}}),
  });
  const std::vector<std::string> dictionary = {"roof",        "roofs",        "roo",   "rooms",
                                               "thermacaupl", "thermacaupla", "zebra", "pewter"};
  EXPECT_EQ(confusable_words(index, dictionary), (std::vector<std::string>{"roof", "thermacaupl"}));
}

TEST(Index, FoldsAccentsAndWideLettersAndSkipsBytesThatAreNoText) {
  const Index index({place('F', 1, {{Field::Trouble, "Furnace will not light."}})});
  for (std::string_view query : {"f\u00farn\u00e0ce", "\uff26\uff35\uff32\uff2e\uff21\uff23\uff25",
                                 "furna\u0301ce", "\xff\xfe furnace"}) {
    EXPECT_FALSE(index.find(query).empty()) << query;
  }
}

TEST(Index, NegativesFindNothingAloneAndAPhrasesWordsStillCount) {
  const Index index({
      place('D', 1, {{Field::Remedy, "Reset the breaker; it will not reset: call."}}),
      place('F', 1, {{Field::Trouble, "No heat."}}),
  });
  expect_firsts(index, {{"no", std::nullopt},
                        {"not won't", std::nullopt},
                        {"won't", std::nullopt},
                        // A known phrase ("breaker panel") is not in the guides; its words are.
                        {"breaker panel", 0},
                        {"no heat", 1}});
}

TEST(Index, SaysNothingWhenWhatTheQueryIsAboutIsInNoGuideOrNeverMeets) {
  Index index({
      place('H', 1, {{Field::Trouble, "Faucet leaks at the handle."}}),
      place('D', 1, {{Field::Trouble, "No power to a room."}}),
      place('K', 1, {{Field::Title, "GARAGE"}}),
      place('K', 2, {{Field::Step, "Close the door."}}),
      place('K', 3, {{Field::Step, "The float is stuck."}}),
      place('F', 1, {{Field::Title, "FURNACE REPAIR"}, {Field::Trouble, "Unit is noisy."}}),
  });
  index.set_real_words({"roof"});
  // clang-format off
  expect_firsts(index, {
      {"roof leaking", std::nullopt},               // a word in no guide, the other alone
      {"faucet leaking zebra", 0},                  // the words found meet in a line
      {"garage door stuck", std::nullopt},          // each found, never together
      {"furnace noisy", 5},                         // a line and the title above it
      {"leaking handle", 0},
  });
  // clang-format on
  EXPECT_EQ(index.unheld_words("faucet leaking zebra"), (std::vector<std::string>{"zebra"}));
}

TEST(Analyse, ReadsAQueryUpToSixtyFourWords) {
  std::string query;
  for (int word = 0; word < 100; ++word) query += "breaker ";
  const std::vector<Term> terms = analyse(query, true);
  EXPECT_EQ(terms.size(), kMostQueryWords);
  EXPECT_EQ(query_word_count(query), kMostQueryWords + 1);
  EXPECT_EQ(query_word_count("breaker trips"), 2u);
  EXPECT_EQ(analyse(query).size(), 100u);  // a guide's line is read whole
}

}  // namespace
}  // namespace dwellkit::search

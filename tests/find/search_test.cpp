// The search on small hand-made guides, each written to an index of its own: words and stems, the
// stored places, the vocabulary file, and which place wins and why.
#include <gtest/gtest.h>
#include <xapian.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "search/index_build.h"
#include "search/index_format.h"
#include "search/place_texts.h"
#include "search/ranking.h"
#include "search/record.h"
#include "search/uncovered_things.h"
#include "search/vocabulary.h"
#include "search/word_filter.h"
#include "search/words.h"
#include "support/files.h"

namespace dwellkit::search {
namespace {

TEST(Words, FormsOfOneWordMeetAndTwoWordsThatMeanOneThingStayTogether) {
  struct Pair {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  // clang-format off
  const std::vector<Pair> pairs = {
      {"tripping", "trip", true},     {"batteries", "battery", true},
      {"clogged", "clogs", true},     {"heating", "heat", true},
      {"breaker", "break", false},    {"heater", "heat", false},
      {"refrigerator", "refrigerant", false},    {"refrigerants", "refrigerant", true},
      {"evaporator", "evaporative", false},      {"evaporators", "evaporator", true},
      {"ran", "runs", true},          {"blew", "blows", true},
      {"burnt", "burned", true},      {"came", "comes", true},
  };
  // clang-format on
  for (const Pair& pair : pairs) {
    EXPECT_EQ(stem(pair.a) == stem(pair.b), pair.same) << pair.a << " / " << pair.b;
  }
  EXPECT_EQ(words_of("My A/C won't START, café"),
            (std::vector<std::string>{"my", "ac", "wont", "start", "cafe"}));
  // A number run into its unit is both, as the guides write them; a name with a number is one.
  EXPECT_EQ(words_of("3mm tread, 15a, n95 mask"),
            (std::vector<std::string>{"3", "mm", "tread", "15", "a", "n95", "mask"}));
  EXPECT_EQ(phrase_key("water in the basement"), "water basement");
  // Words of talk and of how a thing seems name nothing.
  EXPECT_EQ(phrase_key("brand new washer jumping about like crazy since"), "washer jump");
  // A water heater is no furnace, "prove dead" is no trouble, a microwave oven no range's oven.
  EXPECT_EQ(stems_of({"water", "heater"}), (std::vector<std::string>{"water", "waterheater"}));
  EXPECT_EQ(stems_of({"microwave", "oven"}),
            (std::vector<std::string>{"microwav", "microwaveoven"}));
  EXPECT_EQ(stems_of({"prove", "dead", "dead"}),
            (std::vector<std::string>{"prove", "provedead", "dead"}));
  EXPECT_EQ(kind_of("the"), WordKind::Filler);
  EXPECT_EQ(kind_of("wont"), WordKind::Function);
  EXPECT_EQ(kind_of("repair"), WordKind::Generic);
  // A colour no guide names says how a thing looks; one they name is a word of their own.
  EXPECT_EQ(kind_of("blue"), WordKind::Generic);
  EXPECT_EQ(kind_of("yellow"), WordKind::Plain);
}

TEST(Words, APlaceThatNamesTheWaterHeaterMeansItByABareHeater) {
  std::vector<std::vector<std::string>> water_heater = {line_stems("13. No hot water."),
                                                        line_stems("Gas water heater: pilot out."),
                                                        line_stems("Electric heater: tripped.")};
  read_as_the_place_names(water_heater);
  EXPECT_EQ(water_heater[2], (std::vector<std::string>{"electr", "waterheater", "trip"}));
  // Elsewhere a heater is the furnace's word.
  std::vector<std::vector<std::string>> space_heater = {line_stems("Electric heater: tripped.")};
  read_as_the_place_names(space_heater);
  EXPECT_EQ(space_heater[0], (std::vector<std::string>{"electr", "heater", "trip"}));
}

TEST(Words, ABritishSpellingReadsAsTheAmericanOne) {
  const std::vector<std::pair<std::string_view, std::string_view>> spellings = {
      {"odour", "odor"},
      {"odours", "odors"},
      {"recognised", "recognized"},
      {"analyse", "analyze"},
      {"litres", "liters"},
      {"labelled", "labeled"},
      {"mould", "mold"},
      {"licence", "license"},
      {"winterisation", "winterization"},
      {"mouldy", "moldy"},
      {"smouldering", "smoldering"},
      {"catalogue", "catalog"},
      // Words no ending tells apart.
      {"grey", "gray"},
      {"tyres", "tires"},
      {"aluminium", "aluminum"},
      // Too short before the ending, or no such ending: left as they are.
      {"pour", "pour"},
      {"four", "four"},
      {"rise", "rise"},
      {"filter", "filter"},
      {"fell", "fell"},
  };
  for (const auto& [british, american] : spellings) {
    EXPECT_EQ(american_spelling(british), american) << british;
  }
}

Record place(char letter, int page, std::vector<Line> lines, std::string then_keys = "") {
  return {.letter = letter,
          .guide = letter <= 'F' ? "test repair" : "test maintenance",
          .page = page,
          .then_keys = std::move(then_keys),
          .place = "page " + std::to_string(page),
          .lines = std::move(lines)};
}

// An index of records alone, written into directory, with the words given as the language's own
// (a word of them is not corrected to a guide's word); an error says what failed.
platform::Outcome<GuideIndex> index_of(const std::vector<Record>& records,
                                       const testing::TempDir& directory,
                                       const std::vector<std::string>& real_words = {},
                                       std::string_view vocabulary_text = "faucet, tap\n") {
  const std::string path = (directory.path() / "guides.xapian").string();
  const auto vocabulary = read_vocabulary(vocabulary_text);
  if (!vocabulary) return vocabulary.error();
  const std::string written = write_index(records, *vocabulary, real_words, path);
  if (!written.empty()) return platform::failure(written);
  return GuideIndex::open(path);
}

// The guide letter and page of a query's first place, or nothing when it answers nothing.
std::string first_place(const GuideIndex& index, std::string_view query) {
  const std::vector<Hit> hits = index.find(query, 5).hits;
  return hits.empty() ? std::string()
                      : hits.front().record.letter + std::to_string(hits.front().record.page);
}

TEST(StoredPlaces, ReadBackWhatWasWrittenAndRefuseWhatIsNoPlace) {
  const Record written =
      place('D', 12, {{Field::Trouble, "1. Breaker trips."}, {Field::Label, ""}}, "CV");
  const platform::Outcome<Record> read = read_record_data(record_data(written));
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(record_data(*read), record_data(written));
  EXPECT_EQ(read->lines.size(), 2u);
  // clang-format off
  const std::vector<std::string> refused = {
      "",
      "D\t1\t\tpage 1\tguide",            // no line end
      "D\t0\t\tpage 1\tguide\n",          // page 0
      "D\t1000\t\tpage 1\tguide\n",       // past any guide
      "D\t1x\t\tpage 1\tguide\n",
      "d\t1\t\tpage 1\tguide\n",          // not a menu letter
      "D\t1\t\tpage 1\n",                 // a field short
      "D\t1\t\tpage 1\tguide\nwhat\ttext\n",
      "D\t1\t\tpage 1\tguide\ntrouble\n",
  };
  // clang-format on
  for (const std::string& bytes : refused) {
    const platform::Outcome<Record> refused_read = read_record_data(bytes);
    ASSERT_FALSE(refused_read) << bytes;
    EXPECT_FALSE(refused_read.error().message.empty());
  }
}

// "(Continued)" in any case, wherever it stands in the line, and after another bracket.
TEST(StoredPlaces, ALineCarriedOverSaysContinuedInBrackets) {
  const struct {
    std::string_view text;
    bool continued;
  } cases[] = {
      {"1. No heat (Continued)", true},
      {"(CONTINUED) 1. No heat", true},
      {"#2. FILTER (see A) (continued)", true},
      {"((continued)", true},
      {"1. No heat, continued", false},
      {"1. No heat (Continue", false},
      {"1. No heat (", false},
      {"", false},
  };
  for (const auto& [text, continued] : cases) {
    EXPECT_EQ(is_continued({Field::Trouble, std::string(text)}), continued) << text;
  }
}

TEST(WordFilter, HoldsEveryWordGivenAndFewOthers) {
  std::vector<std::string> given;
  std::vector<std::string> others;
  for (int number = 0; number < 2000; ++number) {
    given.push_back("word" + std::to_string(number));
    others.push_back("other" + std::to_string(number));
  }
  const std::string filter = word_filter_of(given);
  EXPECT_LE(filter.size(), given.size() * 2);
  EXPECT_TRUE(std::ranges::all_of(
      given, [&](const std::string& word) { return word_filter_holds(filter, word); }));
  // About one in five hundred is taken for a word given.
  EXPECT_LE(std::ranges::count_if(
                others, [&](const std::string& word) { return word_filter_holds(filter, word); }),
            10);
  EXPECT_FALSE(word_filter_holds("", "word1"));
}

// The real words kept are those the search asks about: a word in both dictionaries is listed once,
// and a filler or a form of a guide's word ("ducted", "dripping") is no word it would correct.
TEST(RealWords, ListsEachWordTheSearchAsksAboutOnce) {
  const std::vector<Record> records = {
      place('H', 1, {{Field::Trouble, "1. Faucet drips from the ducts."}}),
  };
  const auto filter_bytes = [&](const std::vector<std::string>& dictionary) {
    const testing::TempDir directory;
    const auto index = index_of(records, directory, dictionary);
    EXPECT_TRUE(index) << index.error().message;
    if (!index) return std::size_t{0};
    // A real word is still no misspelling, however often a dictionary lists it.
    const Found found = index->find("ducks", 5);
    EXPECT_EQ(found.read_as, "");
    EXPECT_EQ(found.unknown_words, (std::vector<std::string>{"ducks"}));
    return Xapian::Database((directory.path() / "guides.xapian").string())
        .get_metadata(std::string(kRealWordsKey))
        .size();
  };
  const std::size_t one = filter_bytes({"ducks"});
  EXPECT_EQ(filter_bytes({"ducks", "ducks"}), one);
  EXPECT_EQ(filter_bytes({"ducks", "ducted", "dripping", "from", "the"}), one);
  EXPECT_GT(filter_bytes({"ducks", "fauces"}), one);
}

TEST(Vocabulary, ReadsGroupsAndNamesTheLineOfABadOne) {
  const auto groups = read_vocabulary(
      "# words\n\nfaucet, tap,  spigot\r\n[troubles]\nleak, drip\n[things]\nloo, toilet\n"
      "[context]\nroom, bedroom\n");
  ASSERT_TRUE(groups) << groups.error().message;
  EXPECT_EQ(*groups, (std::vector<SynonymGroup>{{{"faucet", "tap", "spigot"}, GroupKind::Thing, ""},
                                                {{"leak", "drip"}, GroupKind::Trouble, ""},
                                                {{"loo", "toilet"}, GroupKind::Thing, ""},
                                                {{"room", "bedroom"}, GroupKind::Context, ""}}));
  const auto homes = read_vocabulary("[homes]\nI J: washing machine, clothes washer\n");
  ASSERT_TRUE(homes) << homes.error().message;
  EXPECT_EQ(
      *homes,
      (std::vector<SynonymGroup>{{{"washing machine", "clothes washer"}, GroupKind::Thing, "IJ"}}));
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"faucet, tap\n[trouble]\nleak, drip\n",
       "line 2: a section other than [things], [troubles], [context] or [homes]"},
      {"[homes]\nwashing machine, clothes washer\n",
       "line 2: a home line needs its guides' letters and a colon"},
      {"faucet, tap\nfaucet\n", "line 2: a group needs two phrases or more"},
      {"a,, b\n", "line 1: an empty phrase"},
  };
  for (const auto& [text, why] : refused) {
    const auto read = read_vocabulary(text);
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.error().message, why);
  }
}

// A small set of guides, written as the build writes the shipped index.
class SmallGuides : public ::testing::Test {
 protected:
  void SetUp() override {
    // clang-format off
    const std::vector<Record> records = {
        place('D', 1, {{Field::Title, "ELECTRICAL REPAIR"},
                       {Field::Trouble, "1. No power to one receptacle."},
                       {Field::Cause, "1. Breaker tripped."},
                       {Field::Remedy, "1. Reset the breaker once."}}),
        place('D', 2, {{Field::Title, "ELECTRICAL REPAIR"},
                       {Field::Trouble, "2. Receptacle warm to the touch."},
                       {Field::Cause, "1. Loose or burned wire."}}),
        place('D', 2, {{Field::Subject, "(V) VIEW RECEPTACLE"},
                       {Field::Caption, "Receptacle and its wires"}}, "V"),
        place('F', 1, {{Field::Title, "HEATING REPAIR"},
                       {Field::Trouble, "1. Furnace is noisy."},
                       {Field::Cause, "1. Loose panels or ducts."}}),
        place('F', 2, {{Field::Title, "HEATING REPAIR"},
                       {Field::Trouble, "2. Emergency."},
                       {Field::Cause, "1. Gas odor in the house."},
                       {Field::Remedy, "1. Leave the house and call the gas company from outside."}}),
        place('J', 3, {{Field::Title, "APPLIANCE REPAIR"},
                       {Field::Trouble, "3. Gas range smell: a burner is clogged."},
                       {Field::Cause, "1. Gas range smell when lit: the burner ports."}}),
        place('J', 4, {{Field::Title, "APPLIANCE REPAIR"},
                       {Field::Trouble, "4. Oven will not light, or you smell gas."},
                       {Field::Remedy, "1. Smell gas: leave; call from outside."}}),
        place('H', 1, {{Field::Title, "PLUMBING MAINTENANCE"},
                       {Field::Heading, "#1. FAUCETS"},
                       {Field::Step, "A faucet drips when its washer is worn; a gas water heater "
                                     "is checked each year."}}),
        place('H', 3, {{Field::Title, "PLUMBING REPAIR"},
                       {Field::Trouble, "3. Pipe leaks."},
                       {Field::Remedy, "1. Water near electric parts or a panel: stay out; "
                                       "call the electric utility."}}),
        place('H', 2, {{Field::Title, "PLUMBING MAINTENANCE"},
                       {Field::Heading, "#2. ROOM HEATERS"},
                       {Field::Step, "Keep a space heater three feet from a wall; check the roof "
                                     "unit."}}),
    };
    // clang-format on
    const auto vocabulary = read_vocabulary(
        "faucet, tap\nodor, smell\nreceptacle, outlet, wall socket\n"
        "washer, washing machine\n[troubles]\nhot, warm, toasty\n[homes]\nJ: washing machine\n");
    ASSERT_TRUE(vocabulary) << vocabulary.error().message;
    path_ = directory_.path() / "guides.xapian";
    ASSERT_EQ(write_index(records, *vocabulary, {"roof", "rooms", "ducks"}, path_.string()), "");
    platform::Outcome<GuideIndex> opened = GuideIndex::open(path_.string());
    ASSERT_TRUE(opened) << opened.error().message;
    index_.emplace(std::move(*opened));
  }

  // Each hit as letter, page and keys ("D2", "D2V").
  std::vector<std::string> places(std::string_view query) const {
    std::vector<std::string> shown;
    for (const Hit& hit : index_->find(query, 5).hits) {
      shown.push_back(hit.record.letter + std::to_string(hit.record.page) + hit.record.then_keys);
    }
    return shown;
  }

  testing::TempDir directory_;
  std::filesystem::path path_;
  std::optional<GuideIndex> index_;
};

TEST_F(SmallGuides, RanksByWordsThatMeetThenByWhereTheyStand) {
  // Any word finds a place; the place with more of them comes first.
  EXPECT_EQ(places("burned receptacle").front(), "D2");
  EXPECT_EQ(places("breaker tripped receptacle").front(), "D1");
  // A trouble outweighs a picture's caption.
  const std::vector<std::string> receptacle = places("receptacle");
  ASSERT_EQ(receptacle.size(), 3u);
  EXPECT_EQ(receptacle.back(), "D2V");
  // A picture's captions name where its keys lead, not what it shows: no match.
  EXPECT_EQ(places("wires"), std::vector<std::string>{"D2"});
  // The vocabulary: a householder's word finds the guides' own, a phrase too.
  EXPECT_EQ(places("dripping tap").front(), "H1");
  EXPECT_EQ(places("warm wall socket").front(), "D2");
  // A word of a trouble's group is a word the search knows, and finds the guides' word of its
  // group through the group's first.
  const Found toasty = index_->find("toasty outlet", 5);
  EXPECT_EQ(toasty.unknown_words, std::vector<std::string>{});
  ASSERT_FALSE(toasty.hits.empty());
  EXPECT_EQ(toasty.hits.front().record.page, 2);
}

// Words no guide has that stand in phrases of the vocabulary are known, each of them, however
// many a query holds, beside one that no phrase holds either.
TEST_F(SmallGuides, EveryWordOfTheVocabularysPhrasesIsKnown) {
  for (const std::string_view query :
       {"ducks toasty tap socket machine", "machine socket tap toasty ducks"}) {
    EXPECT_EQ(index_->find(query, 5).unknown_words, std::vector<std::string>{"ducks"}) << query;
  }
}

TEST_F(SmallGuides, WhatFollowsWhenSaysWhenTheTroubleShowsNotWhatItIsAbout) {
  // The faucet's page is no answer, and the receptacle's need not name the faucet.
  EXPECT_EQ(places("no power to the receptacle when the faucet drips from a worn washer").front(),
            "D1");
}

TEST_F(SmallGuides, ALongQueryIsAnsweredByHalfOfWhatItNames) {
  // Three of five things meet in D2's cause: a long query tells more than the guide says. Two of
  // four are not enough: H1 holds the faucet and its washer, and nothing of the wire.
  EXPECT_EQ(places("loose burned wire by the faucet washer").front(), "D2");
  EXPECT_EQ(places("loose burned faucet washer"), std::vector<std::string>{});
}

TEST_F(SmallGuides, AThingIsNotMetOutsideTheGuidesTheVocabularyNamesItsHome) {
  // The faucet's washer is no washing machine, whose home is the appliance guide.
  EXPECT_EQ(places("washing machine"), std::vector<std::string>{});
  EXPECT_EQ(places("faucet washer").front(), "H1");
}

TEST_F(SmallGuides, ACauseMeetsTheTroubleItStandsUnder) {
  // "warm" stands in D2's trouble and "burned" in its cause: together they answer, though no one
  // line holds both; "breaker", in no line of D2, is left out. D1 holds the breaker alone, too
  // little to answer: it comes after the place that answers, to make up the first places shown.
  EXPECT_EQ(places("warm burned breaker"), (std::vector<std::string>{"D2", "D1"}));
}

TEST_F(SmallGuides, CorrectsSpellingFromTheGuidesWordsButNotARealWord) {
  const Found found = index_->find("fawcet drips", 5);
  EXPECT_EQ(found.read_as, "faucet drips");
  ASSERT_FALSE(found.hits.empty());
  EXPECT_EQ(found.hits.front().record.page, 1);
  // A British spelling is the guides' word, not a misspelling.
  const Found british = index_->find("odour", 5);
  EXPECT_EQ(british.read_as, "odor");
  EXPECT_EQ(british.unknown_words, std::vector<std::string>{});
  EXPECT_FALSE(british.hits.empty());
  // "ducks" is a word of the language, no misspelt "ducts": nothing, and it is named.
  const Found real = index_->find("ducks", 5);
  EXPECT_EQ(real.read_as, "");
  EXPECT_TRUE(real.hits.empty());
  EXPECT_EQ(real.unknown_words, (std::vector<std::string>{"ducks"}));
}

TEST_F(SmallGuides, AnswersNothingWhenTheWordsDoNotMeet) {
  // Both words are the guides', but only in passing and never together.
  EXPECT_EQ(places("roof noisy"), std::vector<std::string>{});
  EXPECT_EQ(places("zebra"), std::vector<std::string>{});
  EXPECT_EQ(places("not"), std::vector<std::string>{});
  // A word no guide has, beside one they have: the guides are not about it.
  EXPECT_EQ(places("noisy zebra"), std::vector<std::string>{});
  EXPECT_EQ(places("noisy furnace").front(), "F1");
}

// Whether a query is answered does not hang on how far down BM25's list the answering place
// stands: forty places repeat two of the three things asked, each in a line of its own, and rank
// far above the one place where two of them meet. That place comes first, and of the forty, which
// hold too little of the query to answer it, only enough to make up three places are shown.
TEST(ManyPlaces, ThePlaceThatAnswersIsFoundHoweverManyRankAboveIt) {
  std::vector<Record> records;
  for (int page = 1; page <= 40; ++page) {
    records.push_back(place('J', page,
                            {{Field::Trouble, std::to_string(page) + ". Fault."},
                             {Field::Cause, "1. Gasket, gasket, gasket worn."},
                             {Field::Remedy, "1. Latch, latch, latch loose."}}));
    records.push_back(place('H', page, {{Field::Remedy, "1. Hinge, hinge, hinge stiff."}}));
  }
  records.push_back(place(
      'I', 1,
      {{Field::Heading, "#1. DOORS"}, {Field::Step, "Wipe the gasket by the hinge each month."}}));
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const std::vector<Hit> hits = index->find("gasket hinge latch", 5).hits;
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].record.letter, 'I');
  EXPECT_EQ(hits[1].record.letter, 'J');
  EXPECT_EQ(hits[2].record.letter, 'J');
}

// A long question in the householder's own words, with words no guide has, is still about the
// thing the guides are about that it names, when it names enough in the guides' words; a short
// one with a word no guide has may be about a thing no guide covers.
TEST(SubjectPlaces, ALongQueryWithWordsNoGuideHasIsAnsweredByItsSubject) {
  std::vector<Record> records;
  for (int page = 1; page <= 5; ++page) {
    records.push_back(place(
        'L', page,
        {{Field::Trouble, std::to_string(page) + ". Flat tire."}, {Field::Cause, "1. Puncture."}}));
  }
  records.push_back(place('L', 6,
                          {{Field::Trouble, "6. Flat tire."},
                           {Field::Cause, "2. No spare, only a sealant kit."},
                           {Field::Remedy, "1. Use it as its label says."}}));
  records.push_back(place(
      'J', 1, {{Field::Trouble, "1. Washer leaks."}, {Field::Cause, "1. Hose off at its side."}}));
  records.push_back(
      place('K', 1, {{Field::Heading, "#1. WHEELS"}, {Field::Step, "Check each wheel's nuts."}}));
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index =
      index_of(records, directory, {"goo", "gash", "wombat"});
  ASSERT_TRUE(index) << index.error().message;
  const auto first = [&](std::string_view query) { return first_place(*index, query); };
  EXPECT_EQ(first("no spare wheel just a can of goo, gash on the side of the tire"), "L6");
  EXPECT_EQ(first("spare tire wombat"), "");
}

// Pages of three guides that name the sink and its drain in passing, so that neither is rare.
void add_sink_pages(std::vector<Record>& records) {
  for (const char letter : {'G', 'K', 'T'}) {
    for (int page = 1; page <= 2; ++page) {
      records.push_back(place(letter, page,
                              {{Field::Heading, "#" + std::to_string(page) + ". BASINS"},
                               {Field::Step, "Clean the sink drain yearly."}}));
    }
  }
}

// Of four things, two met where a trouble or heading names one answer, unless a thing missed is
// as rare as every thing met: the disposer's grease answers though "pour" is rare (but less rare
// than the grease), and the sink's drain is no answer to a question about the grease.
TEST(RareThings, AMissedRareThingOutweighsOnlyWhatIsLessRare) {
  std::vector<Record> records = {
      place('I', 1, {{Field::Heading, "#6. DISPOSER"}, {Field::Step, "Never put in grease."}}),
      place('H', 1, {{Field::Heading, "#1. TUBS"}, {Field::Step, "Pour water in a tub."}}),
      place('H', 2, {{Field::Heading, "#2. TUBS"}, {Field::Step, "Pour vinegar in a tub."}}),
  };
  add_sink_pages(records);
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const auto first = [&](std::string_view query) { return first_place(*index, query); };
  EXPECT_EQ(first("pouring grease in the disposer by the sink"), "I1");
  EXPECT_EQ(first("sink drain grease pour"), "");
}

// A rare word typed as a thing being done ("pouring") in a query of several things is how the
// householder met the trouble, not a rare thing the place lacks: the disposer's grease answers
// though "pour" is as rare as the grease. The same word typed bare, a thing a heading names that
// merely ends so ("ceiling"), or a doing that is half of what was asked still names what a place
// must hold.
TEST(RareThings, AWordTypedAsAThingBeingDoneIsNoRareThingMissed) {
  std::vector<Record> records = {
      place('I', 1, {{Field::Heading, "#6. DISPOSER"}, {Field::Step, "Never put in grease."}}),
      place('H', 1, {{Field::Heading, "#1. TUBS"}, {Field::Step, "Pour water in a tub."}}),
      place('H', 2, {{Field::Heading, "#2. CEILING"}, {Field::Step, "Look for stains."}}),
  };
  add_sink_pages(records);
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const auto first = [&](std::string_view query) { return first_place(*index, query); };
  EXPECT_EQ(first("pouring grease in the sink disposer"), "I1");
  EXPECT_EQ(first("pour grease in the sink disposer"), "");
  EXPECT_EQ(first("ceiling grease in the sink disposer"), "");
  EXPECT_EQ(first("pouring near the disposer"), "");
}

// A repair page and a maintenance page that hold the same words: a description of a trouble
// ("is too hot and won't run") asks for the repair, a question ("can the motor ...") for the
// upkeep.
TEST(KindOfPage, ATroubleDescribedWithIsAsksForTheRepairPage) {
  const std::vector<Record> records = {
      place('B', 1,
            {{Field::Trouble, "1. Fan motor too hot, will not run."},
             {Field::Cause, "1. Worn bearings."}}),
      place('I', 1,
            {{Field::Heading, "#1. FAN MOTOR"},
             {Field::Step, "Oil the fan motor yearly, so it does not run too hot."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const auto first = [&](std::string_view query) { return first_place(*index, query); };
  EXPECT_EQ(first("the fan motor is too hot and wont run"), "B1");
  EXPECT_EQ(first("can the fan motor run too hot"), "I1");
}

// A repair page and a maintenance page that hold the same words: the job named by its doing
// asks for the upkeep page as its verb does ("insulating", "lagging": "lag", its last letter
// doubled), and a trouble still for the repair page.
TEST(KindOfPage, AJobNamedByItsDoingAsksForTheUpkeepPage) {
  const std::vector<Record> records = {
      place('B', 1,
            {{Field::Trouble, "1. Pipes not insulated or lagged."}, {Field::Cause, "1. Cold."}}),
      place('I', 1, {{Field::Step, "Insulate or lag the pipes."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const std::vector<std::pair<std::string_view, std::string_view>> firsts = {
      {"insulating the pipes", "I1"},
      {"lagging the pipes", "I1"},
      {"lag the pipes", "I1"},
      {"pipes not insulated", "B1"},
  };
  for (const auto& [query, first] : firsts) {
    EXPECT_EQ(first_place(*index, query), first) << query;
  }
}

// An upkeep page that scores a little above a repair page of the same things gives way to it
// when the query tells a trouble, if the repair page is of its partner guide (the repair guide
// next to it in the menu); a repair page of another guide does not take its place.
TEST(KindOfPage, BetweenPartnerGuidesTheKindAskedForComesFirst) {
  for (const char repair : {'H', 'J'}) {
    std::vector<Record> records = {
        place('G', 1,
              {{Field::Heading, "#1. TUB DRAIN"},
               {Field::Step, "Clean hair from the tub drain so it does not clog."}}),
        place(repair, 1, {{Field::Trouble, "1. Tub drain clogged."}, {Field::Cause, "1. Hair."}}),
    };
    records[0].guide = "plumbing maintenance";
    records[1].guide = "plumbing repair";
    const testing::TempDir directory;
    const platform::Outcome<GuideIndex> index = index_of(records, directory);
    ASSERT_TRUE(index) << index.error().message;
    const std::string trouble_first = repair == 'H' ? "H1" : "G1";
    const std::vector<std::pair<std::string_view, std::string>> firsts = {
        {"hair in the tub drain wont go", trouble_first},
        {"tub drain not draining", trouble_first},
    };
    for (const auto& [query, first] : firsts) {
      EXPECT_EQ(first_place(*index, query), first) << repair << ": " << query;
    }
  }
}

// The refrigerator is the appliance guides' thing; the plumbing page meets the query's other
// word (a dial) and passes, but names no refrigerator, so the refrigerator's own page,
// which scores higher without meeting the dial, comes first.
TEST(OffSubject, APassingPlaceOfAnotherGuideFollowsTheSubjectsOwnPage) {
  std::vector<Record> records = {
      place('J', 1,
            {{Field::Trouble, "1. Refrigerator does not cool."},
             {Field::Cause, "1. No power, or the refrigerator control set to OFF."}}),
      place('H', 9,
            {{Field::Trouble, "8. Low water pressure everywhere."},
             {Field::Cause, "1. The meter's dial still moves."}}),
  };
  for (const char letter : {'I', 'J'}) {
    for (int page = 2; page <= 3; ++page) {
      records.push_back(place(letter, page,
                              {{Field::Heading, "#1. REFRIGERATOR"},
                               {Field::Step, "Vacuum the refrigerator coils yearly."}}));
    }
  }
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const std::string first = first_place(*index, "refrigerator dial off");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(std::string("IJ").find(first.front()), std::string::npos) << first;
}

// "Faucet" is the plumbing guides' word, though "tap", in its group, is the car guide's too: the
// car's page that meets a tap and a drip in its heading loses what a place that names the
// plumbing guides' thing in passing loses, and a faucet's page comes first.
TEST(OffSubject, AWordAsTypedNamesItsSubjectWhereItsGroupNamesNone) {
  std::vector<Record> records = {
      place('K', 1, {{Field::Heading, "#1. BATTERY TAP DRIPS"}, {Field::Step, "Wipe it."}}),
      place('K', 2, {{Field::Heading, "#2. TAP"}, {Field::Step, "Tap the post lightly."}}),
      place('K', 3, {{Field::Heading, "#3. TAP"}, {Field::Step, "Tap the cap lightly."}}),
      place('L', 1, {{Field::Heading, "#1. OIL"}, {Field::Step, "Oil drips under the car."}}),
      place('L', 2, {{Field::Heading, "#2. OIL"}, {Field::Step, "Oil drips under the car."}}),
      place('L', 3, {{Field::Heading, "#3. OIL"}, {Field::Step, "Oil drips under the car."}}),
  };
  for (const char letter : {'G', 'H'}) {
    for (int page = 1; page <= 3; ++page) {
      records.push_back(place(letter, page,
                              {{Field::Heading, "#" + std::to_string(page) + ". PLUMBING"},
                               {Field::Step, "A faucet that drips needs a washer."}}));
    }
  }
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const std::string first = first_place(*index, "faucet drips");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.front(), 'K') << first;
}

// "Top" is a word of the car's fluids and of the water heater's tank, no group gathers it, and
// it is neither guide's subject: the air conditioner's refrigerant page answers "top up the
// refrigerant", not the car's, which names the refrigerant in passing.
TEST(OffSubject, AWordOfTwoThingsGuidesIsTheSubjectOfNeither) {
  const std::vector<Record> records = {
      place('K', 1,
            {{Field::Heading, "#1. A/C"}, {Field::Cause, "Refrigerant work is for a shop."}}),
      place('K', 2, {{Field::Heading, "#2. FLUIDS"}, {Field::Step, "Top up the coolant."}}),
      place('K', 3, {{Field::Heading, "#3. FLUIDS"}, {Field::Step, "Top up the washer fluid."}}),
      place('H', 1, {{Field::Heading, "#1. TANK"}, {Field::Step, "Sediment settles at the top."}}),
      place('H', 2, {{Field::Heading, "#2. TANK"}, {Field::Step, "Insulate the top of the tank."}}),
      place('A', 1,
            {{Field::Heading, "#1. COOLING"},
             {Field::Step, "Low on refrigerant: a licensed technician adds it."}}),
      place('A', 2,
            {{Field::Heading, "#2. LINES"}, {Field::Step, "Refrigerant lines stay wrapped."}}),
      place('A', 3, {{Field::Heading, "#3. LINES"}, {Field::Step, "Refrigerant lines sweat."}}),
      place('B', 1, {{Field::Trouble, "1. Not cooling."}, {Field::Cause, "1. Refrigerant low."}}),
      place('B', 2, {{Field::Trouble, "2. Hissing."}, {Field::Cause, "1. Refrigerant leak."}}),
      place('K', 4, {{Field::Heading, "#4. FLUIDS"}, {Field::Step, "Top up the brake fluid."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const std::string first = first_place(*index, "top up the refrigerant");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(std::string("AB").find(first.front()), std::string::npos) << first;
}

// A query about a thing no guide covers answers nothing, though its words meet in a guide's line,
// unless it names a thing the guides are about other than as a part of that thing.
TEST(ThingsNoGuideCovers, AnswerNothingUnlessACoveredThingIsNamedBesideThem) {
  std::vector<Record> records = {
      place('K', 1, {{Field::Trouble, "1. Door stuck shut."}, {Field::Cause, "1. Lock frozen."}}),
      place('D', 1, {{Field::Trouble, "1. Outlet dead."}, {Field::Cause, "1. Its GFCI tripped."}}),
      place('J', 7, {{Field::Heading, "#7. MICROWAVE OVEN"}, {Field::Step, "Never run it empty."}}),
  };
  // The heater is the subject of its guide; each of its troubles is met in one place.
  int page = 0;
  for (const std::string_view trouble : {"cold", "noisy", "smoky", "leaking", "tripping"}) {
    ++page;
    records.push_back(
        place('E', page,
              {{Field::Trouble, std::to_string(page) + ". Heater " + std::string(trouble) + "."}}));
  }
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index =
      index_of(records, directory,
               {"garage", "opener", "tub", "dehumidifier", "next", "with", "mould", "roof"});
  ASSERT_TRUE(index) << index.error().message;
  const struct {
    std::string_view query;
    std::string_view first;  // empty: nothing
  } cases[] = {
      {"garage door opener stuck", ""},
      {"door stuck", "K1"},
      // A name is met as typed, filler and all.
      {"garage with the door stuck", "K1"},
      // The heater right after the name is the hot tub's own.
      {"hot tub heater noisy", ""},
      {"heater noisy", "E2"},
      // A covered thing named elsewhere may be what the query is about.
      {"heater noisy next to the dehumidifier", "E2"},
      // The outlet that feeds it is the house's wiring.
      {"hot tub outlet dead", "D1"},
      // The house's wiring is the guides' wherever it is named.
      {"kettle tripped the gfci", "D1"},
      // A thing a heading names is a guide's, though few places name it.
      {"microwave next to the kettle runs empty", "J7"},
      // Right after it as typed, not with words between.
      {"mould by the heater, noisy", "E2"},
      // A part of the building is where the heater stands.
      {"roof heater noisy", "E2"},
  };
  for (const auto& [query, first] : cases) EXPECT_EQ(first_place(*index, query), first) << query;
}

// A room or the season is where or when a trouble shows, not a thing the guides cover: it makes
// no query about a thing no guide covers the guides', though a place names the room.
TEST(ThingsNoGuideCovers, ARoomOrASeasonMakesNoneOfThemTheGuides) {
  const std::vector<Record> records = {
      place('D', 1, {{Field::Trouble, "1. No power to a room."}, {Field::Cause, "1. Breaker."}}),
      place('E', 1, {{Field::Trouble, "1. Heater noisy in the fall."}}),
      place('E', 2,
            {{Field::Trouble, "2. Heater cold."}, {Field::Cause, "1. Room wall vent shut."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index =
      index_of(records, directory, {"mould"},
               "[things]\nheater, boiler\n[context]\nroom, bedroom\nfall, autumn\n");
  ASSERT_TRUE(index) << index.error().message;
  const struct {
    std::string_view query;
    std::string_view first;  // empty: nothing
  } cases[] = {
      {"mould on the bedroom walls", ""},
      {"no power to the bedroom", "D1"},
      {"boiler noisy in autumn", "E1"},
  };
  for (const auto& [query, first] : cases) EXPECT_EQ(first_place(*index, query), first) << query;
}

// A search stems only the names that open with the first two letters of a query word's stem,
// which holds only while a name's first word keeps them when stemmed ("dying" would not: "die").
TEST(ThingsNoGuideCovers, EachNameOpensWithTheLettersOfItsFirstWordsStem) {
  for (const UncoveredThing& thing : kThingsNoGuideCovers) {
    const std::vector<std::string> words = words_of(thing.name.view());
    ASSERT_FALSE(words.empty()) << thing.name.view();
    const std::string first_stem = stem(words.front());
    const std::size_t kept = std::min<std::size_t>(2, first_stem.size());
    EXPECT_EQ(thing.name.view().substr(0, kept), std::string_view(first_stem).substr(0, kept))
        << thing.name.view();
  }
}

std::vector<std::string> stems_of_text(std::string_view text) {
  const std::vector<std::string> words = words_of(text);
  std::vector<std::string> stems;
  stems.reserve(words.size());
  for (const std::string& word : words) stems.push_back(stem(word));
  return stems;
}

// Whether a name's stems stand in a phrase's past its opening word.
bool stands_past_the_opening(const std::vector<std::string>& phrase,
                             const std::vector<std::string>& name) {
  return !name.empty() && phrase.size() > 1 &&
         std::search(phrase.begin() + 1, phrase.end(), name.begin(), name.end()) != phrase.end();
}

// A name met inside a phrase of the householder's vocabulary, anywhere but at its opening (where
// "chimney pipe" runs on past "chimney" and is the flue), would answer nothing to a query about
// the thing the phrase names: "roses" would take "shower rose clogged" from the shower head.
TEST(ThingsNoGuideCovers, NoNameStandsInsideAPhraseOfTheVocabulary) {
  std::ifstream file(std::string(DWELLKIT_SOURCE_DIR) + "/src/search/householder_words.txt");
  ASSERT_TRUE(file);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const auto groups = read_vocabulary(text);
  ASSERT_TRUE(groups) << groups.error().message;
  std::vector<std::pair<std::string, std::vector<std::string>>> phrases;
  for (const SynonymGroup& group : *groups) {
    if (!group.homes.empty()) continue;
    for (const std::string& phrase : group.phrases) {
      phrases.emplace_back(phrase, stems_of_text(phrase));
    }
  }
  for (const UncoveredThing& thing : kThingsNoGuideCovers) {
    const std::vector<std::string> name = stems_of_text(thing.name.view());
    for (const auto& [phrase, stems] : phrases) {
      EXPECT_FALSE(stands_past_the_opening(stems, name))
          << thing.name.view() << " in \"" << phrase << '"';
    }
  }
}

TEST_F(SmallGuides, PutsThePlaceThatSaysGetOutFirstForADanger) {
  // The range's page says "gas" and "smell" more, and in its trouble; the oven's says to get out
  // too, in its remedy, but the emergency procedure comes first, unless the query names the
  // oven, whose page says to get out.
  EXPECT_EQ(places("gas range smell").front(), "F2");
  EXPECT_EQ(places("gas smell").front(), "F2");
  EXPECT_EQ(places("smell gas oven").front(), "J4");
  // The danger and a thing: the thing's places follow, though they say nothing of the danger.
  const std::vector<std::string> with_receptacle = places("gas smell from the receptacle");
  ASSERT_GE(with_receptacle.size(), 2u);
  EXPECT_EQ(with_receptacle.front(), "F2");
  EXPECT_NE(std::ranges::find(with_receptacle, "D2"), with_receptacle.end());
  // Water with electricity, a lamp's too; but a light that a burner or a pilot lights is a
  // flame's, and water on it is no danger of electricity.
  EXPECT_EQ(places("water dripping from the ceiling lamp").front(), "H3");
  for (const std::string_view flame : {"oven burner wet and it will not light",
                                       "water on the burner and the oven will not light"}) {
    const std::vector<std::string> found = places(flame);
    ASSERT_FALSE(found.empty()) << flame;
    EXPECT_EQ(found.front().front(), 'J') << flame;
  }
  // Gas named as a fuel is no danger.
  EXPECT_EQ(places("gas range").front(), "J3");
  EXPECT_EQ(places("gas water heater yearly").front(), "H1");
}

// A burning smell with no smoke seen is met where it comes from: the furnace's emergency says to
// switch off the furnace, which is no help at a warm receptacle; with nothing else named, or with
// the furnace, the emergency comes first.
TEST(Dangers, ABurningSmellIsTheNamedThingsUnlessTheEmergencyNamesItToo) {
  const std::vector<Record> records = {
      place('D', 2,
            {{Field::Trouble, "2. Receptacle warm to the touch."},
             {Field::Cause, "1. Loose or burned wire."},
             {Field::Remedy, "1. Breaker off; scorched: call an electrician."}}),
      place('F', 1, {{Field::Trouble, "1. Furnace is noisy."}, {Field::Cause, "1. Loose panel."}}),
      place('F', 7,
            {{Field::Trouble, "6. Emergency procedures."},
             {Field::Cause, "2. Strong burning smell."},
             {Field::Remedy, "1. Furnace off; smoke seen: get out, call 911."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index = index_of(records, directory);
  ASSERT_TRUE(index) << index.error().message;
  const struct {
    std::string_view query;
    std::string_view first;
  } cases[] = {
      {"burning smell", "F7"},
      {"burning smell from the furnace", "F7"},
      {"burning smell from the receptacle", "D2"},
      {"smoke from the receptacle", "F7"},
  };
  for (const auto& [query, first] : cases) EXPECT_EQ(first_place(*index, query), first) << query;
}

TEST(Dangers, AThingsWordThatMeansTheDangerTooDoesNotNameItWhereOnlyTheDangerStands) {
  const std::vector<Record> records = {
      place('C', 1,
            {{Field::Heading, "#1. SAFETY INSPECTION"},
             {Field::Step, "Check cords and plugs for frays and scorch marks."}}),
      place('D', 1, {{Field::Trouble, "1. No power."}, {Field::Remedy, "1. Plug in a lamp."}}),
      place('H', 5,
            {{Field::Trouble, "5. Tub drains slowly."}, {Field::Remedy, "1. Pull the plug."}}),
      place('K', 3, {{Field::Heading, "#3. TUNE-UP"}, {Field::Step, "Change the spark plugs."}}),
      place('L', 13,
            {{Field::Trouble, "11. Smoke, flames or a burning smell."},
             {Field::Remedy, "1. Everyone out; call 911."}}),
  };
  const testing::TempDir directory;
  const platform::Outcome<GuideIndex> index =
      index_of(records, directory, {}, "[troubles]\nburned, sparks, scorch marks\n");
  ASSERT_TRUE(index) << index.error().message;
  EXPECT_EQ(first_place(*index, "sparks and a burning smell from the plug"), "C1");
  EXPECT_EQ(first_place(*index, "burning smell and smoke"), "L13");
}

// The index with bytes of its middle turned over: it still opens, and fails as it is read.
std::string scrambled(std::string bytes) {
  for (std::size_t at = bytes.size() / 3; at < 2 * bytes.size() / 3; at += 97) {
    bytes[at] = static_cast<char>(~bytes[at]);
  }
  return bytes;
}

TEST_F(SmallGuides, AMissingOrDamagedIndexIsAnErrorNamingTheFile) {
  const platform::Outcome<GuideIndex> none =
      GuideIndex::open((directory_.path() / "none.xapian").string());
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().message.find("none.xapian"), std::string::npos) << none.error().message;
  const std::string whole = testing::read_file(path_.string());
  const std::vector<std::pair<std::string, std::string>> damaged = {
      {"empty", ""},
      {"text", "not an index\n"},
      {"half", whole.substr(0, whole.size() / 2)},
      {"zeros", std::string(whole.size(), '\0')},
      {"scrambled", scrambled(whole)},
  };
  for (const auto& [name, bytes] : damaged) {
    const std::filesystem::path file = directory_.path() / (name + ".xapian");
    std::ofstream(file, std::ios::binary) << bytes;
    const platform::Outcome<GuideIndex> opened = GuideIndex::open(file.string());
    const std::string found_error =
        opened ? opened->find("receptacle", 5).error : opened.error().message;
    EXPECT_NE(found_error.find(file.string()), std::string::npos) << name << ": " << found_error;
  }
  // A place beyond those whose guides the index lists, which the ranking would look up past the
  // list's end.
  const std::filesystem::path grown = directory_.path() / "grown.xapian";
  {
    Xapian::WritableDatabase database(grown.string(), Xapian::DB_CREATE);
    for (const char* word : {"receptacle", "outlet"}) {
      Xapian::Document document;
      document.add_term(word);
      database.add_document(document);
    }
    database.set_metadata(std::string(kFormatKey), std::string(kFormat));
    database.set_metadata(std::string(kPlacesKey), "1");
    database.set_metadata(std::string(kLettersKey), "C");
    database.commit();
  }
  const platform::Outcome<GuideIndex> opened = GuideIndex::open(grown.string());
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().message.find(grown.string()), std::string::npos)
      << opened.error().message;
}

// A guide's places need not stand together in the places' file: one after another guide's is
// found all the same.
TEST(StoredPlaces, APlaceIsFoundAfterAnotherGuidesPlaces) {
  const std::vector<Record> written = {
      place('D', 2, {{Field::Trouble, "2. Warm."}}),
      place('H', 12, {{Field::Remedy, "1. Call."}}),
      place('D', 5, {{Field::Trouble, "5. Dead."}}),
  };
  const platform::Outcome<PlaceTexts> texts = PlaceTexts::read(place_texts_data(written));
  ASSERT_TRUE(texts) << texts.error().message;
  for (const Record& expected : written) {
    const platform::Outcome<Record> found = texts->place(expected.letter, expected.page, "");
    ASSERT_TRUE(found) << expected.letter << expected.page << ": " << found.error().message;
    EXPECT_EQ(record_data(*found), record_data(expected));
  }
}

// The places' file as the index build writes it: each place back as it was, looked up by its
// letter, page and keys; and every way it can be missing or damaged is an error naming the file,
// found as it is opened or, for a place damaged within, as that place is asked for.
TEST_F(SmallGuides, ThePlacesFileGivesEachPlaceBackOrAnErrorNamingIt) {
  // A picture before its page: the page is not taken for it.
  const std::vector<Record> written = {
      place('D', 2, {{Field::Subject, "(V) VIEW"}, {Field::Caption, "Its wires"}}, "V"),
      place('D', 2, {{Field::Title, "ELECTRICAL REPAIR"}, {Field::Trouble, "2. Warm."}}),
      place('H', 12, {{Field::Title, "PLUMBING REPAIR"}, {Field::Remedy, "1. Call."}}),
  };
  const std::string whole = place_texts_data(written);
  const std::filesystem::path file = directory_.path() / "guides.places";
  std::ofstream(file, std::ios::binary) << whole;
  const platform::Outcome<PlaceTexts> texts = PlaceTexts::read_file(file.string());
  ASSERT_TRUE(texts) << texts.error().message;
  ASSERT_EQ(texts->size(), written.size());
  for (const Record& expected : written) {
    const platform::Outcome<Record> found =
        texts->place(expected.letter, expected.page, expected.then_keys);
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(record_data(*found), record_data(expected));
    // With the stems of its lines, which the search reads instead of stemming the text again.
    EXPECT_EQ(found->line_stems, place_line_stems(expected.lines));
  }
  const platform::Outcome<Record> picture = texts->place('D', 2, "V");
  ASSERT_TRUE(picture) << picture.error().message;
  EXPECT_EQ(picture->line_stems, (std::vector<std::vector<std::string>>{{"v", "view"}, {}}));
  // A page is not its picture, nor page 1 page 12: the index asks for none such.
  for (const auto& [letter, page, keys] : std::vector<std::tuple<char, int, std::string>>{
           {'D', 2, "VV"}, {'D', 1, ""}, {'H', 1, ""}, {'F', 2, ""}}) {
    const platform::Outcome<Record> found = texts->place(letter, page, keys);
    ASSERT_FALSE(found) << letter << page << keys;
    EXPECT_NE(found.error().message.find(file.string()), std::string::npos)
        << found.error().message;
  }

  const platform::Outcome<PlaceTexts> none =
      PlaceTexts::read_file((directory_.path() / "none.places").string());
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().message.find("none.places"), std::string::npos) << none.error().message;
  const std::size_t last_place = whole.rfind("H\t12");
  // Each damage, and whether it is found as the file opens or only as the place is asked for.
  struct Damage {
    std::string name;
    std::string bytes;
    bool found_opening;
  };
  const std::string before_last = whole.substr(0, last_place);
  const std::vector<Damage> damaged = {
      {"empty", "", true},
      {"text", "not a places file\n", true},
      {"other format", "dwellkit places 0" + whole.substr(whole.find('\n')), true},
      {"no count", std::string(kPlaceTextsFormat) + "\n" + whole.substr(whole.find("D\t2")), true},
      {"cut in a place", whole.substr(0, whole.size() - 4), true},
      {"cut between places", before_last, true},
      {"a line of no kind", before_last + "H\t12\t\tpage 12\tx\nsayings\tCall.\n\n", false},
      {"a page of no number", before_last + "H\ttwelve\t\tpage 12\tx\ntitle\tA\n\n", false},
      {"a place of no lines", before_last + "H\t12\t\tpage 12\tx\n\n", false},
      {"no stems", before_last + "H\t12\t\tpage 12\tx\ntitle\tA\n\n", false},
      {"stems of more lines", before_last + "H\t12\t\tpage 12\tx\ntitle\tA\n|a|b\n\n", false},
      {"an empty stem", before_last + "H\t12\t\tpage 12\tx\ntitle\tA B\n|a  b\n\n", false},
  };
  for (const auto& [name, bytes, found_opening] : damaged) {
    const std::filesystem::path damaged_file = directory_.path() / (name + ".places");
    std::ofstream(damaged_file, std::ios::binary) << bytes;
    const platform::Outcome<PlaceTexts> opened = PlaceTexts::read_file(damaged_file.string());
    ASSERT_EQ(!opened, found_opening) << name;
    std::string error = opened ? std::string() : opened.error().message;
    if (opened) {
      EXPECT_TRUE(opened->place('D', 2, "V")) << name;
      const platform::Outcome<Record> found = opened->place('H', 12, "");
      error = found ? "no error" : found.error().message;
    }
    EXPECT_NE(error.find(damaged_file.string()), std::string::npos) << name << ": " << error;
  }
}

}  // namespace
}  // namespace dwellkit::search

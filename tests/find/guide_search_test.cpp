// Symptoms as a householder types them, each with the guide and page that must come first, over
// the guides as the program draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/find_command.h"
#include "search/guide_index.h"

namespace dwellkit::search {
namespace {

struct Symptom {
  std::string_view words;
  char letter;
  int page;
  std::string_view then_keys = "";
};

const Index& guides() {
  static const Index index(guide_records());
  return index;
}

TEST(GuideSearch, EachSymptomRanksItsGuidesPageFirst) {
  // clang-format off
  const std::vector<Symptom> symptoms = {
      {"breaker keeps tripping",     'D', 1},
      {"no heat",                    'F', 1},
      {"dead outlet",                'D', 1},
      {"flickering lights",          'D', 3},
      {"pilot light won't stay lit", 'F', 3},
      // A bare "gas smell" is as much the range's (J) or the water heater's (H) as the furnace's.
      {"furnace gas smell",          'F', 7},
      {"AC not cooling",             'B', 2},
      {"dripping faucet",            'H', 1},
      {"toilet runs",                'H', 3},
      {"relief valve dripping",      'H', 16},
      {"outdoor faucet leaks",       'H', 17},
      {"sump pump",                  'H', 18},
      {"toilet rocks",               'H', 19},
      {"flat tire",                  'L', 5},
      // Only a label drawn in the picture names it: read back from the picture itself.
      {"weatherhead",                'D', 4, "CV"},
  };
  // clang-format on
  for (const Symptom& symptom : symptoms) {
    const std::vector<Hit> hits = guides().find(symptom.words);
    ASSERT_FALSE(hits.empty()) << symptom.words;
    const Record& first = guides().record(hits.front().record);
    EXPECT_EQ(first.letter, symptom.letter) << symptom.words;
    EXPECT_EQ(first.page, symptom.page) << symptom.words;
    EXPECT_EQ(first.then_keys, symptom.then_keys) << symptom.words;
  }
}

TEST(GuideSearch, ReadsCellsAsWholeEntriesAndKeepsAContinuedHeading) {
  const auto line_of = [](char letter, int page, Field field, std::string_view text) {
    for (std::size_t at = 0; at < guides().size(); ++at) {
      const Record& record = guides().record(at);
      if (record.letter != letter || record.page != page || !record.then_keys.empty()) continue;
      for (const Line& line : record.lines) {
        if (line.field == field && line.text == text) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(line_of('D', 1, Field::Trouble, "2. No power to a room or area."));
  EXPECT_TRUE(line_of('D', 1, Field::Remedy, "2. Breaker trips again: call an electrician."));
  // Page 3 of electrical maintenance writes no heading: page 2's stays on the screen.
  EXPECT_TRUE(line_of('C', 3, Field::Heading, "#1. SAFETY INSPECTION (Continued)"));
}

TEST(GuideSearch, TellsTheCommandThatOpensEachPlace) {
  const std::vector<Hit> hits = guides().find("pilot lighting instructions");
  ASSERT_FALSE(hits.empty());
  std::vector<std::string> commands;
  for (const Hit& hit : hits) commands.push_back(open_command(guides().record(hit.record)));
  EXPECT_NE(std::ranges::find(commands, "dwellkit --page=3 F"), commands.end());
  EXPECT_NE(std::ranges::find(commands, "dwellkit --page=3 F, then type P"), commands.end());
}

}  // namespace
}  // namespace dwellkit::search

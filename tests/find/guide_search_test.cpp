// The search over the guides as the program shows them now: the shipped index holds every place
// the program draws, and each trouble and heading, typed as it reads, finds its own page.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "search/find_command.h"
#include "search/guide_index.h"
#include "search/index_build.h"
#include "search/index_format.h"
#include "search/place_texts.h"
#include "search/ranking.h"
#include "search/words.h"
#include "support/shipped_index.h"

namespace dwellkit::search {
namespace {

using dwellkit::testing::shipped;

TEST(GuideSearch, TheShippedIndexHoldsEveryPlaceTheProgramShowsNow) {
  const platform::Outcome<std::vector<Record>> read = shipped().read_every_record();
  ASSERT_TRUE(read) << read.error().message;
  const std::vector<Record>& stored = *read;
  const std::vector<Record> now = guide_records();
  ASSERT_EQ(stored.size(), now.size()) << "the guides changed since the index was built: make";
  for (std::size_t at = 0; at < now.size(); ++at) {
    EXPECT_EQ(record_data(stored[at]), record_data(now[at]))
        << "the guides changed since the index was built: make";
  }
  EXPECT_EQ(shipped().size(), now.size());
}

// The text of those places, beside the index, is what the program shows of each now, and their
// stems are those the search works out from that text.
TEST(GuideSearch, TheShippedPlacesFileHoldsTheTextTheProgramShowsNow) {
  const platform::Outcome<PlaceTexts> texts =
      PlaceTexts::read_file(std::string(DWELLKIT_RUN_DIR) + "/" + kPlaceTextsFileName);
  ASSERT_TRUE(texts) << texts.error().message;
  const std::vector<Record> given = places_given(guide_records(), &place_shown);
  ASSERT_EQ(texts->size(), given.size()) << "the guides changed since the file was built: make";
  for (std::size_t at = 0; at < given.size(); ++at) {
    const platform::Outcome<Record> stored = texts->place_at(at);
    ASSERT_TRUE(stored) << stored.error().message;
    EXPECT_EQ(record_data(*stored), record_data(given[at]))
        << "the guides changed since the file was built: make";
    EXPECT_EQ(stored->line_stems, place_line_stems(given[at].lines))
        << "the stems changed since the file was built: make";
  }
}

// The index keeps no text of the places the program gives: opened without them, a search that
// reaches such a place says so, naming the index, rather than ranking a place of no words.
TEST(GuideSearch, ThePagesTextComesFromTheProgram) {
  const std::string path = std::string(DWELLKIT_RUN_DIR) + "/" + kIndexFileName;
  const platform::Outcome<GuideIndex> bare = GuideIndex::open(path);
  ASSERT_TRUE(bare) << bare.error().message;
  const Found found = bare->find("breaker keeps tripping", 3);
  EXPECT_TRUE(found.hits.empty());
  EXPECT_NE(found.error.find(path), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("neither in the index nor in the program"), std::string::npos)
      << found.error;
}

// A trouble or heading as a person would type it: without its number, "(Continued)" or "#".
std::string as_typed(const std::string& text) {
  std::string typed;
  for (const std::string& word : words_of(text)) {
    const bool number = word.find_first_not_of("0123456789") == std::string::npos;
    if (!number && word != "continued") (typed += typed.empty() ? "" : " ") += word;
  }
  return typed;
}

TEST(GuideSearch, EachTroubleAndHeadingFindsItsOwnPage) {
  // Some headings stand in two guides ("SAFETY INSPECTION"): a few may rank below another guide's.
  int asked = 0;
  int first = 0;
  std::vector<std::string> missed;
  for (const Record& record : guide_records()) {
    if (!record.then_keys.empty()) continue;
    for (const Line& line : record.lines) {
      if ((line.field != Field::Trouble && line.field != Field::Heading) || is_continued(line)) {
        continue;
      }
      // A caution that stands in the trouble column names no trouble a person would look up.
      const bool notice = line.text.starts_with("CAUTION") || line.text.starts_with("NOTE") ||
                          line.text.starts_with("WARNING");
      const std::string query = as_typed(line.text);
      if (query.empty() || notice) continue;
      ++asked;
      const Found found = shipped().find(query, 3);
      bool held = false;
      for (std::size_t at = 0; at < found.hits.size(); ++at) {
        const Record& hit = found.hits[at].record;
        if (hit.letter != record.letter || hit.page != record.page) continue;
        held = true;
        first += at == 0 ? 1 : 0;
        break;
      }
      if (!held)
        missed.push_back(std::string(1, record.letter) + std::to_string(record.page) + ": " +
                         query);
    }
  }
  std::printf("troubles and headings: %d, own page first: %d\n", asked, first);
  EXPECT_GT(asked, 60);
  EXPECT_GE(10 * first, 8 * asked);
  EXPECT_LE(50 * missed.size(), static_cast<std::size_t>(asked))
      << ::testing::PrintToString(missed);
}

TEST(GuideSearch, APlaceBeyondAPageOpensWithTheKeysThatLeadThere) {
  // Each side page and picture, by the words of the line that offers it.
  int found_with_keys = 0;
  for (const Record& record : guide_records()) {
    if (record.then_keys.empty() || record.lines.empty()) continue;
    const Found found = shipped().find(as_typed(record.lines.front().text), 5);
    for (const Hit& hit : found.hits) {
      if (hit.record.letter == record.letter && hit.record.then_keys == record.then_keys &&
          open_command(hit.record) == open_command(record)) {
        ++found_with_keys;
        break;
      }
    }
  }
  EXPECT_GT(found_with_keys, 20);
  const Record side_page{
      .letter = 'F', .guide = "", .page = 3, .then_keys = "P", .place = "", .lines = {}};
  EXPECT_EQ(open_command(side_page), "dwellkit --page=3 F, then type P");
  EXPECT_EQ(open_command(side_page, true), "dwellkit --page=3 --linear F, then type P");
}

// A query that names a danger has a place that says to get out and call first.
TEST(GuideSearch, ADangerPutsThePlaceThatSaysGetOutAndCallFirst) {
  for (const std::string_view query :
       {"gas leak", "smell gas in the kitchen", "carbon monoxide alarm", "co detector going off",
        "smoke coming from the furnace", "burning smell", "water near an outlet"}) {
    const Found found = shipped().find(query, 5);
    ASSERT_FALSE(found.hits.empty()) << query;
    std::string text;
    for (const Line& line : found.hits.front().record.lines) (text += line.text) += '\n';
    for (char& letter : text) letter = static_cast<char>(std::tolower(letter));
    const bool get_out = text.find("leave") != std::string::npos ||
                         text.find("get out") != std::string::npos ||
                         text.find("stay out") != std::string::npos;
    EXPECT_TRUE(get_out && text.find("call") != std::string::npos) << query << ":\n" << text;
  }
}

TEST(GuideSearch, AWordTheGuidesUseOnceInPassingIsLeftOutLikeOneTheyLack) {
  // "fine" stands only in the tools' dust mask, "far" only in heat turned down too far: what
  // the query is about meets without them. Beside one word of a place, such a word is no answer.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"low water pressure in the shower, everything else fine", "H8"},
      {"how far should the ladder foot be from the wall", "T16"},
      {"noisy street", ""},
  };
  for (const auto& [query, page] : cases) {
    const Found found = shipped().find(query, 3);
    if (page.empty()) {
      EXPECT_TRUE(found.hits.empty()) << query;
      continue;
    }
    ASSERT_FALSE(found.hits.empty()) << query;
    const Record& first = found.hits.front().record;
    EXPECT_EQ(std::string(1, first.letter) + std::to_string(first.page), page) << query;
  }
}

}  // namespace
}  // namespace dwellkit::search

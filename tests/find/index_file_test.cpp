// The index --find reads: the file the build ships is the program's own, and a file that is not
// one is refused with the reason.
#include "search/index_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "search/guide_index.h"
#include "support/files.h"

namespace dwellkit::search {
namespace {

std::vector<std::string> words_between_blanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c != ' ') {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  return words;
}

TEST(IndexFile, TheShippedIndexIsWhatTheProgramShowsNow) {
  const std::string shipped =
      testing::read_file(std::string(DWELLKIT_RUN_DIR) + "/" + kIndexFileName);
  std::string error;
  const std::optional<Index> read = read_index_file_text(shipped, error);
  ASSERT_TRUE(read) << error;
  EXPECT_GT(read->size(), 150u);
  // The dictionary's words are the build machine's; everything else comes from the program.
  Index fresh(guide_records());
  fresh.set_real_words(words_between_blanks(std::string(read->real_words())));
  EXPECT_EQ(index_file_text(fresh), shipped)
      << "the guides changed since the index was built: rebuild it (make)";
  // Words of the language a misspelling could be taken for, none of them the guides' own.
  const std::vector<std::string> real = words_between_blanks(std::string(read->real_words()));
  EXPECT_GT(real.size(), 1000u);
  for (const std::string& word : real) EXPECT_FALSE(read->knows(word)) << word;
}

TEST(IndexFile, ReadsBackWhatItWroteAndRefusesWhatIsNoIndex) {
  Index index({{.letter = 'D',
                .guide = "electrical repair",
                .page = 2,
                .then_keys = "CV",
                .place = "picture elart.pic",
                .lines = {{Field::Trouble, "1. Breaker trips."}, {Field::Label, "METER"}}}});
  index.set_real_words({"roof", "tripe"});
  const std::string text = index_file_text(index);
  std::string error;
  const std::optional<Index> read = read_index_file_text(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(index_file_text(*read), text);
  EXPECT_EQ(read->record(0).then_keys, "CV");
  EXPECT_FALSE(read->find("breaker").empty());
  // A word line damaged past reading is left out, and the rest still found.
  std::string damaged = text;
  damaged.replace(damaged.find("word\tbreaker\t"), 13, "word\tbreaker\tx\t7");
  const std::optional<Index> partly = read_index_file_text(damaged, error);
  ASSERT_TRUE(partly) << error;
  EXPECT_TRUE(partly->find("breaker").empty());
  EXPECT_FALSE(partly->find("trips").empty());

  struct Refused {
    std::string text;
    std::string_view reason;
  };
  const std::string first = text.substr(0, text.find('\n') + 1);
  const std::vector<Refused> refused = {
      {"", "not a guide index"},
      {"dwellkit guide index 3\n", "not a guide index of this version"},
      {first + "place\tD\t0\t\tpage 1\tguide\t0\n", "line 2: a place needs"},
      {first + "place\tD\t1\t\tpage 1\tguide\n", "line 2: a place needs"},
      {first + "place\tD\t1\t\tpage 1\tguide\t99\ntrouble\tx\n", "line 2: a place needs"},
      {first + "trouble\tno place yet\n", "line 2: neither a place"},
      {first + "place\tD\t1\t\tpage 1\tguide\t0\nsmell\tgas\n", "after place 1: neither a place"},
      {first + "meaning\tsmell\n", "line 2: a meaning needs"},
  };
  for (const Refused& bad : refused) {
    error.clear();
    EXPECT_FALSE(read_index_file_text(bad.text, error)) << bad.text;
    EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
  }
  EXPECT_FALSE(read_index_file("/nonexistent/guides.idx", error));
  EXPECT_NE(error.find("cannot read /nonexistent/guides.idx"), std::string::npos) << error;
}

}  // namespace
}  // namespace dwellkit::search

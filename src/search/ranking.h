// Finding a symptom in the guides' index: the words as a householder types them, spelling
// corrected from the index's own words, each word or known phrase widened to its synonyms, the
// places ranked by BM25 over the lines' weighted words and by how many of the query's words meet
// there, with a floor below which the answer is "nothing", and a place that says to get out and
// call first whenever the query names a danger (gas, carbon monoxide, smoke, burning, water
// with electricity).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/record.h"

namespace dwellkit::search {

struct Hit {
  Record record;
  // The record's lines that hold words of the query: those with the most first, then in reading
  // order.
  std::vector<std::size_t> lines;
};

struct Found {
  std::vector<Hit> hits;  // best first
  // The query as it was read when a word of it was taken for a guide's word it is a misspelling
  // of ("furnace not working" for "furnase not working"); empty when none was.
  std::string read_as;
  // The words of the query (lower case, each once) that no guide holds nor the vocabulary knows.
  std::vector<std::string> unknown_words;
  // Why the index could not be read; when set, nothing else is.
  std::string error;
};

class GuideIndex {
 public:
  // The opened database and what it says of the guides, as the ranking reads them.
  struct Database;

  // The index file at path; the error says why (naming the file) when it is missing or is no
  // such index. place_shown gives the text of the places the index keeps none of.
  static platform::Outcome<GuideIndex> open(const std::string& path,
                                            PlaceSource place_shown = nullptr);

  // The best places for the query, at most limit. None when the guides are not about it.
  Found find(std::string_view query, std::size_t limit) const;

  // How many places the index holds.
  std::size_t size() const;

  // Every record the index holds, in its order; the error says why when one cannot be read.
  platform::Outcome<std::vector<Record>> read_every_record() const;

  // The distinct words (stems) of the guides the index holds.
  std::size_t word_count() const;

 private:
  explicit GuideIndex(std::shared_ptr<const Database> database, std::string path);
  std::shared_ptr<const Database> database_;
  std::string path_;
};

}  // namespace dwellkit::search

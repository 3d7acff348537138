// Builds the search's index from the guides as the program shows them (every page's text, and
// every side page and picture as one walk through each guide shows it) and the householder's
// vocabulary. Run in the program directory, where the pictures and the CGA driver file are. The
// dictionaries named after the vocabulary (one word a line) tell which words no guide has are
// spelled right all the same, so that the search never takes them for a guide's word typed wrong.
// For the benchmark: --copies=N indexes every place N times over (guides N times as long), and
// --text=FILE writes the guides' text as a person reads it (each place named, then its lines).
// Beside the index it writes the text of the places the index keeps none of (guides.places).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "search/guide_index.h"
#include "search/index_build.h"
#include "search/page_lines.h"
#include "search/place_texts.h"
#include "search/vocabulary.h"

namespace {

// The dictionary's words of lower-case letters only: names and possessives are left out.
std::vector<std::string> dictionary_words(const char* path) {
  std::vector<std::string> words;
  std::ifstream in(path);
  std::string word;
  while (std::getline(in, word)) {
    bool plain = !word.empty();
    for (char letter : word) plain = plain && letter >= 'a' && letter <= 'z';
    if (plain) words.push_back(word);
  }
  return words;
}

// The guides' text, for grep to search side by side with --find.
bool write_text(const char* path, const std::vector<dwellkit::search::Record>& records) {
  std::ofstream out(path);
  for (const dwellkit::search::Record& record : records) {
    out << record.letter << ' ' << record.guide << ", " << record.place << '\n';
    for (const dwellkit::search::Line& line : record.lines) out << line.text << '\n';
  }
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  int copies = 1;
  const char* text_path = nullptr;
  int first = 1;
  for (; first < argc && std::string_view(argv[first]).starts_with("--"); ++first) {
    const std::string_view option = argv[first];
    if (option.starts_with("--copies=")) {
      copies = std::max(1, std::atoi(argv[first] + 9));
    } else if (option.starts_with("--text=")) {
      text_path = argv[first] + 7;
    } else {
      first = argc;
    }
  }
  if (argc - first < 2) {
    std::fprintf(stderr,
                 "usage: make_find_index [--copies=N] [--text=FILE] OUTPUT VOCABULARY "
                 "[DICTIONARY...]\n");
    return 2;
  }
  argv += first - 1;
  argc -= first - 1;
  std::ifstream vocabulary_file(argv[2]);
  std::stringstream vocabulary_text;
  vocabulary_text << vocabulary_file.rdbuf();
  const auto vocabulary = dwellkit::search::read_vocabulary(vocabulary_text.str());
  if (!vocabulary_file || !vocabulary || vocabulary->empty()) {
    std::fprintf(stderr, "make_find_index: %s: %s\n", argv[2],
                 vocabulary ? "no synonyms read" : vocabulary.error().message.c_str());
    return 1;
  }
  std::vector<std::string> dictionary;
  for (int at = 3; at < argc; ++at) {
    const std::vector<std::string> words = dictionary_words(argv[at]);
    if (words.empty()) {
      std::fprintf(stderr, "make_find_index: no words in %s\n", argv[at]);
      return 1;
    }
    dictionary.insert(dictionary.end(), words.begin(), words.end());
  }
  const std::vector<dwellkit::search::Record> once = dwellkit::search::guide_records();
  std::vector<dwellkit::search::Record> records;
  for (int copy = 0; copy < copies; ++copy) records.insert(records.end(), once.begin(), once.end());
  if (text_path != nullptr && !write_text(text_path, records)) {
    std::fprintf(stderr, "make_find_index: cannot write %s\n", text_path);
    return 1;
  }
  const std::string error = dwellkit::search::write_index(records, *vocabulary, dictionary, argv[1],
                                                          &dwellkit::search::place_shown);
  if (!error.empty()) {
    std::fprintf(stderr, "make_find_index: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The text of the places the index keeps none of, beside it.
  const std::string places_path =
      (std::filesystem::path(argv[1]).parent_path() / dwellkit::search::kPlaceTextsFileName)
          .string();
  const std::string places = dwellkit::search::place_texts_data(
      dwellkit::search::places_given(records, &dwellkit::search::place_shown));
  std::ofstream places_file(places_path, std::ios::binary);
  if (!places_file.write(places.data(), static_cast<std::streamsize>(places.size())).flush()) {
    std::fprintf(stderr, "make_find_index: cannot write %s\n", places_path.c_str());
    return 1;
  }
  return 0;
}

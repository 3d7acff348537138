// Builds the search's index from the guides as the program shows them: every page's text, and
// every side page and picture as one walk through each guide shows it. Run in the program
// directory, where the pictures and the CGA driver file are. The dictionaries named after the
// output (one word a line) tell which words no guide has are spelled right all the same, so that
// the search never takes them for a guide's word typed wrong.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "search/guide_index.h"
#include "search/index_file.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_find_index OUTPUT [DICTIONARY...]\n");
    return 2;
  }
  dwellkit::search::Index index(dwellkit::search::guide_records());
  std::vector<std::string> dictionary;
  for (int at = 2; at < argc; ++at) {
    const std::vector<std::string> words = dictionary_words(argv[at]);
    if (words.empty()) {
      std::fprintf(stderr, "make_find_index: no words in %s\n", argv[at]);
      return 1;
    }
    dictionary.insert(dictionary.end(), words.begin(), words.end());
  }
  index.set_real_words(dwellkit::search::confusable_words(index, dictionary));
  const std::string text = dwellkit::search::index_file_text(index);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "make_find_index: cannot write %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "make_find_index: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

// A set of words kept in a few bits each (a Bloom filter): the words of the language that no
// guide has but that lie near a guide's word, which the search must not take for misspellings.
// It never misses a word it was given; it takes a word it was not given for one of them about
// once in a thousand, which leaves that misspelling uncorrected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::search {

// The filter's bytes for words.
std::string word_filter_of(const std::vector<std::string>& words);

// Whether the filter's bytes may hold word: true for every word it was made from.
bool word_filter_holds(std::string_view filter, std::string_view word);

}  // namespace dwellkit::search

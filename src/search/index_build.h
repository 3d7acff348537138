// Writing the search's index at build time, from the guides as the program shows them and the
// householder's vocabulary.
#pragma once

#include <string>
#include <vector>

#include "search/record.h"
#include "search/vocabulary.h"

namespace dwellkit::search {

// The places whose lines place_shown gives as they are: the index keeps them without their lines,
// and the index build writes them beside it (search/place_texts.h).
std::vector<Record> places_given(const std::vector<Record>& records, PlaceSource place_shown);

// Writes the index of records to path as one file, the vocabulary's groups as its synonyms. The
// dictionary's words (lower case) that no guide has but that a spelling correction could take for
// a guide's word are kept as words spelled right. A place whose lines place_shown gives as they
// are is kept without them. Empty, or why the index could not be written.
std::string write_index(const std::vector<Record>& records,
                        const std::vector<SynonymGroup>& vocabulary,
                        const std::vector<std::string>& dictionary, const std::string& path,
                        PlaceSource place_shown = nullptr);

}  // namespace dwellkit::search

// What the search's index holds beyond the words of the guides, as the build tool writes it and
// --find reads it: a Xapian database in one file of the program directory, one document per place
// of a guide (its record as document data; without its lines where the program that opens the
// index gives them: a page's, a picture's), each word's stem a term whose count is what the line it
// stands in weighs; no positions.
#pragma once

#include <cstddef>
#include <string_view>

#include "search/record.h"

namespace dwellkit::search {

// The file's name in the program directory.
inline constexpr const char* kIndexFileName = "guides.xapian";

// The metadata key naming the format, and its value: an index of another layout is refused.
inline constexpr std::string_view kFormatKey = "format";
inline constexpr std::string_view kFormat = "dwellkit guides 6";

// The metadata key whose value is how many places the index holds: documents 1 to that number.
inline constexpr std::string_view kPlacesKey = "places";

// The metadata key whose value is the guide letter of each place, the place of document n at n - 1:
// which guides a thing of a query belongs to is read from it without reading the places.
inline constexpr std::string_view kLettersKey = "letters";

// The metadata key of how many pages a guide has: the prefix and the guide's letter.
inline constexpr std::string_view kPagesPrefix = "pages:";

// The metadata key whose value is a word filter (search/word_filter.h) of the words of the
// language that are spelled right though no guide has them ("roof" is no "room" typed wrong).
inline constexpr std::string_view kRealWordsKey = "real words";
// The vocabulary's groups as synonyms: a phrase's synonym is the first phrase of each group it
// stands in, and that first phrase with this prefix has every other phrase of its group.
inline constexpr std::string_view kGroupKeyPrefix = "=";

// The metadata key whose value holds the phrase key of every phrase of the vocabulary's troubles,
// each with a line end after it.
inline constexpr std::string_view kTroublePhrasesKey = "troubles";
// The metadata key whose value holds every word of the vocabulary, each between line ends.
inline constexpr std::string_view kVocabularyWordsKey = "vocabulary words";

// The boolean term of a place that says to get out and call for help (a gas smell, a CO alarm).
inline constexpr std::string_view kGetOutTerm = "XGETOUT";
// The boolean term of a place whose trouble or heading calls itself an emergency: the procedure
// for a danger, rather than an appliance's page that mentions it.
inline constexpr std::string_view kEmergencyTerm = "XEMERGENCY";

}  // namespace dwellkit::search

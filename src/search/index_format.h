// What the search's index holds beyond the words of the guides, as the build tool writes it and
// --find reads it: a Xapian database in one file of the program directory, one document per place
// of a guide (its record as document data; without its lines where the program that opens the
// index gives them: a page's, a picture's), each word's stem a term whose count is what the line it
// stands in weighs (a picture's captions give none); no positions.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "search/record.h"

namespace dwellkit::search {

// The file's name in the program directory.
inline constexpr const char* kIndexFileName = "guides.xapian";

// The metadata key naming the format, and its value: an index of another layout is refused.
inline constexpr std::string_view kFormatKey = "format";
inline constexpr std::string_view kFormat = "dwellkit guides 7";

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
// stands in, and that first phrase with a group prefix has every other phrase of its group: this
// prefix for a group of things, kTroubleGroupKeyPrefix for a group of what householders say for a
// trouble and kContextGroupKeyPrefix for a group of words that name no thing (a room, the season).
// The words the vocabulary knows and its trouble phrases are read from these, so the index keeps
// no list of them beside.
inline constexpr std::string_view kGroupKeyPrefix = "=";
inline constexpr std::string_view kTroubleGroupKeyPrefix = "!";
inline constexpr std::string_view kContextGroupKeyPrefix = "~";
inline constexpr std::array<std::string_view, 3> kGroupKeyPrefixes = {
    kGroupKeyPrefix, kTroubleGroupKeyPrefix, kContextGroupKeyPrefix};

// The phrase a key of the synonyms stands for: a group's first without its group prefix.
inline std::string_view phrase_of_synonym_key(std::string_view key) {
  for (const std::string_view prefix : kGroupKeyPrefixes) {
    if (key.starts_with(prefix)) key.remove_prefix(prefix.size());
  }
  return key;
}
// A phrase with this prefix has, as its synonym, the letters of the guides that are its home
// ("washing machine": the appliance guides), where the vocabulary names them.
inline constexpr std::string_view kHomeKeyPrefix = "^";

// The boolean term of a place that says to get out and call for help (a gas smell, a CO alarm).
inline constexpr std::string_view kGetOutTerm = "XGETOUT";
// The boolean term of a place whose trouble or heading calls itself an emergency: the procedure
// for a danger, rather than an appliance's page that mentions it.
inline constexpr std::string_view kEmergencyTerm = "XEMERGENCY";

}  // namespace dwellkit::search

// Words as the index and the query both read them: lower case, accents folded, filler dropped,
// each reduced to its English stem, so that "tripping" in a query meets "trips" in a guide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/record.h"

namespace Xapian {
class Database;
}  // namespace Xapian

namespace dwellkit::search {

// A query is read up to this many words; the rest are left out (and the user told so), which
// keeps the work in proportion to what a person types.
inline constexpr std::size_t kMostQueryWords = 64;
// ... and a word is taken for a misspelling only up to this many letters: the guides' longest
// word has 16, a misspelling is a letter or two off its word, and trying the corrections of a
// longer one costs in the square of its length (a pasted line of 100,000 letters took 15 s).
inline constexpr std::size_t kLongestMisspeltLetters = 24;

// What a word does in a query. Filler says nothing and is dropped; a function word ("no",
// "won't") turns the meaning of the words beside it but says nothing of what the trouble is
// about; a generic word ("repair", "safety") says what kind of help is wanted, not what it is
// about.
enum class WordKind : std::uint8_t { Filler, Function, Generic, Plain };

WordKind kind_of(std::string_view word);

// Whether a word is a function word that says a thing fails to do what it should ("won't",
// "no", "hasn't"), which makes a query ask for a repair; "up", "on" or "out" alone say as much of
// upkeep ("top up", "cover on") as of a trouble.
bool says_it_fails(std::string_view word);

// The raw lower-case words of a text, at most most_words of them. An apostrophe inside a word is
// dropped ("won't" is "wont"), two single letters around a slash are one word ("A/C" is "ac"),
// and accented or wide letters read as the plain ones ("chaudière" is "chaudiere").
std::vector<std::string> words_of(std::string_view text,
                                  std::size_t most_words = std::string_view::npos);

// How many words the text has, counted up to one more than are read of a query.
std::size_t query_word_count(std::string_view text);

// The English (Snowball) stem of a lower-case word: "tripping", "tripped", "trips" give "trip".
std::string stem(std::string_view word);

// The stems of words in a row (filler left out): two words that mean something together that
// neither means alone ("water heater") give the second as a word of both ("water waterheater").
std::vector<std::string> stems_of(const std::vector<std::string>& words);

// The American spelling of a word spelled the British way ("odour" "odor", "recognised"
// "recognized", "litre" "liter", "labelled" "labeled", "licence" "license", "mouldy" "moldy",
// "catalogue" "catalog"), by its ending, or by the word where no ending tells ("grey" "gray",
// "tyre" "tire", "aluminium" "aluminum"); the word itself when no rule applies. The guides are
// written in American spelling.
std::string american_spelling(std::string_view word);

// How many letters a typed word may have wrong (each left out, added, changed or swapped with
// the next) to be taken for a guide's word: one, and two in a long word, where two slips are
// common and two words that far apart are rare. The index keeps every word of the language that
// lies this close to a guide's word, so the figure weighs against its size too.
unsigned most_spelling_edits(std::string_view word);

// Stems already worked out, by word: the search reads the lines of each place it ranks, whose
// words repeat from place to place.
using StemCache = std::unordered_map<std::string, std::string>;

// The stems of a line of a guide as the index holds them, in order: its words but the filler,
// through stems_of. With a cache, a word's stem is looked up there first and kept there.
std::vector<std::string> line_stems(std::string_view text, StemCache* cache = nullptr);

// A place that names the water heater calls it "heater" too ("Electric heater: breaker off"):
// there the bare word is the water heater, never the furnace. lines: the stems of each line of
// one place, read again as the place names them.
void read_as_the_place_names(std::vector<std::vector<std::string>>& lines);

// The stems of each line of a place as the index holds them, in order: line_stems of each line
// the search reads (none of a caption's), read as the place names them.
std::vector<std::vector<std::string>> place_line_stems(const std::vector<Line>& lines,
                                                       StemCache* cache = nullptr);

// A phrase as the index's synonyms name it: the stems of its words but the filler, joined by one
// blank ("water in the basement" is "water basement").
std::string phrase_key(std::string_view phrase);

// The stems a phrase key (or any text of words set apart by blanks) is made of, in order.
std::vector<std::string> key_stems(std::string_view key);

// The stem of the guides' word a misspelling bends another way ("cloged", "leeking"): the
// spelling table keeps one word of each stem, so such a word is a letter off none of it, though
// its stem is a letter, or a doubled one, off the guides' ("cloge", "leek"). Empty when none is.
std::string guide_stem_misspelt(const Xapian::Database& database, const std::string& word);

}  // namespace dwellkit::search

// Finding a symptom in the guides: words as a householder types them, matched against what every
// guide shows (ranked by word matches, plurals and simple stems, and a few everyday synonyms).
// Pure: it knows nothing of screens; the caller hands it the places a guide can be opened at.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::search {

// What a line of a guide is; a symptom typed by a user is most likely a trouble or a heading.
// Subject: the line that offered a picture or side page, which says what it shows; Caption: a
// picture's captions, which name where its keys lead; Label: text recognised in a picture.
enum class Field : std::uint8_t {
  Title,
  Heading,
  Trouble,
  Cause,
  Remedy,
  Step,
  Subject,
  Caption,
  Label,
};

// How a hit names a line's field, and what a match there is worth: a symptom is typed as its
// trouble reads; every page of a guide carries its title, so a title match counts little.
struct FieldTraits {
  Field field;
  std::string_view name;
  double weight;
};
// clang-format off
inline constexpr std::array<FieldTraits, 9> kFieldTraits{{
  // field          name        weight
  {Field::Title,    "title",    0.6},
  {Field::Heading,  "heading",  1.5},
  {Field::Trouble,  "trouble",  2.0},
  {Field::Cause,    "cause",    1.2},
  {Field::Remedy,   "remedy",   1.0},
  {Field::Step,     "step",     1.0},
  {Field::Subject,  "shows",    1.0},
  {Field::Caption,  "caption",  0.6},
  {Field::Label,    "label",    0.8},
}};
// clang-format on

static_assert(
    [] {
      for (std::size_t at = 0; at < kFieldTraits.size(); ++at) {
        if (static_cast<std::size_t>(kFieldTraits[at].field) != at) return false;
      }
      return true;
    }(),
    "kFieldTraits is indexed by Field");

constexpr const FieldTraits& traits_of(Field field) {
  return kFieldTraits[static_cast<std::size_t>(field)];
}

struct Line {
  Field field = Field::Step;
  std::string text;
};

// One place a guide can be opened at, and every line it shows there.
struct Record {
  char letter = '\0';     // the main-menu letter that opens the guide
  std::string guide;      // the guide's name, as a person reads it
  int page = 1;           // the page the guide is opened at, from 1
  std::string then_keys;  // keys that lead on from that page to this place; empty for the page
  std::string place;      // "page 2", "picture elart00.pic", ...
  std::vector<Line> lines;
};

struct Hit {
  std::size_t record = 0;
  double score = 0.0;
  // The record's lines that hold a match: those with the most words of the query first, then in
  // reading order.
  std::vector<std::size_t> lines;
};

// One word (or a known phrase of several words) as the ranking compares it.
struct Term {
  std::string stem;       // the word reduced to its stem; a phrase's stems joined by one blank
  std::string meaning;    // the synonym group it belongs to, empty for none
  std::size_t first = 0;  // word positions covered: [first, last)
  std::size_t last = 0;
};

// Reduces an English word (lower case) to a stem shared by its plural and -ing/-ed forms:
// "tripping", "tripped" and "trips" all give "trip".
std::string stem(std::string_view word);

// Splits text into terms: lower-cased words without the commonest filler words, each stemmed, and
// each known synonym phrase ("air conditioner") also as one term. With phrases_only_once, the
// words of a phrase are not given again on their own (what a query wants: the phrase is meant).
std::vector<Term> analyse(std::string_view text, bool phrases_only_once = false);

class Index {
 public:
  explicit Index(std::vector<Record> records);

  // The best places for the query, best first; at most limit. Places that score far below the
  // best are left out. Empty when no word of the query is found anywhere.
  std::vector<Hit> find(std::string_view query, std::size_t limit = 5) const;
  // The words of the query (lower-cased, each once) that no place holds, neither alone nor as
  // part of a phrase of the query that is held.
  std::vector<std::string> unheld_words(std::string_view query) const;

  const Record& record(std::size_t index) const { return records_[index]; }
  std::size_t size() const { return records_.size(); }

 private:
  struct PlacedTerm {
    Term term;
    std::size_t line = 0;
  };
  std::vector<Record> records_;
  std::vector<std::vector<PlacedTerm>> terms_;  // per record, in reading order
};

}  // namespace dwellkit::search

// A place of a guide as the search keeps it: where it opens and every line it shows there, each
// line with the kind of text it is, which says what a match in it is worth.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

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

// How a hit names a line's field, and how many times a word there counts in the index: a
// symptom is typed as its trouble reads; every page of a guide carries its title, so a title
// counts least. above: the line heads the lines under it, so a word there meets each of them.
struct FieldTraits {
  Field field;
  std::string_view name;
  int weight;
  bool above;
};
// clang-format off
inline constexpr std::array<FieldTraits, 9> kFieldTraits{{
  // field          name        weight  above
  {Field::Title,    "title",    1,      true},
  {Field::Heading,  "heading",  4,      true},
  {Field::Trouble,  "trouble",  4,      false},
  {Field::Cause,    "cause",    2,      false},
  {Field::Remedy,   "remedy",   2,      false},
  {Field::Step,     "step",     2,      false},
  {Field::Subject,  "shows",    1,      false},
  {Field::Caption,  "caption",  1,      false},
  {Field::Label,    "label",    1,      false},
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
  bool operator==(const Line&) const = default;
};

// One place a guide can be opened at, and every line it shows there.
struct Record {
  char letter = '\0';     // the main-menu letter that opens the guide
  std::string guide;      // the guide's name, as a person reads it
  int page = 1;           // the page the guide is opened at, from 1
  std::string then_keys;  // keys that lead on from that page to this place; empty for the page
  std::string place;      // "page 2", "picture elart00.pic", ...
  std::vector<Line> lines;
  // The stems of each line as the index build worked them out (search/words.h,
  // place_line_stems), when the place was read from a file that keeps them beside its text: the
  // search then stems none of its words again. Empty otherwise.
  std::vector<std::vector<std::string>> line_stems = {};
};

// A place of a guide (letter, page from 1, the keys that lead on from the page) as the program
// shows it, for an index that keeps only where the places are when the program can give them:
// nothing when the program cannot give that place.
using PlaceSource = std::optional<Record> (*)(char letter, int page, std::string_view then_keys);

// A trouble or heading carried over from the page before ("(Continued)"): it says little about
// this page, whose own entries come after it.
bool is_continued(const Line& line);

// The field a line weighs as: a caution set among the troubles ("CAUTION: Water on the floor ...
// furnace under water ...") names things in passing, as a remedy does, and weighs as one.
Field weighed_field(const Line& line);

// Whether the search reads a line's words. A picture's captions name where its keys lead ("(R)
// RETURN TO MAIN MENU"): what the picture shows is its subject's line and its labels, and a
// caption's "main" or "return" would only make the picture a match for other things.
bool is_searched(const Line& line);

// A record as the index stores it beside its words: "letter<TAB>page<TAB>keys<TAB>place<TAB>guide"
// and then a line "field<TAB>text" for each of its lines. Texts hold no tab or line end (they are
// tidied to printable ASCII).
std::string record_data(const Record& record);

// The record back from its stored bytes; the error says why for bytes that are not one.
platform::Outcome<Record> read_record_data(std::string_view data);

}  // namespace dwellkit::search

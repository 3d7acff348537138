// Finding a symptom in the guides: words as a householder types them, matched against what every
// guide shows (ranked by word matches, plurals and simple stems, and a few everyday synonyms).
// Pure: it knows nothing of screens; the caller hands it the places a guide can be opened at.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // "no", "not", "won't": it turns the meaning of the words beside it but says nothing of what
  // the trouble is about.
  bool function = false;
  // One of the words of a phrase, given on its own too: it counts for less than the phrase.
  bool in_phrase = false;
};

// A query is read up to this many words; the rest are left out (and the user told so), which
// keeps the work in proportion to what a person types.
inline constexpr std::size_t kMostQueryWords = 64;

// How many words the query has, counted up to one more than are read.
std::size_t query_word_count(std::string_view query);

// Reduces an English word (lower case) to a stem shared by its plural and -ing/-ed forms:
// "tripping", "tripped" and "trips" all give "trip".
std::string stem(std::string_view word);

// Splits text into terms: lower-cased words (accents and wide forms folded to plain letters)
// without the commonest filler words, each stemmed, and each known synonym phrase ("air
// conditioner") also as one term, its words still given on their own. For a query, only the first
// kMostQueryWords words are read.
std::vector<Term> analyse(std::string_view text, bool query = false);

// Where a word of the guides stands: its record, the record's line, and the word positions
// [first, last) it covers in the record (a phrase covers several).
struct Occurrence {
  std::uint32_t record = 0;
  std::uint32_t line = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  Field field = Field::Step;  // the line's
  bool continued = false;     // the line is one carried over from the page before
};

// A word (or phrase) of the guides as the index keeps it: every place it stands.
struct IndexWord {
  std::string_view stem;
  std::string_view meaning;
  bool function = false;
  std::size_t count = 0;  // of its occurrences
};

class Index {
 public:
  // Reads every line of the records.
  explicit Index(std::vector<Record> records);

  // An index as its file holds it, every view into text: the records (their lines still in
  // line_blocks, "field<TAB>text" lines read when the record is first asked for), the lines of
  // the words in stem order (each "word<TAB>stem<TAB>meaning<TAB>function<TAB>count<TAB>
  // record,line,first,last,kind;...", read only for the stems a query looks for), the stems of
  // each meaning, and real_words as real_words() gives them.
  struct StoredIndex {
    std::vector<Record> records;
    std::vector<std::string_view> line_blocks;
    std::string_view word_lines;
    std::vector<std::pair<std::string_view, std::vector<std::string_view>>> stems_by_meaning;
    std::string_view real_words;
  };
  Index(StoredIndex stored, std::shared_ptr<const std::string> text);
  Index(Index&&) noexcept = default;
  Index& operator=(Index&&) noexcept = default;
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;
  ~Index() = default;

  // The best places for the query, best first; at most limit. Places that score far below the
  // best are left out. A word typed one or two letters wrong is read as the guides' word it is
  // nearest to. Empty when the guides are not about the query: none of its words is found (words
  // like "no" and "not" alone are not looked for), or what it is about never meets in one line of
  // a guide (with the title or heading above the line).
  std::vector<Hit> find(std::string_view query, std::size_t limit = 5) const;
  // The words of the query (lower-cased, each once) that no place holds, neither alone nor as
  // part of a phrase of the query that is held, nor as a misspelling of a word that is.
  std::vector<std::string> unheld_words(std::string_view query) const;

  const Record& record(std::size_t index) const;
  std::size_t size() const { return records_.size(); }

  // The words of the guides in stem order, and where each stands; for writing the index out.
  std::size_t word_count() const;
  const IndexWord& word(std::size_t index) const { return words_[index].word; }
  const std::vector<Occurrence>& occurrences(std::size_t index) const;
  // The stems that carry each meaning.
  const std::unordered_map<std::string_view, std::vector<std::string_view>>& stems_by_meaning()
      const {
    return stems_by_meaning_;
  }

  // Words of the language that are spelled right though no guide has them ("roof" is no "room"
  // typed wrong): stems, each with a blank on either side. Only those a misspelling could be
  // taken for matter: see confusable_words.
  std::string_view real_words() const {
    return owned_real_words_.empty() ? real_words_ : owned_real_words_;
  }
  void set_real_words(const std::vector<std::string>& stems);
  // Whether a stem is one of the guides' words (or of the synonyms').
  bool knows(std::string_view stemmed) const;
  // The stems of the guides' one-word words, and how many times each is there.
  std::vector<std::pair<std::string_view, std::size_t>> vocabulary() const;

 private:
  // A place that answers a wanted term, and what the answer is worth (less for a synonym).
  struct Match {
    Occurrence at;
    double worth = 0.0;
  };
  // For each wanted term, its matches in record order.
  using Matches = std::vector<std::vector<Match>>;
  // The matches of each wanted term within one record.
  using RecordMatches = std::vector<std::span<const Match>>;

  struct Word {
    IndexWord word;
    std::string_view stored;  // the occurrences as the file holds them, until read
    mutable std::optional<std::vector<Occurrence>> occurrences;
  };

  // The steps of a search, in the order find takes them.
  std::vector<Term> read_query(std::string_view query) const;
  std::vector<Term> wanted_terms(std::string_view query) const;
  void correct_spelling(std::vector<Term>& wanted, std::string_view query) const;
  // The guides' word nearest to a typed one, at most most letters apart.
  std::optional<std::string_view> nearest_known(std::string_view typed, std::size_t most) const;
  // The words of the guides that answer a wanted term: its stem, and the stems of its meaning.
  std::vector<std::size_t> words_answering(const Term& want) const;
  Matches matches_of(const std::vector<Term>& wanted) const;
  std::vector<bool> held_terms(const std::vector<Term>& wanted, const Matches& matches) const;
  std::vector<std::size_t> things_of(const std::vector<Term>& wanted) const;
  // Which wanted terms say what the query is about.
  static std::vector<bool> about_what(const std::vector<Term>& wanted);
  bool guides_cover(const std::vector<Term>& wanted, const Matches& matches) const;
  std::vector<double> rarities(const std::vector<Term>& wanted, const Matches& matches) const;
  std::optional<Hit> score_record(std::size_t index, const std::vector<Term>& wanted,
                                  const std::vector<double>& rarity,
                                  const RecordMatches& found) const;
  static double neighbour_bonus(const std::vector<double>& rarity, const RecordMatches& found);
  void weigh_by_guide(std::vector<Hit>& hits, const std::vector<double>& rarity,
                      const Matches& matches) const;

  // The words whose stem is this, as a range of words_.
  std::pair<std::size_t, std::size_t> words_of_stem(std::string_view stemmed) const;
  void read_every_word() const;

  mutable std::vector<Record> records_;
  mutable std::vector<std::string_view> line_blocks_;  // of records whose lines are not read yet
  std::shared_ptr<const std::string> text_;            // what the views of a read index point into
  std::deque<std::string> owned_;                      // what the views of a built index point into
  mutable std::vector<Word> words_;                    // in stem order once every word is read
  std::unordered_map<std::string_view, std::vector<std::string_view>> stems_by_meaning_;
  // Of a read index: the words' lines not read yet, and the words read so far of each stem.
  std::string_view word_lines_;
  mutable bool every_word_read_ = true;
  mutable std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> read_stems_;
  std::string_view real_words_ = " ";  // into the index file's text
  std::string owned_real_words_;       // when set here
};

// The words of a dictionary (lower case, one each) that no guide has but that a misspelling of a
// guide's word could be: as stems, sorted, each once.
std::vector<std::string> confusable_words(const Index& index,
                                          std::span<const std::string> dictionary);

}  // namespace dwellkit::search

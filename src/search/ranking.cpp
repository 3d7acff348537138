#include "search/ranking.h"

#include <xapian.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <span>

#include "search/index_format.h"
#include "search/uncovered_things.h"
#include "search/word_filter.h"
#include "search/words.h"

namespace dwellkit::search {

struct GuideIndex::Database {
  Xapian::Database xapian;
  Xapian::docid places = 0;           // documents 1 to places are the guides' places
  std::map<char, int> pages;          // of each guide, by its letter
  std::string letters;                // the guide letter of each place, document n's at n - 1
  std::string real_words;             // a word filter of the words of the language no guide has
  PlaceSource place_shown = nullptr;  // the text of the places the index keeps none of
};

namespace {

// The place stored as data, its lines the program's own when the index keeps none of them (the
// text the program gives, the index leaves out).
platform::Outcome<Record> place_of(const GuideIndex::Database& database, const std::string& data) {
  platform::Outcome<Record> record = read_record_data(data);
  if (record && record->lines.empty()) {
    if (database.place_shown != nullptr) {
      std::optional<Record> shown =
          database.place_shown(record->letter, record->page, record->then_keys);
      if (shown) record = std::move(*shown);
    }
    if (record->lines.empty()) {
      return platform::failure("the text of " + std::string(1, record->letter) + " page " +
                               std::to_string(record->page) + record->then_keys +
                               " is neither in the index nor in the program");
    }
  }
  return record;
}

// How many places BM25 hands on to be ranked by the words that meet there.
constexpr Xapian::doccount kCandidates = 30;
// The longest phrase of the vocabulary, in words.
constexpr std::size_t kLongestPhrase = 5;
// What a word of each kind weighs in BM25, against a word the query is about.
constexpr double kGenericWeight = 0.4;
constexpr double kFunctionWeight = 0.375;
// BM25's term-frequency saturation and length normalisation: a place of many lines is no less
// about its trouble for them.
constexpr double kBm25K1 = 1.5;
constexpr double kBm25B = 0.25;
// Two words of the query side by side in a line of the guide, as they were typed (a word between
// them at most).
constexpr double kNeighbourWorth = 0.15;
constexpr std::size_t kNeighbourGap = 2;
// A trouble or heading that reads as the query: the place is about what was typed.
constexpr double kHeadedByQueryWorth = 0.5;
// A place is shown beside the best one when its score is at least this share of the best's.
constexpr double kWorthShowing = 0.6;
// What the words meeting in one line are worth, and more when that line is a trouble or a
// heading (a symptom is typed as its trouble reads) or a cause.
constexpr double kMeetingWorth = 0.75;
constexpr double kMeetingInTroubleWorth = 0.5;
constexpr double kMeetingInCauseWorth = 0.25;
// A guide of the kind the query asks for: a repair guide for a trouble ("won't", "leaking"), a
// maintenance guide for upkeep ("clean", "how often").
constexpr double kKindOfGuideWorth = 0.8;
// The most a guide's other places about the query add to a place of it.
constexpr double kGuideContextWorth = 0.5;
// A guide's page over a picture or side page reached from it, which the page offers.
constexpr double kPageWorth = 0.4;
// A thing is the subject of the guides that hold this share of the places naming it, at most
// kMostSubjectGuides of them (a maintenance guide and its repair guide).
constexpr double kSubjectShare = 0.75;
constexpr std::size_t kMostSubjectGuides = 2;
// What a concept named in every place is worth where it stands, against one named in a single
// place.
constexpr double kLeastSpecificity = 0.5;
// What a trouble the query names is worth where it stands, against a thing: "dishwasher won't
// start" is about the dishwasher more than about whatever will not start.
constexpr double kTroubleConceptWorth = 0.7;
// What a concept typed after "when" is worth where it stands, against one the query is about.
constexpr double kCircumstanceWorth = 0.5;
// A word held in no more than one place in this many is the guides' only in passing.
constexpr std::size_t kPlacesPerPassingWord = 200;
// A thing named in fewer places is no subject of a guide ("kitchen").
constexpr std::size_t kLeastSubjectPlaces = 5;
// What a place loses that neither names the thing the query is about nor is in its guides: the
// furnace's page is no answer to "air conditioner not blowing cold air".
constexpr double kOffSubjectCost = 1.5;
// ... and one that names it outside its guides, in passing (the furnace under water in the
// plumbing guide's caution).
constexpr double kNamedInPassingCost = 0.8;

// One thing the query names: a word, or a phrase the vocabulary knows, with every phrase that
// means the same (each a list of stems).
struct Concept {
  std::string key;  // the phrase or word as the vocabulary names it
  std::vector<std::vector<std::string>> alternatives;
  WordKind kind = WordKind::Plain;
  bool known = false;         // some place holds it
  bool trouble = false;       // a phrase of the vocabulary's troubles ("not cold"), not a thing
  std::size_t words = 1;      // of the query that it stands for, but words like "won't"
  bool circumstance = false;  // typed after "when": it weighs less and makes no subject
  // Typed as a thing being done ("pouring"): how the householder met the trouble, no thing of its
  // own that a place must name, however few places use the word.
  bool doing = false;
  // How many places hold every word of one of its phrases (for a concept the query is about): a
  // thing the guides name in a place or two is no thing they are about.
  Xapian::doccount places = 0;
  // The letters of the guides it is the subject of, when nearly every place that names it is in
  // one or two guides ("air conditioner", "fridge"); empty for a word of every guide ("water").
  std::string subject;
  // A word the vocabulary does not know that the guides hold in one place of two hundred
  // ("street", "fine"): a householder's word the guides happen to use, which says no more of what
  // the query is about than a word they lack.
  bool in_passing = false;
  // The vocabulary names its home guides (its subject): elsewhere its words mean another thing.
  bool homed = false;
  // The letters of the guides that hold it somewhere (for a concept the query is about).
  std::string guides;
  // The words of the query it stands for: [first, first + length) of them.
  std::size_t first = 0;
  std::size_t length = 1;
};

// A word of the query as it is read: corrected when it was misspelt.
struct QueryWord {
  std::string typed;
  std::string read;
  WordKind kind = WordKind::Plain;
  bool known = false;
  // After "when", "while" or "whenever": when the trouble shows ("breaker trips when I use the
  // microwave"), not what it is about.
  bool circumstance = false;
};

constexpr auto kCircumstanceWords =
    std::to_array<std::string_view>({"when", "whenever", "while", "during"});

bool is_real_word(const GuideIndex::Database& database, const std::string& word) {
  return word_filter_holds(database.real_words, word);
}

// Which of the stems (each once) are words of a phrase of the vocabulary: every phrase of a group
// is a key of the synonyms, its group's first with a group prefix. Asked only of the words no
// guide has, all of a query's at once: reading every key costs more than the rest of reading the
// query.
std::vector<std::string> in_vocabulary_phrases(const Xapian::Database& database,
                                               const std::vector<std::string>& stems) {
  std::vector<std::string> found;
  for (auto key = database.synonym_keys_begin();
       key != database.synonym_keys_end() && found.size() < stems.size(); ++key) {
    const std::string listed = *key;
    const std::string_view phrase = phrase_of_synonym_key(listed);
    // Most keys hold no such stem anywhere: only one that does is split into its words.
    const auto held = [&](const std::string& stemmed) {
      return phrase.find(stemmed) != std::string_view::npos;
    };
    if (std::ranges::none_of(stems, held)) continue;
    for (std::size_t at = 0; at <= phrase.size();) {
      const std::size_t blank = std::min(phrase.find(' ', at), phrase.size());
      const std::string_view word = phrase.substr(at, blank - at);
      if (std::ranges::find(stems, word) != stems.end() &&
          std::ranges::find(found, word) == found.end()) {
        found.emplace_back(word);
      }
      at = blank + 1;
    }
  }
  return found;
}

// A word of the query as the guides and the vocabulary know it.
struct TypedStem {
  std::string stem;    // empty for filler
  bool known = false;  // a guide holds it, or it is a word of a phrase of the vocabulary
};

std::vector<TypedStem> typed_stems(const Xapian::Database& database,
                                   const std::vector<std::string>& words) {
  std::vector<TypedStem> stems;
  std::vector<std::string> unknown;
  for (const std::string& word : words) {
    TypedStem& one = stems.emplace_back();
    if (kind_of(word) == WordKind::Filler) continue;
    one.stem = stem(word);
    one.known = database.term_exists(one.stem);
    if (!one.known && std::ranges::find(unknown, one.stem) == unknown.end()) {
      unknown.push_back(one.stem);
    }
  }
  if (unknown.empty()) return stems;
  const std::vector<std::string> in_phrases = in_vocabulary_phrases(database, unknown);
  for (TypedStem& one : stems) {
    one.known = one.known || std::ranges::find(in_phrases, one.stem) != in_phrases.end();
  }
  return stems;
}

// The shortest "-ing" word taken for a doing: "ring" and "king" are things.
constexpr std::size_t kShortestDoingWord = 5;

// Whether a word is typed as a thing being done ("pouring"). A word typed as done is as often
// the state of a thing the guides name ("burned wire", "cracked hose").
bool typed_as_doing(std::string_view word) {
  return word.size() > kShortestDoingWord && word.ends_with("ing");
}

std::vector<QueryWord> read_query(const GuideIndex::Database& index, std::string_view query) {
  const Xapian::Database& database = index.xapian;
  std::vector<QueryWord> read;
  bool circumstance = false;
  const std::vector<std::string> words = words_of(query, kMostQueryWords);
  const std::vector<TypedStem> stems = typed_stems(database, words);
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    circumstance =
        circumstance || std::ranges::find(kCircumstanceWords, word) != kCircumstanceWords.end();
    const WordKind kind = kind_of(word);
    if (kind == WordKind::Filler) continue;
    QueryWord one{word, word, kind, stems[at].known, circumstance};
    if (!one.known) {
      // A British spelling of a guide's word is that word, not a misspelling.
      const std::string american = american_spelling(word);
      if (american != word && database.term_exists(stem(american))) {
        one.read = american;
        one.known = true;
      }
    }
    const bool correctable = !one.known && kind != WordKind::Function && word.size() >= 3 &&
                             word.size() <= kLongestMisspeltLetters && !is_real_word(index, word);
    if (correctable) {
      std::string nearest = database.get_spelling_suggestion(word, most_spelling_edits(word));
      if (nearest.empty()) nearest = guide_stem_misspelt(database, word);
      if (!nearest.empty()) {
        one.read = nearest;
        one.known = true;
      }
    }
    // A word no guide has that tells what is being done ("measuring", "pouring") says how the
    // householder met the trouble, not what it is about: the things named say that.
    if (!one.known && one.kind == WordKind::Plain && typed_as_doing(word)) {
      one.kind = WordKind::Generic;
    }
    read.push_back(std::move(one));
  }
  return read;
}

bool phrase_known(const Xapian::Database& database, const std::vector<std::string>& stems) {
  return std::ranges::all_of(stems,
                             [&](const std::string& term) { return database.term_exists(term); });
}

std::vector<std::string> synonyms_listed(const Xapian::Database& database, const std::string& key) {
  std::vector<std::string> listed;
  for (auto synonym = database.synonyms_begin(key); synonym != database.synonyms_end(key);
       ++synonym) {
    listed.push_back(*synonym);
  }
  return listed;
}

// The phrases of every group of the vocabulary that key stands in, but key.
std::vector<std::string> synonyms_of(const Xapian::Database& database, const std::string& key) {
  std::vector<std::string> firsts = synonyms_listed(database, key);
  firsts.push_back(key);
  std::vector<std::string> all;
  for (const std::string& first : firsts) {
    if (first != key) all.push_back(first);
    for (const std::string_view prefix : kGroupKeyPrefixes) {
      for (std::string& other : synonyms_listed(database, std::string(prefix) + first)) {
        if (other != key && std::ranges::find(all, other) == all.end()) {
          all.push_back(std::move(other));
        }
      }
    }
  }
  return all;
}

// Whether key is a phrase of a group of the vocabulary under the prefix: the first of its group,
// or a phrase whose first is.
bool is_phrase_of_groups(const Xapian::Database& database, const std::string& key,
                         std::string_view prefix) {
  const auto heads_groups = [&](const std::string& first) {
    const std::string group = std::string(prefix) + first;
    return database.synonyms_begin(group) != database.synonyms_end(group);
  };
  return heads_groups(key) || std::ranges::any_of(synonyms_listed(database, key), heads_groups);
}

bool is_trouble_phrase(const Xapian::Database& database, const std::string& key) {
  return is_phrase_of_groups(database, key, kTroubleGroupKeyPrefix);
}

// Whether key is a phrase of a group of the vocabulary's things, though it may stand in a group of
// troubles too ("light" is a bulb, and "light again" a pilot's trouble).
bool is_vocabulary_thing(const Xapian::Database& database, const std::string& key) {
  return is_phrase_of_groups(database, key, kGroupKeyPrefix);
}

bool in_vocabulary(const Xapian::Database& database, const std::string& key) {
  const auto listed = [&](const std::string& name) {
    return database.synonyms_begin(name) != database.synonyms_end(name);
  };
  return listed(key) || std::ranges::any_of(kGroupKeyPrefixes, [&](std::string_view prefix) {
           return listed(std::string(prefix) + key);
         });
}

// The longest phrase of the vocabulary that starts at stems[at], as its key and length in words;
// the word itself when none does.
std::pair<std::string, std::size_t> longest_phrase_at(const Xapian::Database& database,
                                                      const std::vector<std::string>& stems,
                                                      std::size_t at) {
  for (std::size_t length = std::min(kLongestPhrase, stems.size() - at); length > 1; --length) {
    std::string key = stems[at];
    for (std::size_t word = at + 1; word < at + length; ++word) (key += ' ') += stems[word];
    if (in_vocabulary(database, key)) return {key, length};
  }
  return {stems[at], 1};
}

// What the words [first, first + length) name: the phrase and its synonyms that some place holds
// (the others cannot meet, and each is looked up in every place ranked), how many places may hold
// it, and what kind of words it is made of.
Concept concept_of(const Xapian::Database& database, const std::vector<QueryWord>& words,
                   std::size_t first, std::size_t length, const std::string& key) {
  Concept named;
  named.key = key;
  named.first = first;
  named.length = length;
  named.alternatives.push_back(key_stems(key));
  for (const std::string& synonym : synonyms_of(database, key)) {
    std::vector<std::string> stems_of_one = key_stems(synonym);
    if (phrase_known(database, stems_of_one)) named.alternatives.push_back(std::move(stems_of_one));
  }
  named.trouble = is_trouble_phrase(database, key);
  named.known = std::ranges::any_of(named.alternatives, [&](const auto& stems_of_one) {
    return phrase_known(database, stems_of_one);
  });
  named.kind = WordKind::Function;
  named.words = 0;
  for (std::size_t word = first; word < first + length; ++word) {
    const WordKind kind = words[word].kind;
    if (kind == WordKind::Plain) named.kind = WordKind::Plain;
    if (kind == WordKind::Generic && named.kind == WordKind::Function) named.kind = kind;
    // Words like "won't" in a phrase ("won't start") say nothing of what it is about.
    named.words += kind == WordKind::Function ? 0 : 1;
    named.circumstance = words[word].circumstance;
  }
  named.doing = !named.trouble && std::ranges::all_of(std::span(words).subspan(first, length),
                                                      [](const QueryWord& word) {
                                                        return typed_as_doing(word.typed);
                                                      });
  // A trouble the vocabulary spells in words like "won't" and "working" alone ("won't stop", "on
  // and off", "not working") is what the query is about, as much as one spelt in plain words
  // ("runs continuously").
  if (named.trouble && length > 1 && named.kind != WordKind::Plain) {
    named.kind = WordKind::Plain;
    named.words = 1;
  }
  return named;
}

// The words read, as things named: at each word the longest phrase the vocabulary knows.
std::vector<Concept> concepts_of(const Xapian::Database& database,
                                 const std::vector<QueryWord>& words) {
  std::vector<std::string> read;
  read.reserve(words.size());
  for (const QueryWord& word : words) read.push_back(word.read);
  const std::vector<std::string> stems = stems_of(read);
  std::vector<Concept> concepts;
  for (std::size_t at = 0; at < stems.size();) {
    const auto [key, length] = longest_phrase_at(database, stems, at);
    concepts.push_back(concept_of(database, words, at, length, key));
    at += length;
  }
  return concepts;
}

// The stems of the house's wiring: what feeds a thing is the electrical guides', whatever it feeds.
constexpr auto kWiringStems =
    std::to_array<std::string_view>({"outlet", "socket", "receptacl", "breaker", "fuse", "gfci",
                                     "gfi", "rcd", "circuit", "wire", "wiring", "cord", "electr"});

// A thing no guide covers as the query names it: the words read of its name, [first, end).
struct UncoveredSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  ThingKind kind = ThingKind::Thing;
};

struct UncoveredNamed {
  std::vector<UncoveredSpan> spans;
  std::vector<std::size_t> typed_at;  // of each word read, where it was typed, filler counted
};

// The names a word whose stem is first_stem may open: a stem keeps its word's first two letters
// (a test holds every name's first word to that; the third may not stay: "fly", "fli"), so those
// names are one run of the sorted list, and only they need stemming at a search.
std::span<const UncoveredThing> names_opening_like(std::string_view first_stem) {
  const std::string_view opening =
      first_stem.substr(0, std::min<std::size_t>(2, first_stem.size()));
  const auto opens = [&](const UncoveredThing& thing) {
    return thing.name.view().substr(0, opening.size());
  };
  const auto* const from =
      std::partition_point(kThingsNoGuideCovers.begin(), kThingsNoGuideCovers.end(),
                           [&](const UncoveredThing& thing) { return opens(thing) < opening; });
  const auto* const to =
      std::partition_point(from, kThingsNoGuideCovers.end(),
                           [&](const UncoveredThing& thing) { return opens(thing) == opening; });
  return {from, to};
}

// The things no guide covers that the query names, the longest name at each word. A name is met
// in the words as typed, filler too ("garage with the door" names no garage door), and a misspelt
// one is not read as the covered thing it lies closest to ("dehumidifer" is no humidifier). A
// thing named after "when" is when the trouble shows ("sockets dead when i used the kettle").
UncoveredNamed uncovered_things_named(std::string_view query, const std::vector<QueryWord>& read) {
  UncoveredNamed named;
  std::vector<std::string> typed;
  // Of each word typed, how many of those before it are read: filler is not.
  std::vector<std::size_t> read_before = {0};
  for (const std::string& word : words_of(query, kMostQueryWords)) {
    const bool filler = kind_of(word) == WordKind::Filler;
    if (!filler) named.typed_at.push_back(typed.size());
    typed.push_back(stem(word));
    read_before.push_back(read_before.back() + (filler ? 0 : 1));
  }
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t longest = 0;
    const UncoveredThing* thing = nullptr;
    for (const UncoveredThing& listed : names_opening_like(typed[at])) {
      std::vector<std::string> name;
      for (const std::string& word : words_of(listed.name.view())) name.push_back(stem(word));
      const bool fits =
          name.size() > longest && at + name.size() <= typed.size() &&
          std::equal(name.begin(), name.end(), typed.begin() + static_cast<std::ptrdiff_t>(at));
      if (fits) {
        longest = name.size();
        thing = &listed;
      }
    }
    const std::size_t first = read_before[at];
    const std::size_t end = read_before[at + longest];
    if (longest > 0 && end > first && !read[first].circumstance) {
      named.spans.push_back({first, end, thing->kind});
    }
    at += std::max<std::size_t>(longest, 1);
  }
  return named;
}

// The places among the guides' that hold a stem, in order: a posting list runs in document order.
std::vector<Xapian::docid> places_holding(const Xapian::Database& database,
                                          const std::string& stemmed, Xapian::docid places) {
  std::vector<Xapian::docid> holding;
  for (auto posting = database.postlist_begin(stemmed);
       posting != database.postlist_end(stemmed) && *posting <= places; ++posting) {
    holding.push_back(*posting);
  }
  return holding;
}

// The places that hold one of the concept's words, or every word of one of its phrases. Met and
// gathered as sorted lists, not trees: a node for each place of a common word ("water") cost as
// much as reading the posting lists.
std::set<Xapian::docid> places_naming(const Xapian::Database& database, const Concept& named,
                                      Xapian::docid places) {
  std::vector<Xapian::docid> naming;
  for (const std::vector<std::string>& stems : named.alternatives) {
    std::vector<Xapian::docid> all = places_holding(database, stems.front(), places);
    for (std::size_t word = 1; word < stems.size() && !all.empty(); ++word) {
      const std::vector<Xapian::docid> holding = places_holding(database, stems[word], places);
      std::vector<Xapian::docid> both;
      std::set_intersection(all.begin(), all.end(), holding.begin(), holding.end(),
                            std::back_inserter(both));
      all = std::move(both);
    }
    std::vector<Xapian::docid> either;
    either.reserve(naming.size() + all.size());
    std::set_union(naming.begin(), naming.end(), all.begin(), all.end(),
                   std::back_inserter(either));
    naming = std::move(either);
  }
  return {naming.begin(), naming.end()};
}

// The guides a thing is the subject of: the fewest that hold kSubjectShare of the places naming
// it, when that is at most kMostSubjectGuides.
std::string subject_of(const GuideIndex::Database& database,
                       const std::set<Xapian::docid>& naming) {
  std::map<char, std::size_t> count_of_guide;
  std::size_t total = 0;
  for (const Xapian::docid place : naming) {
    ++count_of_guide[database.letters[place - 1]];
    ++total;
  }
  if (total < kLeastSubjectPlaces) return {};
  std::vector<std::pair<std::size_t, char>> guides;
  guides.reserve(count_of_guide.size());
  for (const auto& [letter, count] : count_of_guide) guides.emplace_back(count, letter);
  std::ranges::sort(guides, std::greater<>());
  std::string subject;
  std::size_t covered = 0;
  for (const auto& [count, letter] : guides) {
    if (subject.size() == kMostSubjectGuides) break;
    subject.push_back(letter);
    covered += count;
    if (static_cast<double>(covered) >= kSubjectShare * static_cast<double>(total)) {
      return subject;
    }
  }
  return {};
}

// Whether two guides are the maintenance and repair guides of one thing: the guides are lettered
// in pairs from A, each maintenance guide before its repair guide.
bool guides_of_one_thing(char first, char second) {
  return (first - 'A') / 2 == (second - 'A') / 2;
}

// The guides a concept is the subject of, by the places naming it. A word no group of the
// vocabulary gathers whose places fall in the guides of two things is a word of both, not the
// subject of either: a car's fluids are topped up and a water heater has a top, so "top up the
// refrigerant in my central air" is not the car's for its "top". A group's phrases were gathered
// as one thing, and the guides of two things that hold them are its own ("drain snake": the tool
// and the drain it clears).
std::string subject_of_concept(const GuideIndex::Database& database, const Concept& named,
                               const std::set<Xapian::docid>& naming) {
  std::string subject = subject_of(database, naming);
  const bool of_two_things = subject.size() == 2 && !guides_of_one_thing(subject[0], subject[1]);
  return of_two_things && named.alternatives.size() == 1 ? std::string() : subject;
}

// The letters of the guides that hold one of the places, each once.
std::string guides_of(const GuideIndex::Database& database, const std::set<Xapian::docid>& places) {
  std::string guides;
  for (const Xapian::docid place : places) {
    const char letter = database.letters[place - 1];
    if (guides.find(letter) == std::string::npos) guides.push_back(letter);
  }
  return guides;
}

Xapian::Query query_of(const Concept& named) {
  std::vector<Xapian::Query> alternatives;
  for (const std::vector<std::string>& stems : named.alternatives) {
    if (stems.size() == 1) {
      alternatives.emplace_back(stems.front());
    } else {
      // Whether the words stand in one line is weighed later, from the place's text.
      alternatives.emplace_back(Xapian::Query::OP_AND, stems.begin(), stems.end());
    }
  }
  Xapian::Query query(Xapian::Query::OP_SYNONYM, alternatives.begin(), alternatives.end());
  switch (named.kind) {
    case WordKind::Generic:
      return {Xapian::Query::OP_SCALE_WEIGHT, query, kGenericWeight};
    case WordKind::Function:
      return {Xapian::Query::OP_SCALE_WEIGHT, query, kFunctionWeight};
    default:
      return query;
  }
}

// The concepts the query is about: its plain words, or, where it has none, its generic ones.
// Words like "no" and "won't" alone are about nothing.
std::vector<bool> about_what(const std::vector<Concept>& concepts) {
  for (const WordKind kind : {WordKind::Plain, WordKind::Generic}) {
    std::vector<bool> about;
    about.reserve(concepts.size());
    for (const Concept& named : concepts) about.push_back(named.kind == kind);
    if (std::ranges::find(about, true) != about.end()) return about;
  }
  return std::vector<bool>(concepts.size(), false);
}

// Whether a place stands outside the home guides the vocabulary names for the concept, where its
// words mean another thing.
bool away_from_home(const Concept& named, char letter) {
  return named.homed && named.subject.find(letter) == std::string::npos;
}

// The places Xapian hands on: those keep says yes to.
class PlacesWhere final : public Xapian::MatchDecider {
 public:
  explicit PlacesWhere(std::function<bool(Xapian::docid)> keep) : keep_(std::move(keep)) {}
  bool operator()(const Xapian::Document& document) const override {
    return keep_(document.get_docid());
  }

 private:
  std::function<bool(Xapian::docid)> keep_;
};

using Lines = std::set<std::size_t>;

// The stems of each line of a place, in order.
using LineStems = std::vector<std::vector<std::string>>;

// Taken from the record where the index build wrote them beside its text: stemming every word of
// thirty places again was a third of a search's work.
LineStems stems_of_lines(Record& record, StemCache& cache) {
  if (record.line_stems.size() == record.lines.size()) return std::move(record.line_stems);
  return place_line_stems(record.lines, &cache);
}

// The lines of a place that hold a concept: one of its words, or every word of one of its
// phrases.
Lines concept_lines(const LineStems& lines, const Concept& named) {
  Lines found;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::vector<std::string>& stems = lines[line];
    const auto holds = [&](const std::string& wanted) {
      return std::ranges::find(stems, wanted) != stems.end();
    };
    for (const std::vector<std::string>& alternative : named.alternatives) {
      if (std::ranges::all_of(alternative, holds)) {
        found.insert(line);
        break;
      }
    }
  }
  return found;
}

// How many pairs of words typed side by side stand side by side in a line of the place.
std::size_t neighbours_in(const LineStems& lines, const std::vector<std::string>& typed) {
  std::size_t found = 0;
  for (std::size_t at = 0; at + 1 < typed.size(); ++at) {
    const auto side_by_side = [&](const std::vector<std::string>& stems) {
      for (std::size_t first = 0; first < stems.size(); ++first) {
        if (stems[first] != typed[at]) continue;
        for (std::size_t next = first + 1; next < stems.size() && next <= first + kNeighbourGap;
             ++next) {
          if (stems[next] == typed[at + 1]) return true;
        }
      }
      return false;
    };
    found += std::ranges::any_of(lines, side_by_side) ? 1 : 0;
  }
  return found;
}

// Whether a trouble or heading of the place reads as the query: every word of it (but numbers) is
// one the query names ("#6. DISPOSER" for "disposer").
bool headed_by_query(const Record& record, const LineStems& lines,
                     const std::set<std::string, std::less<>>& named) {
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const Field field = weighed_field(record.lines[line]);
    if ((field != Field::Trouble && field != Field::Heading) || is_continued(record.lines[line])) {
      continue;
    }
    std::size_t words = 0;
    bool all_named = true;
    for (const std::string& stemmed : lines[line]) {
      if (stemmed.find_first_not_of("0123456789") == std::string::npos) continue;
      ++words;
      all_named = all_named && named.contains(stemmed);
    }
    if (words > 0 && all_named) return true;
  }
  return false;
}

struct Candidate {
  Record record;
  double score = 0.0;
  double relevance = 0.0;  // BM25's, as a share of the best place's
  std::vector<Lines> lines_of_concept;
  bool passes = false;  // the floor it was scored against
  // What it loses for the things the query names that other guides are about.
  double off_subject = 0.0;
};

struct Meeting {
  std::size_t most = 0;           // of the concepts the query is about, in one line
  std::size_t most_in_entry = 0;  // the same, in a line and the trouble and cause it stands under
  std::size_t most_words = 0;     // the query's words those stand for
  std::size_t in_trouble = 0;     // the same, in a trouble's or heading's line
  bool named_by_trouble = false;  // one of them stands in a trouble, heading or cause
  double worth = 0.0;             // more for a trouble's or heading's line
};

// A trouble's or heading's line, not carried over from the page before.
bool heads_its_place(const Line& line) {
  if (is_continued(line)) return false;
  const Field field = weighed_field(line);
  return field == Field::Trouble || field == Field::Heading;
}

// A maintenance page's text stands to its heading as a cause to its trouble.
double line_bonus(const Line& line) {
  if (heads_its_place(line)) return kMeetingInTroubleWorth;
  if (is_continued(line)) return 0.0;
  const Field field = weighed_field(line);
  return field == Field::Cause || field == Field::Step ? kMeetingInCauseWorth : 0.0;
}

// The trouble each line of a repair page stands under, if any. A cause or remedy answers its
// trouble, so the words of both meet as though in one line ("dryer ... no heat": the trouble
// names the dryer, its cause says "runs, no heat").
std::vector<std::optional<std::size_t>> troubles_above(const std::vector<Line>& lines) {
  std::vector<std::optional<std::size_t>> trouble_of(lines.size());
  std::optional<std::size_t> trouble;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (weighed_field(lines[line]) == Field::Trouble) {
      trouble = line;
    } else {
      trouble_of[line] = trouble;
    }
  }
  return trouble_of;
}

// How many concepts meet in a line that stands under a trouble, with those of the trouble.
std::size_t with_trouble_above(std::set<std::size_t> together,
                               const std::map<std::size_t, std::set<std::size_t>>& in_line,
                               const std::vector<std::optional<std::size_t>>& trouble_of,
                               std::size_t line) {
  if (line < trouble_of.size() && trouble_of[line]) {
    const auto trouble_met = in_line.find(*trouble_of[line]);
    if (trouble_met != in_line.end()) {
      together.insert(trouble_met->second.begin(), trouble_met->second.end());
    }
  }
  return together.size();
}

// How many of the concepts the query is about meet in one line of the place, counting those of
// the title or heading above every line and of the trouble a line stands under.
Meeting meeting_in_one_line(const Candidate& candidate, const std::vector<Concept>& concepts,
                            const std::vector<bool>& about) {
  const std::vector<Line>& lines = candidate.record.lines;
  std::set<std::size_t> above;
  std::map<std::size_t, std::set<std::size_t>> in_line;
  for (std::size_t named = 0; named < about.size(); ++named) {
    if (!about[named]) continue;
    for (const std::size_t line : candidate.lines_of_concept[named]) {
      const bool heads = line < lines.size() && traits_of(lines[line].field).above;
      (heads ? above : in_line[line]).insert(named);
      if (heads) in_line[line].insert(named);
    }
  }
  const std::vector<std::optional<std::size_t>> trouble_of = troubles_above(lines);
  Meeting meeting;
  for (const auto& [line, met] : in_line) {
    std::set<std::size_t> together = met;
    together.insert(above.begin(), above.end());
    meeting.most_in_entry =
        std::max(meeting.most_in_entry, with_trouble_above(together, in_line, trouble_of, line));
    const double bonus = line < lines.size() ? line_bonus(lines[line]) : 0.0;
    const double worth = kMeetingWorth * static_cast<double>(together.size()) + bonus;
    meeting.most = std::max(meeting.most, together.size());
    std::size_t words = 0;
    for (const std::size_t named : together) words += concepts[named].words;
    meeting.most_words = std::max(meeting.most_words, words);
    if (line < lines.size() && heads_its_place(lines[line])) {
      meeting.in_trouble = std::max(meeting.in_trouble, together.size());
    }
    meeting.worth = std::max(meeting.worth, worth);
    const bool trouble_or_cause =
        line < lines.size() && !is_continued(lines[line]) &&
        (weighed_field(lines[line]) == Field::Trouble || lines[line].field == Field::Heading ||
         lines[line].field == Field::Cause);
    meeting.named_by_trouble = meeting.named_by_trouble || trouble_or_cause;
  }
  return meeting;
}

// A query that names this many things in the guides' words says enough to be about the thing it
// names that the guides are about, though it has words no guide has ("no spare wheel, just a can
// of goo, gash on the side of the tyre").
constexpr std::size_t kSaysEnoughKnown = 4;

// A place that holds part of what was asked, but not enough to answer it, is ranked after the
// places that answer and shown only to make up this many places.
constexpr std::size_t kShownBesideAnswers = 3;

// A thing held by at least this many places is one the guides are about, so a place may answer
// a query without naming it (a toilet's page of troubles need not say "toilet" on each).
constexpr Xapian::doccount kCommonPlaces = 5;

// Whether the guides answer the query at this place. One thing: the place names it. Two: both,
// or one in a trouble, heading or cause where the other is common in the guides. More: two thirds
// of them, or half where they meet in a trouble or heading; and in both cases two of them meet in
// one line.
// Whether a concept is left out of what a place must meet: no guide has it, or it is a word the
// guides use in passing and this place does not.
bool left_out(const Concept& named, bool met_here) {
  return !named.known || (!met_here && named.in_passing);
}

// Whether a place meets enough of a query about three things or more, met of them there,
// missing_rare when one it misses is held by few places, and by no more than any it meets.
bool enough_of_many(std::size_t about_count, std::size_t met, bool missing_rare,
                    const Meeting& meeting) {
  if (meeting.most_in_entry < 2) return false;
  // A long query tells more than a guide says ("washer hose came out of the standpipe and
  // there's water everywhere"): half of five things or more, two of them met together, answer
  // it. Of fewer, a stray pair is as likely a thing no guide covers ("garage door opener stuck").
  constexpr std::size_t kLongQueryConcepts = 5;
  if (about_count >= kLongQueryConcepts && 2 * met >= about_count) return true;
  // Of four, half will do where a trouble, cause or heading names them and the two it misses are
  // words the guides are about ("cracked hoses under the bonnet"), not a rare one that names a
  // thing of its own ("garage door opener stuck"); a rare word missed says less than a rarer one
  // met ("pouring grease down the disposal": the disposer's page never pours).
  if (about_count + 1 == kLongQueryConcepts && 2 * met >= about_count && !missing_rare &&
      meeting.named_by_trouble) {
    return true;
  }
  return 3 * met >= 2 * about_count || (meeting.in_trouble >= 2 && 2 * met >= about_count);
}

bool answers(const std::vector<Concept>& concepts, const std::vector<bool>& about,
             const std::vector<bool>& met_here, const Meeting& meeting) {
  // Words no guide has are left out, when those it has say enough on their own: two of them
  // meet in one line ("breaker trips zebra"), not one alone ("termites in the wall").
  bool any_left_out = false;
  for (std::size_t named = 0; named < concepts.size(); ++named) {
    any_left_out = any_left_out || (about[named] && left_out(concepts[named], met_here[named]));
  }
  if (any_left_out && meeting.most_words < 2) return false;
  std::size_t about_count = 0;
  std::size_t met = 0;
  // A word the guides use only in passing, met, is no rare thing the place is about ("cabinet").
  Xapian::doccount rarest_missed = kCommonPlaces;
  Xapian::doccount rarest_doing_missed = kCommonPlaces;
  Xapian::doccount rarest_met = kCommonPlaces;
  for (std::size_t named = 0; named < concepts.size(); ++named) {
    if (!about[named] || left_out(concepts[named], met_here[named])) continue;
    ++about_count;
    met += met_here[named] ? 1 : 0;
    if (!met_here[named]) {
      Xapian::doccount& rarest = concepts[named].doing ? rarest_doing_missed : rarest_missed;
      rarest = std::min(rarest, concepts[named].places);
    } else if (!concepts[named].in_passing) {
      rarest_met = std::min(rarest_met, concepts[named].places);
    }
  }
  const auto missing_rare = [&](Xapian::doccount missed) {
    return missed <= rarest_met && missed < kCommonPlaces;
  };
  if (met == 0) return false;
  if (about_count == 1) return true;
  // Of two things, one typed as a thing being done is half of what was asked ("feeding the birds
  // by the air conditioner"); of more, it is how the householder met the trouble, no rare thing
  // the place lacks ("pouring bacon grease down the disposal": the disposer's page warns of
  // grease, and never pours).
  if (about_count == 2) {
    return met == 2 || (!missing_rare(std::min(rarest_missed, rarest_doing_missed)) &&
                        meeting.named_by_trouble);
  }
  return enough_of_many(about_count, met, missing_rare(rarest_missed), meeting);
}

// Whether a place answers by its guide: two words of the query meet in one of its lines, one of
// them a thing few places name, and its guide names every other thing the query is about. The
// wipers' page never says windscreen, but its guide does ("wiper blades smearing the
// windscreen"); a query with a word no guide has, or a thing no place of this guide names, is
// left to the rules above ("cracked phone screen" meets a crack and a screen in the appliance
// guide, but no two of its words in one line).
bool answered_by_its_guide(const std::vector<Concept>& concepts, const std::vector<bool>& about,
                           const std::vector<bool>& met_here, char letter, const Meeting& meeting) {
  if (meeting.most_words < 2) return false;
  std::size_t counted = 0;
  bool rare_met = false;
  for (std::size_t named = 0; named < concepts.size(); ++named) {
    if (!about[named]) continue;
    if (left_out(concepts[named], met_here[named]) ||
        concepts[named].guides.find(letter) == std::string::npos) {
      return false;
    }
    ++counted;
    rare_met = rare_met || (met_here[named] && concepts[named].places < kCommonPlaces);
  }
  return counted >= 2 && rare_met;
}

std::vector<std::size_t> matching_lines(const Candidate& candidate) {
  std::map<std::size_t, std::size_t> count_of_line;
  for (const Lines& lines : candidate.lines_of_concept) {
    for (const std::size_t line : lines) {
      if (line < candidate.record.lines.size()) ++count_of_line[line];
    }
  }
  std::vector<std::size_t> lines;
  lines.reserve(count_of_line.size());
  for (const auto& [line, count] : count_of_line) lines.push_back(line);
  std::ranges::stable_sort(
      lines, [&](std::size_t a, std::size_t b) { return count_of_line[a] > count_of_line[b]; });
  return lines;
}

// The stems of the words read, each worked out once: a danger is looked for by dozens of stems.
using ReadStems = std::vector<std::string>;

bool has_stem(const ReadStems& stems, std::string_view wanted) {
  return std::ranges::find(stems, wanted) != stems.end();
}

// The stems of the words that name a danger, by what they say.
constexpr auto kSmellStems =
    std::to_array<std::string_view>({"smell", "odor", "leak", "odour", "stink", "whiff"});
constexpr auto kWaterStems = std::to_array<std::string_view>({"water", "wet", "flood"});
constexpr auto kElectricStems = std::to_array<std::string_view>(
    {"electr", "outlet", "electrician", "power", "socket", "breaker", "panel", "wire", "fuse",
     "light", "lamp", "bulb", "cord"});
// A light that is lit is a flame's, not a lamp's: with these, "light" says nothing of electricity
// ("the pilot light", "the burner lights late").
constexpr auto kLampStems = std::to_array<std::string_view>({"light", "lamp", "bulb"});
constexpr auto kFlameStems =
    std::to_array<std::string_view>({"pilot", "burner", "flame", "ignit", "lit"});
constexpr auto kOtherDangerStems = std::to_array<std::string_view>(
    {"gas", "co", "carbon", "monoxid", "smoke", "burn", "alarm", "detector"});

template <std::size_t count>
bool has_any_stem(const ReadStems& stems, const std::array<std::string_view, count>& wanted) {
  return std::ranges::any_of(wanted, [&](std::string_view one) { return has_stem(stems, one); });
}

// Whether the query names a thing of electricity: a lamp's word counts only where no flame is
// named.
bool names_electricity(const ReadStems& stems) {
  const bool flame = has_any_stem(stems, kFlameStems);
  return std::ranges::any_of(kElectricStems, [&](std::string_view one) {
    return has_stem(stems, one) &&
           (!flame || std::ranges::find(kLampStems, one) == kLampStems.end());
  });
}

enum class Danger : std::uint8_t {
  None,
  Gas,
  CarbonMonoxide,
  Smoke,
  Burning,
  WaterWithElectricity
};

// The danger a query names, if any: a gas smell or leak, carbon monoxide, smoke (not a smoke
// alarm's chirp), burning, water with electricity.
Danger danger_of(const std::vector<QueryWord>& words) {
  ReadStems stems;
  stems.reserve(words.size());
  for (const QueryWord& word : words) stems.push_back(stem(word.read));
  const bool smell = has_any_stem(stems, kSmellStems);
  if (has_stem(stems, "gas") && (smell || words.size() == 1)) return Danger::Gas;
  if (has_stem(stems, "co") || (has_stem(stems, "carbon") && has_stem(stems, "monoxid"))) {
    return Danger::CarbonMonoxide;
  }
  const bool alarm = has_stem(stems, "alarm") || has_stem(stems, "detector");
  if (has_stem(stems, "smoke") && !alarm) return Danger::Smoke;
  if (has_stem(stems, "burn") &&
      (smell || has_stem(stems, "smoke") ||
       std::ranges::any_of(words, [](const QueryWord& word) { return word.read == "burning"; }))) {
    return Danger::Burning;
  }
  if (has_any_stem(stems, kWaterStems) && names_electricity(stems)) {
    return Danger::WaterWithElectricity;
  }
  return Danger::None;
}

// Whether a stem is a word of the danger named. Water and an outlet are a danger together; with
// a burning smell, the outlet is where it comes from ("burning smell from the outlet").
bool is_danger_stem(std::string_view stemmed, Danger danger) {
  const auto in = [&](const auto& list) { return std::ranges::find(list, stemmed) != list.end(); };
  if (in(kSmellStems) || in(kOtherDangerStems)) return true;
  return danger == Danger::WaterWithElectricity && (in(kWaterStems) || in(kElectricStems));
}

// Whether every word of a phrase is a word of the danger named.
bool is_danger_phrase(const std::vector<std::string>& stems, Danger danger) {
  return std::ranges::all_of(
      stems, [&](const std::string& stemmed) { return is_danger_stem(stemmed, danger); });
}

// The words of the danger a query names, as a query, when it names one.
std::optional<Xapian::Query> danger_named(Danger danger) {
  switch (danger) {
    case Danger::None:
      return std::nullopt;
    case Danger::Gas:
      return Xapian::Query("gas");
    case Danger::CarbonMonoxide:
      return Xapian::Query("co");
    case Danger::Smoke:
      return Xapian::Query("smoke");
    case Danger::Burning:
      return Xapian::Query("burn");
    case Danger::WaterWithElectricity:
      break;
  }
  // In one line of the place, not a water heater's page that names its breaker elsewhere.
  const std::vector<Xapian::Query> electrics = {
      Xapian::Query("electr"),    Xapian::Query("electrician"), Xapian::Query("power"),
      Xapian::Query("receptacl"), Xapian::Query("breaker"),     Xapian::Query("panel")};
  const std::vector<Xapian::Query> both = {
      Xapian::Query("water"),
      Xapian::Query(Xapian::Query::OP_OR, electrics.begin(), electrics.end())};
  return Xapian::Query(Xapian::Query::OP_AND, both.begin(), both.end());
}

// The concepts a place must hold to answer the query: those it is about, but those made only of
// a danger's words when the query names a danger ("burning smell from the outlet": the outlet's
// pages, after the place that says to get out) and those typed after "when" ("breaker trips when
// I use the microwave": the breaker's pages), when it names something more.
std::vector<bool> required_of(Danger danger, const std::vector<Concept>& concepts,
                              const std::vector<bool>& about) {
  std::vector<bool> required = about;
  bool more = false;
  for (std::size_t named = 0; named < concepts.size(); ++named) {
    const bool danger_only =
        danger != Danger::None && is_danger_phrase(concepts[named].alternatives.front(), danger);
    if (about[named] && (danger_only || concepts[named].circumstance)) {
      required[named] = false;
    } else {
      more = more || (about[named] && concepts[named].known);
    }
  }
  return more ? required : about;
}

std::string read_as_of(const std::vector<QueryWord>& words) {
  std::string read;
  bool corrected = false;
  for (const QueryWord& word : words) {
    corrected = corrected || word.read != word.typed;
    (read += read.empty() ? "" : " ") += word.read;
  }
  return corrected ? read : std::string();
}

enum class Wants : std::uint8_t { Either, Repair, Upkeep };

// What a place must do to be ranked: nothing (the places that say to get out, ranked among
// themselves), answer the query, or, when no place does, hold the things it names that the guides
// are about.
enum class Floor : std::uint8_t { None, Answers, HoldsSubject };

// Words that ask how to keep a thing, and the words of a question of how it is kept ("how far",
// "which oil", "is it ok to ...").
constexpr auto kUpkeepWords = std::to_array<std::string_view>({
    "clean",     "cleaning",  "change",    "changing", "check",      "checking", "test",
    "testing",   "oil",       "lubricate", "inspect",  "inspection", "maintain", "maintenance",
    "service",   "how",       "often",     "when",     "yearly",     "monthly",  "winterize",
    "winterise", "flush",     "insulate",  "rotate",   "replace",    "schedule", "prevent",
    "vacuum",    "vacuuming", "hoover",    "dust",     "dusting",    "label",    "grease",
    "top",       "annual",    "annually",  "weekly",   "regularly",  "adjust",   "dispose",
    "recycle",   "cover",     "what",      "which",    "ok",         "okay",     "far",
    "much",      "many",      "long",      "wrap",     "lag",        "protect",
});

// Whether a word of the query is a word of upkeep, or its "-ing" form ("insulating", "greasing",
// "lagging"): the job is named by its doing as often as by its verb. A past tense ("cleaned",
// "replaced") is left out: it tells what was done before a trouble more often than it asks for
// the job.
bool is_upkeep_word(std::string_view word) {
  const auto is_listed = [](std::string_view root) {
    return std::ranges::find(kUpkeepWords, root) != kUpkeepWords.end();
  };
  if (is_listed(word)) return true;
  constexpr std::string_view kDoing = "ing";
  if (!word.ends_with(kDoing)) return false;
  const std::string_view root = word.substr(0, word.size() - kDoing.size());
  const bool doubled = root.size() >= 2 && root.back() == root[root.size() - 2];
  return is_listed(root) || is_listed(std::string(root) + "e") ||
         (doubled && is_listed(root.substr(0, root.size() - 1)));
}

// Verbs that open a question ("does the heater need a gfci", "can i use the oven") but in a
// description only say what a thing is or does ("the air con is too hot and keeps stopping").
constexpr auto kQuestionVerbs = std::to_array<std::string_view>({
    "does",
    "do",
    "is",
    "are",
    "can",
    "should",
    "need",
});
// What follows a verb that opens a question: who or what is asked about ("is it", "can i").
constexpr auto kAskedAbout = std::to_array<std::string_view>({
    "i",     "it",  "you", "we", "they", "he",   "she", "that", "this",  "there", "these",
    "those", "the", "a",   "an", "my",   "your", "our", "its",  "their", "any",
});

// Whether the query asks how to keep a thing: a word of upkeep, or a verb that opens a question,
// as its first word or before the one asked about.
bool asks_upkeep(std::string_view query) {
  const std::vector<std::string> words = words_of(query, kMostQueryWords);
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (is_upkeep_word(words[at])) return true;
    if (std::ranges::find(kQuestionVerbs, words[at]) == kQuestionVerbs.end()) continue;
    if (at == 0 || (at + 1 < words.size() &&
                    std::ranges::find(kAskedAbout, words[at + 1]) != kAskedAbout.end())) {
      return true;
    }
  }
  return false;
}

// A query asks for a repair when it holds a word like "won't" or what householders say for a
// trouble ("clogged", "leaking").
Wants wants_of(std::string_view query, const std::vector<QueryWord>& words,
               const std::vector<Concept>& concepts) {
  const bool upkeep = asks_upkeep(query);
  const bool trouble =
      std::ranges::any_of(words, [](const QueryWord& word) { return says_it_fails(word.read); }) ||
      std::ranges::any_of(concepts, [](const Concept& named) { return named.trouble; });
  if (upkeep == trouble) return Wants::Either;
  return upkeep ? Wants::Upkeep : Wants::Repair;
}

bool is_repair_guide(const Record& place) {
  return place.guide.find("repair") != std::string::npos;
}

// Whether two places are of a guide and its partner: a maintenance guide and the repair guide of
// the same things, which the menu lists next to each other (A and B, the air conditioner's).
bool of_partner_guides(const Record& one, const Record& other) {
  const Record& first = one.letter < other.letter ? one : other;
  const Record& second = one.letter < other.letter ? other : one;
  return second.letter == first.letter + 1 && !is_repair_guide(first) && is_repair_guide(second);
}

class Ranking {
 public:
  Ranking(const GuideIndex::Database& database, std::string_view query)
      : database_(database),
        xapian_(database.xapian),
        words_(read_query(database, query)),
        concepts_(concepts_of(xapian_, words_)),
        about_(about_what(concepts_)),
        wants_(wants_of(query, words_, concepts_)),
        danger_(danger_of(words_)),
        required_(required_of(danger_, concepts_, about_)),
        uncovered_things_(uncovered_things_named(query, words_)) {
    drop_danger_synonyms();
    std::vector<std::string> read;
    read.reserve(words_.size());
    for (const QueryWord& word : words_) read.push_back(word.read);
    typed_stems_ = stems_of(read);
    named_stems_.insert(typed_stems_.begin(), typed_stems_.end());
    naming_.resize(concepts_.size());
    for (const Concept& named : concepts_) {
      for (const std::vector<std::string>& alternative : named.alternatives) {
        if (alternative.size() == 1) named_stems_.insert(alternative.front());
      }
    }
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      if (about_[named] && concepts_[named].known) {
        // The places where every word of one of its phrases stands, not the fewest places one
        // of those words stands in: "drain smell" is rare though "drain" and "smell" are not.
        naming_[named] = places_naming(xapian_, concepts_[named], database_.places);
        const std::set<Xapian::docid>& naming = naming_[named];
        concepts_[named].places = static_cast<Xapian::doccount>(naming.size());
        concepts_[named].guides = guides_of(database_, naming);
        // A trouble ("not cold") is said of things of many guides, though the guides name it in
        // one or two: only a thing is the subject of a guide.
        if (!concepts_[named].trouble && !concepts_[named].circumstance) {
          // The vocabulary names a phrase's home guides where the guides' word for it means
          // other things too ("washer" is a faucet's part as well as a washing machine).
          const std::vector<std::string> homes =
              synonyms_listed(xapian_, std::string(kHomeKeyPrefix) + concepts_[named].key);
          concepts_[named].subject = homes.empty()
                                         ? subject_of_concept(database_, concepts_[named], naming)
                                         : homes.front();
          concepts_[named].homed = !homes.empty();
          if (concepts_[named].subject.empty()) {
            concepts_[named].subject = subject_as_typed(concepts_[named], naming);
          }
        }
        concepts_[named].in_passing = !concepts_[named].trouble &&
                                      concepts_[named].alternatives.size() == 1 &&
                                      naming.size() * kPlacesPerPassingWord <= database_.places;
        // A thing the guides are about is no doing for its "-ing" ("ceiling", "fitting").
        concepts_[named].doing = concepts_[named].doing && !names_covered_thing(named, false);
      }
    }
  }

  // The guides the word as typed is the subject of, where its group of the vocabulary as a whole
  // is no guide's: "furnace" is the heating guides' though "heater", in its group, is the water
  // heater's and the car's too. They must hold half the group's places: "outlet" as typed is
  // mostly a drain's, a sense the group of receptacles does not mean.
  std::string subject_as_typed(const Concept& named, const std::set<Xapian::docid>& naming) const {
    if (named.alternatives.size() < 2) return {};
    Concept typed = named;
    typed.alternatives.resize(1);
    std::string subject = subject_of(database_, places_naming(xapian_, typed, database_.places));
    const auto in_subject = [&](Xapian::docid place) {
      return subject.find(database_.letters[place - 1]) != std::string::npos;
    };
    const auto held = static_cast<std::size_t>(std::ranges::count_if(naming, in_subject));
    return 2 * held >= naming.size() ? subject : std::string();
  }

  Found find(std::size_t limit) {
    Found found;
    found.read_as = read_as_of(words_);
    for (const QueryWord& word : words_) {
      if (!word.known && word.kind != WordKind::Function &&
          std::ranges::find(found.unknown_words, word.typed) == found.unknown_words.end()) {
        found.unknown_words.push_back(word.typed);
      }
    }
    if (concepts_.empty() || about_a_thing_no_guide_covers()) return found;
    std::vector<Xapian::Query> parts;
    for (const Concept& named : concepts_) parts.push_back(query_of(named));
    query_ = Xapian::Query(Xapian::Query::OP_OR, parts.begin(), parts.end());
    std::vector<Candidate> ranked = rank(query_, kCandidates, Floor::Answers);
    if (ranked.empty() && may_be_answered_by_subject()) {
      ranked = rank(query_, kCandidates, Floor::HoldsSubject);
    }
    put_get_out_first(ranked);
    if (ranked.empty()) return found;
    const double best = ranked.front().score;
    for (Candidate& candidate : ranked) {
      if (found.hits.size() == limit) break;
      if (!found.hits.empty() && candidate.score < kWorthShowing * best) continue;
      if (!candidate.passes && found.hits.size() >= kShownBesideAnswers) continue;
      std::vector<std::size_t> lines = matching_lines(candidate);
      found.hits.push_back({std::move(candidate.record), std::move(lines)});
    }
    return found;
  }

 private:
  // A guide whose pages are much about the query is more likely the one meant: "breaker" is the
  // electrical guide's word more than the dryer's.
  void add_guide_context(std::vector<Candidate>& ranked) const {
    std::map<char, double> evidence;
    for (const Candidate& candidate : ranked) {
      const auto pages = database_.pages.find(candidate.record.letter);
      if (pages == database_.pages.end() || !candidate.passes) continue;
      evidence[candidate.record.letter] += candidate.relevance / pages->second;
    }
    double most = 0.0;
    for (const auto& [letter, worth] : evidence) most = std::max(most, worth);
    if (most <= 0.0) return;
    for (Candidate& candidate : ranked) {
      candidate.score += kGuideContextWorth * evidence[candidate.record.letter] / most;
    }
  }

  // The place a match names, scored: the words of the query it holds, where they meet, the kind
  // of guide it is in and BM25's relevance (a share of the best's), and whether it passes the
  // floor.
  Candidate scored(const Xapian::MSetIterator& match, double relevance, Floor floor) const {
    platform::Outcome<Record> record = place_of(database_, match.get_document().get_data());
    if (!record) throw Xapian::DatabaseCorruptError("a place: " + record.error().message);
    Candidate candidate{std::move(*record), 0.0, relevance, {}};
    double met_worth = 0.0;
    double minor = 0.0;
    std::vector<bool> met_here;
    const LineStems lines = stems_of_lines(candidate.record, stem_cache_);
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      candidate.lines_of_concept.push_back(away_from_home(concepts_[named], candidate.record.letter)
                                               ? Lines{}
                                               : concept_lines(lines, concepts_[named]));
      const bool here = !candidate.lines_of_concept[named].empty();
      met_here.push_back(here);
      if (about_[named]) {
        met_worth += here ? worth_where_met(concepts_[named]) : 0.0;
      } else if (here) {
        minor += concepts_[named].kind == WordKind::Generic ? kGenericWeight : kFunctionWeight;
      }
    }
    const Meeting meeting = meeting_in_one_line(candidate, concepts_, about_);
    candidate.passes = passes(floor, candidate, met_here, meeting);
    const bool kind_wanted = of_kind_wanted(candidate.record);
    candidate.off_subject = off_subject_cost(candidate.record.letter, met_here);
    candidate.score =
        met_worth + minor + meeting.worth + (kind_wanted ? kKindOfGuideWorth : 0.0) +
        (candidate.record.then_keys.empty() ? kPageWorth : 0.0) + relevance +
        kNeighbourWorth * static_cast<double>(neighbours_in(lines, typed_stems_)) +
        (headed_by_query(candidate.record, lines, named_stems_) ? kHeadedByQueryWorth : 0.0) -
        candidate.off_subject;
    return candidate;
  }

  // What a concept the query is about is worth where it stands: less the more places name it, as
  // a word of every guide ("water") says less of which place is meant than a rare one ("sump"),
  // and less for a trouble than a thing.
  double worth_where_met(const Concept& named) const {
    const double all = static_cast<double>(database_.places);
    const double share =
        std::log(all / std::max(1.0, static_cast<double>(named.places))) / std::log(all);
    const double specificity =
        kLeastSpecificity + (1.0 - kLeastSpecificity) * std::clamp(share, 0.0, 1.0);
    return specificity * (named.trouble ? kTroubleConceptWorth : 1.0) *
           (named.circumstance ? kCircumstanceWorth : 1.0);
  }

  // What a place of the guide of letter loses for the things the query names that are the
  // subject of other guides: more when it does not name them at all than when it names them in
  // passing.
  double off_subject_cost(char letter, const std::vector<bool>& met_here) const {
    double cost = 0.0;
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      const std::string& subject = concepts_[named].subject;
      if (subject.empty() || subject.find(letter) != std::string::npos) continue;
      cost = met_here[named] ? std::max(cost, kNamedInPassingCost) : kOffSubjectCost;
    }
    return cost;
  }

  // Whether the place answers the query: by the concepts it must hold, where they meet.
  bool answered(const Candidate& candidate, const std::vector<bool>& met_here,
                const Meeting& meeting) const {
    const Meeting required_meeting =
        required_ == about_ ? meeting : meeting_in_one_line(candidate, concepts_, required_);
    return answers(concepts_, required_, met_here, required_meeting) ||
           answered_by_its_guide(concepts_, required_, met_here, candidate.record.letter,
                                 required_meeting);
  }

  // A thing the guides are about, that the query names: the subject of a guide or two, or a thing
  // of the vocabulary that some place holds. A word of upkeep before the thing no guide covers is
  // what is done to that thing ("cleaning the solar panels", "oil the garage door hinges"); after
  // it, it may name a thing of the guides ("towing a caravan, should i change the oil").
  bool names_covered_thing(std::size_t named, bool before_uncovered) const {
    const Concept& one = concepts_[named];
    if (!about_[named] || !one.known || (one.trouble && !is_vocabulary_thing(xapian_, one.key))) {
      return false;
    }
    // A room, the season or a pet is where or when the trouble shows, not a thing the guides
    // cover: "mould on the bedroom walls" is still about the mould.
    if (is_phrase_of_groups(xapian_, one.key, kContextGroupKeyPrefix) &&
        !is_vocabulary_thing(xapian_, one.key)) {
      return false;
    }
    const auto of_upkeep = [](const QueryWord& word) {
      return std::ranges::find(kUpkeepWords, word.typed) != kUpkeepWords.end();
    };
    if (before_uncovered &&
        std::ranges::all_of(std::span(words_).subspan(one.first, one.length), of_upkeep)) {
      return false;
    }
    return !one.subject.empty() || in_vocabulary(xapian_, one.key) ||
           (one.places < kCommonPlaces && heads_an_entry(named));
  }

  // Whether a heading or a trouble of the guides names the concept: a thing few places name is
  // still one a guide is about when an entry of it is ("#7. MICROWAVE OVEN").
  bool heads_an_entry(std::size_t named) const {
    for (const Xapian::docid place : naming_[named]) {
      platform::Outcome<Record> record =
          place_of(database_, xapian_.get_document(place).get_data());
      if (!record) continue;
      const LineStems lines = stems_of_lines(*record, stem_cache_);
      for (const std::size_t line : concept_lines(lines, concepts_[named])) {
        const Field field = weighed_field(record->lines[line]);
        if (field == Field::Heading || field == Field::Trouble) return true;
      }
    }
    return false;
  }

  // Whether a concept names a thing some guide holds, though not one the guides are about ("roof
  // vent"): on a part of the building, it is the thing the query is about.
  bool names_guide_thing(std::size_t named) const {
    const Concept& one = concepts_[named];
    return names_covered_thing(named, false) ||
           (about_[named] && one.known && !one.trouble && one.kind == WordKind::Plain);
  }

  // Whether a concept names the house's wiring, which feeds things the guides cover or not.
  static bool feeds_from_wiring(const Concept& named) {
    return std::ranges::any_of(named.alternatives.front(), [](const std::string& stemmed) {
      return std::ranges::find(kWiringStems, stemmed) != kWiringStems.end();
    });
  }

  // Whether the query is about a thing no guide covers: it names one and no thing the guides are
  // about but as a part of it. The house's wiring is the guides' wherever it is named ("hot tub
  // gfci keeps tripping", "kettle tripping the fuse"). A covered thing typed right after it is
  // its part ("hot tub heater", "bike tyre"), but a thing of the guides on a part of the
  // building ("stairs light", "roof vent"). One named elsewhere is what the query may be about
  // ("water heater leaking, the dehumidifier next to it"), as is a phrase of the vocabulary that
  // opens with the name and runs on past it ("chimney pipe" is the flue; a shower door's "door
  // seal" is the shower door's). A danger is the guides' wherever it is met.
  bool about_a_thing_no_guide_covers() const {
    if (danger_ != Danger::None || uncovered_things_.spans.empty()) return false;
    std::vector<UncoveredSpan> spans = uncovered_things_.spans;
    const std::vector<std::size_t>& typed_at = uncovered_things_.typed_at;
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      const Concept& one = concepts_[named];
      const std::size_t past = one.first + one.length;
      const auto within = std::ranges::find_if(spans, [&](const UncoveredSpan& span) {
        return one.first < span.end && past > span.first;
      });
      const auto right_after = std::ranges::find_if(spans, [&](const UncoveredSpan& span) {
        return one.first == span.end && typed_at[one.first] == typed_at[span.end - 1] + 1;
      });
      if (within == spans.end() && about_[named] && feeds_from_wiring(one)) return false;
      if (within != spans.end()) {
        if (one.first == within->first && past > within->end && names_covered_thing(named, false)) {
          return false;
        }
      } else if (right_after != spans.end()) {
        if (right_after->kind == ThingKind::Structure && names_guide_thing(named)) return false;
        if (names_covered_thing(named, false)) right_after->end = past;
      } else if (names_covered_thing(named, past <= spans.front().first)) {
        return false;
      }
    }
    return true;
  }

  // Whether a place passes the floor. A place that holds the things the query is about must still
  // meet two of its words in a line: "car" alone, in the car guides, is no answer to "car windows
  // fogging up inside".
  bool passes(Floor floor, const Candidate& candidate, const std::vector<bool>& met_here,
              const Meeting& meeting) const {
    switch (floor) {
      case Floor::None:
        return true;
      case Floor::Answers:
        return answered(candidate, met_here, meeting);
      case Floor::HoldsSubject:
        return meeting.most_in_entry >= 2 && holds_subject(candidate.record.letter, met_here);
    }
    return false;
  }

  // The things the query names that the guides are about, each the subject of a guide or two
  // ("air conditioner", "antifreeze"), not a word of every guide ("water") nor a trouble.
  bool is_subject_thing(std::size_t named) const {
    return required_[named] && !concepts_[named].subject.empty();
  }

  // Whether the query may be answered by the places that hold the things it names that the guides
  // are about, though none answers it: it names such a thing, and it has no word no guide has but
  // one that says what was being done ("licking"), or it names kSaysEnoughKnown things in the
  // guides' words. A query whose symptom the guides word otherwise ("brake fluid level dropping",
  // "ac compressor humming") is still about that thing; a short one that names a thing no guide
  // has is as likely about a thing no guide covers ("car insurance renewal", "puncture on my bike
  // tyre"), but a long one tells of the guides' things in the householder's own words too.
  bool may_be_answered_by_subject() const {
    const bool all_known = std::ranges::all_of(
        words_, [](const QueryWord& word) { return word.known || word.kind != WordKind::Plain; });
    bool names_subject = false;
    std::size_t known_about = 0;
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      names_subject = names_subject || is_subject_thing(named);
      known_about += required_[named] && concepts_[named].known ? 1 : 0;
    }
    return (all_known || known_about >= kSaysEnoughKnown) && names_subject;
  }

  // Whether a place of the guide of letter holds every thing the query names that the guides are
  // about, and is in a guide each is the subject of.
  bool holds_subject(char letter, const std::vector<bool>& met_here) const {
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      if (!is_subject_thing(named)) continue;
      if (!met_here[named] || concepts_[named].subject.find(letter) == std::string::npos) {
        return false;
      }
    }
    return true;
  }

  // Whether a place might hold every thing the query names that the guides are about, by the
  // words its document holds.
  bool might_hold_subject(Xapian::docid place) const {
    std::vector<bool> met(concepts_.size(), false);
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      met[named] = naming_[named].contains(place);
    }
    return holds_subject(database_.letters[place - 1], met);
  }

  // Whether a place might answer the query, judged by the words its document holds: each concept
  // it must hold that it names anywhere, as though they all met in one trouble's line. The floor
  // asks the same of its lines, so no place turned away here would pass it.
  bool might_answer(Xapian::docid place) const {
    const char letter = database_.letters[place - 1];
    std::vector<bool> met(concepts_.size(), false);
    Meeting best_case;
    best_case.named_by_trouble = true;
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      met[named] = required_[named] && naming_[named].contains(place) &&
                   !away_from_home(concepts_[named], letter);
      if (!met[named]) continue;
      ++best_case.most;
      best_case.most_words += concepts_[named].words;
    }
    best_case.most_in_entry = best_case.most;
    best_case.in_trouble = best_case.most;
    return answers(concepts_, required_, met, best_case) ||
           answered_by_its_guide(concepts_, required_, met, letter, best_case);
  }

  // The places scored for a ranking: those ranked, and those that do not pass the floor, kept back
  // until BM25's best places are ranked.
  struct Taken {
    std::vector<Candidate> ranked;
    std::map<Xapian::docid, Candidate> kept_back;
    std::set<Xapian::docid> seen;
    bool answered = false;  // a place passes the floor
  };

  // Scores the place a match names, once, and ranks it if it passes the floor or, with
  // passing_or_not, whether it passes or not.
  void take(Taken& taken, const Xapian::MSetIterator& match, double top, Floor floor,
            bool passing_or_not) const {
    if (taken.seen.insert(*match).second) {
      Candidate candidate = scored(match, match.get_weight() / top, floor);
      taken.answered = taken.answered || candidate.passes;
      if (candidate.passes) {
        taken.ranked.push_back(std::move(candidate));
      } else {
        taken.kept_back.emplace(*match, std::move(candidate));
      }
    }
    const auto back = taken.kept_back.find(*match);
    if (passing_or_not && back != taken.kept_back.end()) {
      taken.ranked.push_back(std::move(back->second));
      taken.kept_back.erase(back);
    }
  }

  // A place that meets the query's other words but neither names a thing it is about that other
  // guides are about nor is in their guides answers it less than a place that is, or is in them,
  // and scores higher though it falls short of the floor: "refrigerator dial turned to off" asks
  // for the refrigerator's page, not the water meter's, where a dial and "off" meet.
  static void demote_off_subject(std::vector<Candidate>& ranked) {
    double best_on_subject = -std::numeric_limits<double>::infinity();
    for (const Candidate& candidate : ranked) {
      if (candidate.off_subject == 0.0)
        best_on_subject = std::max(best_on_subject, candidate.score);
    }
    for (Candidate& candidate : ranked) {
      if (candidate.off_subject == kOffSubjectCost && candidate.score < best_on_subject) {
        candidate.passes = false;
      }
    }
  }

  // The places for query, best first. Whether the guides answer the query is decided on BM25's
  // best places and on BM25's best of those that might answer, and on the next of those while none
  // does: it does not hang on where BM25 cuts its list of every place that shares a word with the
  // query. Once a place answers, BM25's best places that do not follow those that do: the floor
  // says whether the guides answer, but a page that holds less of the query than the floor asks of
  // each place is often the one meant where the guides word the trouble otherwise ("coolant
  // level": the page of the car's fluids names the coolant, never its level). A place that holds
  // only the things the query is about, when none answers it, is ranked only if it holds them.
  std::vector<Candidate> rank(const Xapian::Query& query, Xapian::doccount most,
                              Floor floor) const {
    Xapian::Enquire enquire(xapian_);
    enquire.set_query(query);
    enquire.set_weighting_scheme(Xapian::BM25Weight(kBm25K1, 0, 1, kBm25B, 0.5));
    const Xapian::MSet matches = enquire.get_mset(0, most);
    const double top = matches.empty() ? 1.0 : std::max(matches.begin().get_weight(), 1e-9);
    Taken taken;
    if (floor != Floor::None) {
      const PlacesWhere might([this, floor](Xapian::docid place) {
        return floor == Floor::Answers ? might_answer(place) : might_hold_subject(place);
      });
      for (Xapian::doccount first = 0;; first += most) {
        const Xapian::MSet batch = enquire.get_mset(first, most, nullptr, &might);
        for (auto match = batch.begin(); match != batch.end(); ++match) {
          take(taken, match, top, floor, false);
        }
        if (batch.empty() || taken.answered) break;
      }
      // No place is scored to no end when none answers.
      if (!taken.answered) return {};
    }
    if (floor != Floor::HoldsSubject) {
      for (auto match = matches.begin(); match != matches.end(); ++match) {
        take(taken, match, top, floor, true);
      }
    }
    std::vector<Candidate> ranked = std::move(taken.ranked);
    add_guide_context(ranked);
    demote_off_subject(ranked);
    std::ranges::stable_sort(ranked, [](const Candidate& a, const Candidate& b) {
      return a.passes != b.passes ? a.passes : a.score > b.score;
    });
    put_kind_wanted_first_of_partners(ranked);
    return ranked;
  }

  bool of_kind_wanted(const Record& place) const {
    return wants_ == Wants::Either || (wants_ == Wants::Repair) == is_repair_guide(place);
  }

  // Between a guide and its partner, which hold the same things, the kind of page the query asks
  // for is most of what tells their places apart: a best place of the other kind gives way to a
  // place of its partner guide of the kind asked for, scored within what the kind is worth ("bath
  // water won't go down": the repair guide's drain, before the upkeep guide's). Only the first
  // place is decided so: below it the places stand as scored.
  void put_kind_wanted_first_of_partners(std::vector<Candidate>& ranked) const {
    if (ranked.empty() || of_kind_wanted(ranked.front().record)) return;
    const Candidate& best = ranked.front();
    for (auto rival = std::next(ranked.begin()); rival != ranked.end(); ++rival) {
      if (rival->passes != best.passes || rival->score < best.score - kKindOfGuideWorth) return;
      if (of_kind_wanted(rival->record) && of_partner_guides(best.record, rival->record)) {
        std::rotate(ranked.begin(), rival, std::next(rival));
        return;
      }
    }
  }

  // A thing the query names beside a danger is met by its own words, not by the danger's: with
  // "a burning smell", "sparks" read also as "burned" would make the car's fire procedure the
  // place that names the sparks from a plug. Not so for water with electricity, where the
  // outlet's words are the danger's too.
  void drop_danger_synonyms() {
    if (danger_ == Danger::None || danger_ == Danger::WaterWithElectricity) return;
    for (Concept& named : concepts_) {
      if (is_danger_phrase(named.alternatives.front(), danger_)) continue;
      std::erase_if(named.alternatives, [&](const std::vector<std::string>& alternative) {
        return is_danger_phrase(alternative, danger_);
      });
    }
  }

  // A query that names a danger has the best place that says to get out and call, and holds
  // the danger's words, first.
  // Whether the query is about a concept beside the danger's own words.
  bool is_more_than_danger(std::size_t named) const {
    return about_[named] && !is_danger_phrase(concepts_[named].alternatives.front(), danger_);
  }

  // Whether the place holds a thing the query names beside the danger's own words.
  bool names_more_than_danger(const Candidate& place) const {
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      if (!place.lines_of_concept[named].empty() && is_more_than_danger(named)) return true;
    }
    return false;
  }

  bool query_names_more_than_danger() const {
    for (std::size_t named = 0; named < concepts_.size(); ++named) {
      if (is_more_than_danger(named)) return true;
    }
    return false;
  }

  void put_get_out_first(std::vector<Candidate>& ranked) const {
    const std::optional<Xapian::Query> danger = danger_named(danger_);
    if (!danger) return;
    const Xapian::Query get_out(Xapian::Query::OP_AND, *danger,
                                Xapian::Query(std::string(kGetOutTerm)));
    // The emergency procedure for the danger before an appliance's page that mentions it, unless
    // the query names the appliance and that page does too ("smell gas near the stove").
    std::vector<Candidate> places =
        rank(Xapian::Query(Xapian::Query::OP_FILTER, query_, get_out), kCandidates, Floor::None);
    if (places.empty() || !names_more_than_danger(places.front())) {
      std::vector<Candidate> emergencies =
          rank(Xapian::Query(Xapian::Query::OP_FILTER, query_,
                             Xapian::Query(Xapian::Query::OP_AND, get_out,
                                           Xapian::Query(std::string(kEmergencyTerm)))),
               kCandidates, Floor::None);
      if (!emergencies.empty()) places = std::move(emergencies);
    }
    if (places.empty()) return;
    // A burning smell, no smoke seen, is met where it comes from: at an outlet or a dryer that
    // thing's own page says what to switch off and whom to call, where another thing's
    // emergency procedure would have the householder turn off a furnace.
    if (danger_ == Danger::Burning && query_names_more_than_danger() &&
        !names_more_than_danger(places.front())) {
      return;
    }
    Candidate first = std::move(places.front());
    const auto same = [&](const Candidate& candidate) {
      return candidate.record.letter == first.record.letter &&
             candidate.record.page == first.record.page &&
             candidate.record.then_keys == first.record.then_keys;
    };
    std::erase_if(ranked, same);
    first.score = ranked.empty() ? first.score : std::max(first.score, ranked.front().score);
    ranked.insert(ranked.begin(), std::move(first));
  }

  const GuideIndex::Database& database_;
  const Xapian::Database& xapian_;
  std::vector<QueryWord> words_;
  std::vector<Concept> concepts_;
  std::vector<bool> about_;
  Wants wants_;
  Danger danger_;  // the danger the query names, if any
  // The concepts a place must hold to answer the query: those it is about, but a danger's own
  // words when it names more, since the place that says to get out comes first all the same.
  std::vector<bool> required_;
  // The things the query names that no guide covers.
  UncoveredNamed uncovered_things_;
  // Of each concept the query is about, the places that hold one of its words or phrases.
  std::vector<std::set<Xapian::docid>> naming_;
  Xapian::Query query_;
  std::vector<std::string> typed_stems_;
  // The words typed, and each word that alone means the same as one of them.
  std::set<std::string, std::less<>> named_stems_;
  mutable StemCache stem_cache_;
};

}  // namespace

GuideIndex::GuideIndex(std::shared_ptr<const Database> database, std::string path)
    : database_(std::move(database)), path_(std::move(path)) {}

platform::Outcome<GuideIndex> GuideIndex::open(const std::string& path, PlaceSource place_shown) {
  try {
    auto database =
        std::make_shared<Database>(Database{Xapian::Database(path), 0, {}, {}, {}, place_shown});
    const std::string pages_prefix(kPagesPrefix);
    for (auto key = database->xapian.metadata_keys_begin(pages_prefix);
         key != database->xapian.metadata_keys_end(pages_prefix); ++key) {
      const int pages = std::atoi(database->xapian.get_metadata(*key).c_str());
      if ((*key).size() == pages_prefix.size() + 1 && pages > 0) {
        database->pages[(*key).back()] = pages;
      }
    }
    const std::string places = database->xapian.get_metadata(std::string(kPlacesKey));
    database->places = static_cast<Xapian::docid>(std::strtoul(places.c_str(), nullptr, 10));
    database->letters = database->xapian.get_metadata(std::string(kLettersKey));
    database->real_words = database->xapian.get_metadata(std::string(kRealWordsKey));
    if (database->xapian.get_metadata(std::string(kFormatKey)) != kFormat ||
        database->places == 0 || database->places != database->xapian.get_lastdocid() ||
        database->letters.size() != database->places) {
      return platform::failure(path + ": not an index of the guides in this program's format");
    }
    return GuideIndex(std::move(database), path);
  } catch (const Xapian::Error& failure) {
    std::string error = path + ": " + failure.get_msg();
    if (error.back() == ' ' || error.back() == ':') error += failure.get_type();
    return platform::failure(std::move(error));
  }
}

Found GuideIndex::find(std::string_view query, std::size_t limit) const {
  try {
    return Ranking(*database_, query).find(limit);
  } catch (const Xapian::Error& failure) {
    Found failed;
    failed.error = path_ + ": damaged (" + failure.get_msg() + ")";
    return failed;
  }
}

std::size_t GuideIndex::size() const {
  return database_->places;
}

std::size_t GuideIndex::word_count() const {
  std::size_t count = 0;
  for (auto term = database_->xapian.allterms_begin(); term != database_->xapian.allterms_end();
       ++term) {
    if (!(*term).starts_with('X')) ++count;
  }
  return count;
}

platform::Outcome<std::vector<Record>> GuideIndex::read_every_record() const {
  std::vector<Record> records;
  try {
    for (Xapian::docid place = 1; place <= database_->places; ++place) {
      platform::Outcome<Record> record =
          place_of(*database_, database_->xapian.get_document(place).get_data());
      if (!record) return platform::failure(path_ + ": " + record.error().message);
      records.push_back(std::move(*record));
    }
  } catch (const Xapian::Error& failure) {
    return platform::failure(path_ + ": damaged (" + failure.get_msg() + ")");
  }
  return records;
}

}  // namespace dwellkit::search

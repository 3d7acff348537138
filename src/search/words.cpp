#include "search/words.h"

#include <utf8proc.h>
#include <xapian.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace dwellkit::search {

namespace {

// "keep" is filler because "keeps tripping" and "keeps running" mean the same as "trips" and
// "runs"; "no" and "not" are not, as in "no heat".
constexpr auto kFillerWords = std::to_array<std::string_view>({
    "a",
    "an",
    "and",
    "are",
    "at",
    "be",
    "been",
    "but",
    "by",
    "can",
    "could",
    "did",
    "do",
    "does",
    "for",
    "from",
    "get",
    "gets",
    "got",
    "had",
    "has",
    "have",
    "how",
    "i",
    "if",
    "in",
    "is",
    "it",
    "its",
    "keep",
    "keeps",
    "me",
    "my",
    "of",
    "or",
    "our",
    "so",
    "that",
    "the",
    "then",
    "there",
    "this",
    "to",
    "very",
    "was",
    "what",
    "when",
    "why",
    "will",
    "with",
    "would",
    "you",
    "your",
    "am",
    "im",
    "help",
    "please",
    "need",
    "should",
    "just",
    "really",
    "some",
    "any",
    "all",
    "use",
    "using",
    "used",
    "into",
    "way",
    "as",
    "around",
    "one",
    "we",
    "us",
    "he",
    "she",
    "they",
    "them",
    "their",
    "after",
    "often",
    // How long a thing lasts asks of its age, not of anything long ("how long do tyres last").
    "long",
    "last",
    "lasts",
    "where",
    "which",
    "who",
    "ive",
    "weve",
    "every",
    "few",
    "minutes",
    "seems",
    // How often or since when a trouble shows says nothing of what it is ("still blocked",
    // "suddenly stopped").
    "still",
    "again",
    "anymore",
    "suddenly",
    "sometimes",
    "always",
    "even",
    "ever",
    "lately",
    "recently",
    "now",
    "today",
    "yesterday",
    "barely",
    "hardly",
    // Contractions and fillers of speech.
    "whats",
    "wheres",
    "hows",
    "thats",
    "theres",
    "heres",
    "like",
    "also",
    "lot",
    "lots",
    "bit",
    "make",
    "makes",
    "making",
    "made",
    "needs",
    "needed",
    "new",
    // Counts of time or things ("after five minutes") say how long or how many, not what.
    "five",
    "six",
    "seven",
    "eight",
    "nine",
    "ten",
    "couple",
    // Spans of time ("every few minutes", "after a day") say how often, not what.
    "minute",
    "second",
    "seconds",
    "hour",
    "hours",
    "day",
    "days",
    "week",
    "weeks",
    // Asking whether a thing is all right, or what sort it is, says nothing of what it is.
    "ok",
    "okay",
    "alright",
    "type",
    "kind",
    "sort",
    // What the householder thinks or wants to know ("how do i know", "not sure if") is how the
    // question is put, not what it is about.
    "know",
    "tell",
    "sure",
    "think",
    "want",
    "wondering",
    "wonder",
    "maybe",
    "probably",
    // Words of talk that name no thing ("since i moved the seat", "leaves round the condenser",
    // "something about the filter").
    "were",
    "being",
    "may",
    "might",
    "must",
    "these",
    "those",
    "someone",
    "something",
    "anything",
    "everything",
    "about",
    "round",
    "since",
    // How big or bad a thing seems and how one feels about it ("brand new washer jumping about
    // like crazy", "worried about the cat") colour the question; the things and troubles named
    // say what it is about.
    "brand",
    "big",
    "little",
    "huge",
    "tiny",
    "crazy",
    "mad",
    "totally",
    "absolutely",
    "quite",
    "pretty",
    "literally",
    "actually",
    "basically",
    "worried",
    "worry",
    "scared",
    "afraid",
    "panicking",
    "confused",
});

// The function words that say a thing fails (says_it_fails).
constexpr auto kFailingWords = std::to_array<std::string_view>({
    "no",      "not",     "wont",    "doesnt",   "dont",  "isnt",    "cant",   "cannot", "never",
    "nothing", "didnt",   "aint",    "none",     "arent", "wasnt",   "werent", "hasnt",  "havent",
    "hadnt",   "wouldnt", "couldnt", "shouldnt", "stop",  "stopped", "stops",  "won",    "off",
});

// The other function words.
constexpr auto kFunctionWords =
    std::to_array<std::string_view>({"out", "up", "too", "much", "more", "only", "stay", "stays",
                                     "on", "go", "goes", "going", "went", "gone"});

// Words that name no one thing or trouble: "which appliance trips the breaker" is about the
// breaker. How many, how far, where and when say how the householder met the thing, not what it
// is ("how far from the wall to put the ladder", "breaker trips straight away every time", "rust
// inside the breaker panel"), and what a thing leaves behind is told by what it leaves ("wipers
// leaving streaks"). "Under" is not among them: water under the sink is a trouble.
constexpr auto kGenericWords = std::to_array<std::string_view>({
    "safety",     "safe",      "safely",     "problem", "problems",    "issue",   "issues",
    "fix",        "fixing",    "repair",     "repairs", "maintenance", "service", "servicing",
    "tips",       "advice",    "trouble",    "broken",  "working",     "work",    "works",
    "house",      "home",      "properly",   "thing",   "things",      "unit",    "whole",
    "completely", "appliance", "appliances", "many",    "far",         "put",     "time",
    "times",      "straight",  "away",       "below",   "above",       "bottom",  "first",
    "over",       "inside",    "behind",     "near",    "leave",       "leaves",  "leaving",
});

// Colours the guides never name say how a thing looks to the householder ("blue flashes in the
// microwave", "brown water"), not what it is: generic words. Those the guides name stay plain
// ("yellow flame", "red battery light").
constexpr auto kUnnamedColours = std::to_array<std::string_view>(
    {"blue", "brown", "pink", "purple", "amber", "beige", "violet", "turquoise"});

// Two words that together mean something neither means alone: the second is read as one word
// of both. A water heater is no furnace, "prove dead" is no trouble, a pilot light no lamp, a
// microwave oven no range's oven.
struct Compound {
  std::string_view first;  // stems
  std::string_view second;
  std::string_view joined;
};
constexpr Compound kWaterHeater = {"water", "heater", "waterheater"};
constexpr auto kCompounds = std::to_array<Compound>({
    kWaterHeater,
    {"prove", "dead", "provedead"},
    {"pilot", "light", "pilotlight"},
    {"microwav", "oven", "microwaveoven"},
});

// Words the English stemmer gives one stem though they name different things: a refrigerator's
// trouble is no refrigerant leak, an evaporative cooler no evaporator coil.
struct KeptWhole {
  std::string_view word;
  std::string_view stem;
};
constexpr auto kKeptWhole = std::to_array<KeptWhole>({
    {"refrigerant", "refrigerant"},
    {"refrigerants", "refrigerant"},
    {"evaporator", "evaporator"},
    {"evaporators", "evaporator"},
    {"security", "security"},
    {"housing", "housing"},
    {"deadly", "deadly"},
    // Past forms the stemmer leaves as they are, read as the guides' present ("ran out of fuel",
    // "the fuse blew").
    {"ran", "run"},
    {"blew", "blow"},
    {"broke", "break"},
    {"burnt", "burn"},
    {"shook", "shake"},
    {"fell", "fall"},
    {"came", "come"},
    {"wore", "wear"},
    {"worn", "wear"},
});

struct ListedWord {
  std::string_view word;
  WordKind kind;
  std::size_t list;  // which list it is of, in the order the lists are read
};

// Every listed word with its kind, looked up once for each word of every line the search reads:
// sorted by word as the program is compiled, where a hash table was built at every start for the
// few words a query has. A word in two lists has the kind of the first: of a word's entries, the
// first list's is sorted first.
constexpr auto kListedKinds = [] {
  std::array<ListedWord, kFillerWords.size() + kFailingWords.size() + kFunctionWords.size() +
                             kGenericWords.size() + kUnnamedColours.size()>
      all{};
  std::size_t count = 0;
  std::size_t list = 0;
  const auto add = [&](const auto& words, WordKind kind) {
    for (const std::string_view word : words) all.at(count++) = {word, kind, list};
    ++list;
  };
  add(kFillerWords, WordKind::Filler);
  add(kFailingWords, WordKind::Function);
  add(kFunctionWords, WordKind::Function);
  add(kGenericWords, WordKind::Generic);
  add(kUnnamedColours, WordKind::Generic);
  // Sorted in n log n steps: an insertion sort of this many words passes the steps a compiler
  // allows a constant's evaluation.
  std::ranges::sort(all, [](const ListedWord& a, const ListedWord& b) {
    return a.word != b.word ? a.word < b.word : a.list < b.list;
  });
  return all;
}();

bool is_word_character(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9');
}

char lower(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                              : character;
}

// Accented and wide letters as the plain letters the guides use; anything that is not UTF-8 is
// no word at all.
std::string folded(std::string_view text) {
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return std::string(text);
  }
  utf8proc_uint8_t* mapped = nullptr;
  const auto options =
      static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK |
                                     UTF8PROC_CASEFOLD | UTF8PROC_STRIPCC | UTF8PROC_IGNORE);
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &mapped, options);
  if (length < 0) {
    std::string plain(text);
    for (char& c : plain) {
      if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
    }
    return plain;
  }
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  return {reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)};
}

// One word starting at text[at], moving at past it.
std::string word_at(const std::string& text, std::size_t& at) {
  std::string word;
  while (at < text.size()) {
    if (is_word_character(text[at])) {
      word.push_back(lower(text[at]));
    } else if ((text[at] != '\'' && text[at] != '`') || at + 1 >= text.size() ||
               !is_word_character(text[at + 1])) {
      break;
    }
    ++at;
  }
  return word;
}

}  // namespace

WordKind kind_of(std::string_view word) {
  const auto listed = std::ranges::lower_bound(kListedKinds, word, {}, &ListedWord::word);
  return listed != kListedKinds.end() && listed->word == word ? listed->kind : WordKind::Plain;
}

bool says_it_fails(std::string_view word) {
  return std::ranges::find(kFailingWords, word) != kFailingWords.end();
}

std::vector<std::string> words_of(std::string_view raw, std::size_t most_words) {
  const std::string text = folded(raw);
  std::vector<std::string> words;
  std::size_t at = 0;
  std::size_t previous_end = std::string_view::npos;
  while (at < text.size()) {
    if (!is_word_character(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    std::string word = word_at(text, at);
    const bool slash_pair = previous_end != std::string_view::npos && start == previous_end + 1 &&
                            text[previous_end] == '/' && word.size() == 1 &&
                            words.back().size() == 1;
    if (slash_pair) {
      words.back() += word;
    } else if (words.size() == most_words) {
      break;
    } else {
      // A number run into its unit ("3mm", "15a", "12v") is the number and the unit, as the
      // guides write them ("3 mm", "15 A").
      const std::size_t digits = word.find_first_not_of("0123456789");
      const bool number_and_unit =
          digits > 0 && digits != std::string::npos &&
          std::ranges::all_of(word.substr(digits), [](char c) { return c >= 'a' && c <= 'z'; });
      if (number_and_unit && words.size() + 1 < most_words) {
        words.push_back(word.substr(0, digits));
        word.erase(0, digits);
      }
      words.push_back(std::move(word));
    }
    previous_end = at;
  }
  return words;
}

std::size_t query_word_count(std::string_view text) {
  return words_of(text, kMostQueryWords + 1).size();
}

std::string stem(std::string_view word) {
  for (const KeptWhole& kept : kKeptWhole) {
    if (kept.word == word) return std::string(kept.stem);
  }
  static const Xapian::Stem english("english");
  return english(std::string(word));
}

namespace {

std::vector<std::string> stems_through(const std::vector<std::string>& words, StemCache* cache) {
  std::vector<std::string> stems;
  for (const std::string& word : words) {
    std::string stemmed;
    if (cache == nullptr) {
      stemmed = stem(word);
    } else {
      auto [known, added] = cache->try_emplace(word);
      if (added) known->second = stem(word);
      stemmed = known->second;
    }
    for (const Compound& compound : kCompounds) {
      if (stemmed == compound.second && !stems.empty() && stems.back() == compound.first) {
        stemmed = std::string(compound.joined);
      }
    }
    stems.push_back(std::move(stemmed));
  }
  return stems;
}

}  // namespace

std::vector<std::string> stems_of(const std::vector<std::string>& words) {
  return stems_through(words, nullptr);
}

std::vector<std::string> line_stems(std::string_view text, StemCache* cache) {
  std::vector<std::string> words = words_of(text);
  std::erase_if(words, [](const std::string& word) { return kind_of(word) == WordKind::Filler; });
  return stems_through(words, cache);
}

void read_as_the_place_names(std::vector<std::vector<std::string>>& lines) {
  const auto names = [&](std::string_view stemmed) {
    return std::ranges::any_of(lines, [&](const std::vector<std::string>& stems) {
      return std::ranges::find(stems, stemmed) != stems.end();
    });
  };
  if (!names(kWaterHeater.joined)) return;
  for (std::vector<std::string>& stems : lines) {
    std::ranges::replace(stems, kWaterHeater.second, kWaterHeater.joined);
  }
}

std::vector<std::vector<std::string>> place_line_stems(const std::vector<Line>& lines,
                                                       StemCache* cache) {
  std::vector<std::vector<std::string>> stems;
  stems.reserve(lines.size());
  for (const Line& line : lines) {
    stems.push_back(is_searched(line) ? line_stems(line.text, cache) : std::vector<std::string>{});
  }
  read_as_the_place_names(stems);
  return stems;
}

namespace {

// A British ending and the American one, with how many letters at least stand before it.
struct SpellingEnding {
  std::string_view british;
  std::string_view american;
  std::size_t least_before;
};
constexpr auto kBritishEndings = std::to_array<SpellingEnding>({
    {.british = "isation", .american = "ization", .least_before = 2},
    {.british = "isations", .american = "izations", .least_before = 2},
    {.british = "ise", .american = "ize", .least_before = 3},
    {.british = "ised", .american = "ized", .least_before = 3},
    {.british = "ises", .american = "izes", .least_before = 3},
    {.british = "ising", .american = "izing", .least_before = 3},
    {.british = "yse", .american = "yze", .least_before = 3},
    {.british = "ysed", .american = "yzed", .least_before = 3},
    {.british = "ysing", .american = "yzing", .least_before = 3},
    {.british = "our", .american = "or", .least_before = 2},
    {.british = "ours", .american = "ors", .least_before = 2},
    {.british = "oured", .american = "ored", .least_before = 2},
    {.british = "ouring", .american = "oring", .least_before = 2},
    {.british = "tre", .american = "ter", .least_before = 2},
    {.british = "tres", .american = "ters", .least_before = 2},
    {.british = "lled", .american = "led", .least_before = 3},
    {.british = "lling", .american = "ling", .least_before = 3},
    {.british = "ould", .american = "old", .least_before = 1},
    // The "ou" of mould and smoulder stays before the endings of the words made from them.
    {.british = "oulds", .american = "olds", .least_before = 1},
    {.british = "ouldy", .american = "oldy", .least_before = 1},
    {.british = "oulding", .american = "olding", .least_before = 1},
    {.british = "oulder", .american = "older", .least_before = 2},
    {.british = "ouldering", .american = "oldering", .least_before = 2},
    {.british = "ence", .american = "ense", .least_before = 3},
    {.british = "ogue", .american = "og", .least_before = 3},
    {.british = "ogues", .american = "ogs", .least_before = 3},
});

// British words no ending tells apart.
struct BritishWord {
  std::string_view british;
  std::string_view american;
};
constexpr auto kBritishWords = std::to_array<BritishWord>({
    {.british = "grey", .american = "gray"},
    {.british = "greyish", .american = "grayish"},
    {.british = "aluminium", .american = "aluminum"},
    {.british = "tyre", .american = "tire"},
    {.british = "tyres", .american = "tires"},
    {.british = "kerb", .american = "curb"},
    {.british = "draught", .american = "draft"},
    {.british = "draughts", .american = "drafts"},
    {.british = "draughty", .american = "drafty"},
    {.british = "programme", .american = "program"},
    {.british = "programmes", .american = "programs"},
    {.british = "storey", .american = "story"},
    {.british = "storeys", .american = "stories"},
    {.british = "sulphur", .american = "sulfur"},
    {.british = "plough", .american = "plow"},
    {.british = "ageing", .american = "aging"},
    {.british = "manoeuvre", .american = "maneuver"},
    {.british = "pyjamas", .american = "pajamas"},
    {.british = "tonne", .american = "ton"},
    {.british = "tonnes", .american = "tons"},
});

}  // namespace

std::string american_spelling(std::string_view word) {
  for (const BritishWord& spelt : kBritishWords) {
    if (word == spelt.british) return std::string(spelt.american);
  }
  // The longest ending that fits: "smouldering" is no "ing" word of "smoulder".
  const SpellingEnding* longest = nullptr;
  for (const SpellingEnding& ending : kBritishEndings) {
    const bool fits = word.size() >= ending.british.size() + ending.least_before &&
                      word.ends_with(ending.british);
    if (fits && (longest == nullptr || ending.british.size() > longest->british.size())) {
      longest = &ending;
    }
  }
  if (longest == nullptr) return std::string(word);
  return std::string(word.substr(0, word.size() - longest->british.size())) +
         std::string(longest->american);
}

unsigned most_spelling_edits(std::string_view word) {
  constexpr std::size_t kLongWordLetters = 8;
  return word.size() >= kLongWordLetters ? 2 : 1;
}

std::string phrase_key(std::string_view phrase) {
  std::vector<std::string> words;
  for (std::string& word : words_of(phrase)) {
    if (kind_of(word) != WordKind::Filler) words.push_back(std::move(word));
  }
  std::string key;
  for (const std::string& stemmed : stems_of(words)) {
    if (!key.empty()) key.push_back(' ');
    key += stemmed;
  }
  return key;
}

std::vector<std::string> key_stems(std::string_view key) {
  std::vector<std::string> stems;
  for (std::size_t at = 0; at <= key.size();) {
    const std::size_t blank = std::min(key.find(' ', at), key.size());
    if (blank > at) stems.emplace_back(key.substr(at, blank - at));
    at = blank + 1;
  }
  return stems;
}

namespace {

// The guides' stem of a word with the last letter before its "-ed", "-ing" or "-er" doubled, as
// English spells it after a short vowel ("cloged": "clogged", "stoped": "stopped"); empty when the
// guides have no such stem.
std::string doubled_before_ending(const Xapian::Database& database, const std::string& word) {
  for (const std::string_view ending : {"ed", "ing", "er"}) {
    if (word.size() < ending.size() + 3 || !word.ends_with(ending)) continue;
    const std::size_t last = word.size() - ending.size() - 1;
    std::string doubled = word;
    doubled.insert(last, 1, word[last]);
    std::string stemmed = stem(doubled);
    if (database.term_exists(stemmed)) return stemmed;
  }
  return {};
}

// The shortest stem a misspelt word's own stem is corrected to: a shorter one is too often
// another word a vowel off ("pan", "pin").
constexpr std::size_t kShortestCorrectedStem = 4;

constexpr std::string_view kVowels = "aeiou";

bool is_vowel(char letter) {
  return kVowels.find(letter) != std::string_view::npos;
}

bool vowel_beside(const std::string& word, std::size_t at) {
  return (at > 0 && is_vowel(word[at - 1])) || (at + 1 < word.size() && is_vowel(word[at + 1]));
}

// The guides' stem one vowel off the stem of a misspelt word where two vowels stand together, the
// one most places hold; empty when none is. Householders misspell a vowel sound ("leek", "squeel",
// "cieling"); a single vowel or a consonant off is another word as often as not ("belt", "bolt";
// "termit", "termin").
std::string vowel_off_guide_stem(const Xapian::Database& database, const std::string& stemmed) {
  if (stemmed.size() < kShortestCorrectedStem) return {};
  std::string best;
  Xapian::doccount most_places = 0;
  const auto consider = [&](const std::string& candidate) {
    if (candidate.size() < kShortestCorrectedStem || candidate.front() != stemmed.front()) return;
    const Xapian::doccount places = database.get_termfreq(candidate);
    if (places > most_places && stem(candidate) == candidate) {
      best = candidate;
      most_places = places;
    }
  };
  for (std::size_t at = 0; at <= stemmed.size(); ++at) {
    const bool beside_before = at > 0 && is_vowel(stemmed[at - 1]);
    const bool beside_after = at < stemmed.size() && is_vowel(stemmed[at]);
    for (const char vowel : kVowels) {
      if (beside_before || beside_after) {
        consider(stemmed.substr(0, at) + vowel + stemmed.substr(at));
      }
      if (at < stemmed.size() && is_vowel(stemmed[at]) && stemmed[at] != vowel &&
          vowel_beside(stemmed, at)) {
        consider(stemmed.substr(0, at) + vowel + stemmed.substr(at + 1));
      }
    }
    if (at < stemmed.size() && is_vowel(stemmed[at]) && vowel_beside(stemmed, at)) {
      consider(stemmed.substr(0, at) + stemmed.substr(at + 1));
    }
  }
  return best;
}

}  // namespace

std::string guide_stem_misspelt(const Xapian::Database& database, const std::string& word) {
  std::string nearest = doubled_before_ending(database, word);
  if (nearest.empty()) nearest = vowel_off_guide_stem(database, stem(word));
  return nearest;
}

}  // namespace dwellkit::search

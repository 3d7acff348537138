#include "search/search.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ranges>
#include <tuple>
#include <utility>

namespace dwellkit::search {

namespace {

// Words that say nothing about the trouble. "keep" is here because "keeps tripping" and "keeps
// running" mean the same as "trips" and "runs"; "no" and "not" are not, as in "no heat".
constexpr auto kFillerWords = std::to_array<std::string_view>({
    "a",     "an",     "and",  "are",  "at",   "be",   "been",  "but",    "by",   "can",
    "could", "did",    "do",   "does", "for",  "from", "get",   "gets",   "got",  "had",
    "has",   "have",   "how",  "i",    "if",   "in",   "is",    "it",     "its",  "keep",
    "keeps", "me",     "my",   "of",   "on",   "or",   "our",   "so",     "that", "the",
    "then",  "there",  "this", "to",   "very", "was",  "what",  "when",   "why",  "will",
    "with",  "would",  "you",  "your", "am",   "im",   "help",  "please", "need", "should",
    "just",  "really", "some", "any",  "all",  "use",  "using", "used",
});

// Words that turn the meaning of others ("no heat", "won't start") but say nothing of what the
// trouble is about: they count beside other words, never alone.
constexpr auto kFunctionWords = std::to_array<std::string_view>({
    "no",    "not",  "wont", "doesnt", "dont", "isnt", "cant", "cannot", "never", "nothing",
    "didnt", "aint", "none", "off",    "out",  "up",   "too",  "much",   "more",  "only",
});

// Words that say what kind of help is wanted, not what it is about ("ladder safety", "furnace
// maintenance"): they count in the ranking, but the things a query is about are its other words.
constexpr auto kGenericWords = std::to_array<std::string_view>({
    "safety",
    "safe",
    "safely",
    "problem",
    "problems",
    "issue",
    "issues",
    "fix",
    "fixing",
    "repair",
    "repairs",
    "maintenance",
    "service",
    "servicing",
    "tips",
    "advice",
    "trouble",
});

// Everyday words for the same thing. The first phrase of a group names it. A longer phrase wins
// over a shorter one at the same place, so "water heater" is not taken for a furnace.
// clang-format off
struct SynonymGroup {
  std::array<std::string_view, 16> phrases;
  // The words of these phrases lose their own synonyms: a water heater is no furnace.
  bool hides_word_meanings = false;
};
constexpr auto kSynonymGroups = std::to_array<SynonymGroup>({
    {.phrases = {"ac", "air conditioner", "air conditioning", "air cond", "aircon", "air con", "central air", "cooling unit"}},
    {.phrases = {"heater", "furnace", "boiler", "heating system", "heating unit"}},
    {.phrases = {"outlet", "receptacle", "recepticle", "socket", "wall plug", "power point"}},
    {.phrases = {"tire", "tyre"}},
    {.phrases = {"faucet", "tap", "spigot", "mixer tap"}},
    {.phrases = {"toilet", "commode", "wc", "loo", "lavatory", "john"}},
    {.phrases = {"refrigerator", "fridge", "fridge freezer", "icebox"}},
    {.phrases = {"automobile", "car", "auto", "vehicle", "truck"}},
    {.phrases = {"not", "wont", "doesnt", "dont", "isnt", "cant", "cannot", "didnt"}},
    {.phrases = {"water heater", "hot water heater", "hot water tank", "geyser", "hot water cylinder", "immersion heater"}, .hides_word_meanings = true},
    {.phrases = {"service panel", "breaker box", "fuse box", "breaker panel", "electrical panel", "load center", "consumer unit", "fuse board", "panel"}},
    {.phrases = {"disposer", "disposal", "garbage disposal", "garbage disposer", "garburator", "waste disposal", "insinkerator"}},
    {.phrases = {"clog", "blockage", "stoppage", "block", "plugged", "stopped up", "backed up", "back up"}},
    {.phrases = {"smell", "odor", "odour", "stink", "stench", "fume"}},
    {.phrases = {"freeze", "frozen", "frost", "ice", "iced", "icing", "ices", "froze"}},
    {.phrases = {"ammeter", "ampmeter", "amp meter", "clamp meter"}},
    {.phrases = {"no power", "nothing runs", "dead", "power outage", "power cut", "outage", "blackout", "not working", "wont work", "doesnt work", "stopped working", "wont turn on", "not turn on", "wont come on"}},
    {.phrases = {"bulb", "light bulb", "lamp", "lightbulb", "light"}},
    {.phrases = {"dryer", "clothes dryer", "tumble dryer", "drier", "tumble drier"}},
    {.phrases = {"smoke alarm", "smoke detector", "fire alarm"}},
    {.phrases = {"gfci", "gfi", "ground fault", "rcd"}},
    {.phrases = {"puncture", "flat tire", "flat tyre"}},
    {.phrases = {"short cycles", "cycling on and off", "turning on and off", "turns on and off", "on and off", "on off", "goes on and off", "switching on and off", "cycles on and off"}},
    {.phrases = {"warm", "hot"}},
    {.phrases = {"cool", "cold", "chill"}},
    {.phrases = {"no heat", "house is cold", "house cold", "cold house", "no heating", "heating not working", "freezing house"}},
    {.phrases = {"squeal", "squeak", "squeaky", "screech", "squealy"}},
    {.phrases = {"washer", "washing machine", "clothes washer", "washing mashine"}},
    {.phrases = {"runs continuously", "wont stop", "never stops", "all the time", "constantly", "nonstop", "wont turn off"}},
    {.phrases = {"range", "stove", "hob", "cooktop", "cooker", "burner"}},
    {.phrases = {"tub", "bath", "bathtub"}},
    {.phrases = {"tub drain", "sink drain", "plughole", "plug hole", "bath drain", "basin drain"}},
    {.phrases = {"volt ohm meter", "multimeter", "multi meter", "voltmeter", "volt meter", "meter"}},
    {.phrases = {"noisy", "noise", "loud", "rattle", "rattling", "racket"}},
    {.phrases = {"slowly", "slow"}},
    {.phrases = {"evaporative cooler", "swamp cooler", "desert cooler", "evaporative"}},
    {.phrases = {"relight", "reignite", "ignite", "light again"}},
    {.phrases = {"leak", "drip", "leaky", "leaking", "seep", "dripping"}},
    {.phrases = {"bang", "knock", "hammer", "thump", "clunk"}},
    {.phrases = {"lamp is out", "light out", "headlight out", "light not working", "bulb out"}},
    {.phrases = {"flat battery", "dead battery", "battery flat", "battery dead", "weak battery"}},
});
// clang-format on

bool is_vowel(char character) {
  return character == 'a' || character == 'e' || character == 'i' || character == 'o' ||
         character == 'u' || character == 'y';
}

bool has_vowel(std::string_view word) {
  return std::ranges::any_of(word, is_vowel);
}

bool is_word_character(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9');
}

char lower(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                              : character;
}

bool is_filler(std::string_view word) {
  return std::ranges::find(kFillerWords, word) != kFillerWords.end();
}

bool is_generic_stem(std::string_view stemmed) {
  static const std::vector<std::string> stems = [] {
    std::vector<std::string> all;
    all.reserve(kGenericWords.size());
    for (std::string_view word : kGenericWords) all.push_back(stem(word));
    return all;
  }();
  return std::ranges::find(stems, stemmed) != stems.end();
}

bool is_function_word(std::string_view word) {
  return std::ranges::find(kFunctionWords, word) != kFunctionWords.end();
}

// Accented and wide letters as the plain letters the guides use ("chaudière" reads "chaudiere",
// "ｆｕｒｎａｃｅ" reads "furnace"); anything that is not UTF-8 is no word at all.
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

// The raw lower-case words of a text, at most most_words of them. An apostrophe inside a word is
// dropped ("won't" is "wont"), and two single letters around a slash are one word ("A/C" is "ac").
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
    const bool slash_pair = previous_end != std::string_view::npos && start == previous_end + 1 &&
                            text[previous_end] == '/' && word.size() == 1 &&
                            words.back().size() == 1;
    if (slash_pair) {
      words.back() += word;
    } else if (words.size() == most_words) {
      break;
    } else {
      words.push_back(std::move(word));
    }
    previous_end = at;
  }
  return words;
}

std::size_t most_words_of(bool query) {
  return query ? kMostQueryWords : std::string_view::npos;
}

struct StemmedPhrase {
  std::vector<std::string> stems;
  std::string meaning;
  bool hides_word_meanings = false;
};

std::string join(const std::vector<std::string>& stems, std::size_t first, std::size_t count) {
  std::string joined;
  for (std::size_t at = first; at < first + count; ++at) {
    if (!joined.empty()) joined.push_back(' ');
    joined += stems[at];
  }
  return joined;
}

// The synonym table in stemmed form, longest phrases first so that they win.
const std::vector<StemmedPhrase>& stemmed_phrases() {
  static const std::vector<StemmedPhrase> phrases = [] {
    std::vector<StemmedPhrase> all;
    for (const SynonymGroup& group : kSynonymGroups) {
      std::string meaning;
      for (std::string_view phrase : group.phrases) {
        if (phrase.empty()) continue;
        StemmedPhrase stemmed;
        for (const std::string& word : words_of(phrase, std::string_view::npos))
          stemmed.stems.push_back(stem(word));
        if (meaning.empty()) meaning = join(stemmed.stems, 0, stemmed.stems.size());
        stemmed.meaning = meaning;
        stemmed.hides_word_meanings = group.hides_word_meanings;
        all.push_back(std::move(stemmed));
      }
    }
    std::ranges::stable_sort(all, [](const StemmedPhrase& a, const StemmedPhrase& b) {
      return a.stems.size() > b.stems.size();
    });
    return all;
  }();
  return phrases;
}

// The phrase of the synonym table that starts at stems[at], if any.
const StemmedPhrase* phrase_at(const std::vector<std::string>& stems, std::size_t at) {
  for (const StemmedPhrase& phrase : stemmed_phrases()) {
    if (at + phrase.stems.size() > stems.size()) continue;
    if (std::equal(phrase.stems.begin(), phrase.stems.end(),
                   stems.begin() + static_cast<std::ptrdiff_t>(at))) {
      return &phrase;
    }
  }
  return nullptr;
}

// The one-word phrase of the synonym table that is this stem, if any.
const StemmedPhrase* word_phrase(const std::string& stemmed) {
  for (const StemmedPhrase& phrase : stemmed_phrases()) {
    if (phrase.stems.size() == 1 && phrase.stems.front() == stemmed) return &phrase;
  }
  return nullptr;
}

// How many letters a typed word may be wrong by and still be taken for a word of the guides.
std::size_t typos_allowed(std::size_t letters) {
  if (letters >= 8) return 2;
  if (letters >= 4) return 1;
  return 0;
}

// Letters changed, added, dropped or swapped with a neighbour to make one word the other; more
// than most is reported as most + 1. Only the band of the table within most of its diagonal is
// worked out: what lies outside it is more than most anyway.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t most) {
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > most) return most + 1;
  const std::size_t over = most + 1;
  // Rows of the table kept from call to call: a query's word is compared with every word of the
  // guides.
  static thread_local std::vector<std::vector<std::size_t>> cost;
  if (cost.size() < a.size() + 1) cost.resize(a.size() + 1);
  for (std::size_t i = 0; i <= a.size(); ++i) cost[i].assign(b.size() + 1, over);
  for (std::size_t j = 0; j <= std::min(b.size(), most); ++j) cost[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t from = i > most ? i - most : 0;
    const std::size_t to = std::min(b.size(), i + most);
    if (from == 0) cost[i][0] = i;
    std::size_t row_best = over;
    for (std::size_t j = std::max<std::size_t>(from, 1); j <= to; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t value =
          std::min({cost[i - 1][j] + 1, cost[i][j - 1] + 1, cost[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        value = std::min(value, cost[i - 2][j - 2] + 1);
      }
      cost[i][j] = std::min(value, over);
      row_best = std::min(row_best, cost[i][j]);
    }
    if (from == 0) row_best = std::min(row_best, cost[i][0]);
    if (row_best > most) return over;
  }
  return std::min(cost[a.size()][b.size()], over);
}

constexpr double kSynonymWeight = 0.8;
constexpr double kFunctionWeight = 0.3;    // of a word's worth, for "no", "not", "won't"
constexpr double kPhrasePartWeight = 0.3;  // for a word of a phrase, which counts with the phrase
constexpr double kContinuedWeight = 0.5;   // a trouble or heading carried over from the page before
constexpr double kRepeatWeight = 0.3;      // per natural log of the number of matches
constexpr double kNeighbourBonus = 0.5;    // words of the query side by side in the text
constexpr double kSwappedBonus = 0.25;     // the same, the other way round
constexpr double kTogetherBonus = 0.3;     // words of the query in one line
constexpr double kGuideContext = 0.5;      // for a guide whose every place holds every word
constexpr double kWorthShowing = 0.3;      // of the best score

// What a wanted term is worth beside the others.
double worth_of(const Term& want) {
  if (want.function) return kFunctionWeight;
  return want.in_phrase ? kPhrasePartWeight : 1.0;
}

bool ends_continued(std::string_view text) {
  constexpr std::string_view kContinued = "(continued)";
  if (text.size() < kContinued.size()) return false;
  const std::string_view tail = text.substr(text.size() - kContinued.size());
  return std::ranges::equal(tail, kContinued, [](char a, char b) { return lower(a) == b; });
}

}  // namespace

std::string stem(std::string_view word) {
  std::string stemmed(word);
  if (stemmed.size() <= 3) return stemmed;
  const auto ends = [&](std::string_view suffix) { return stemmed.ends_with(suffix); };
  const auto before = [&](std::size_t suffix) { return stemmed[stemmed.size() - suffix - 1]; };
  // "glasses" and "boxes" lose "es"; "batteries" ends in "y".
  const bool es_plural =
      ends("sses") || (ends("es") && (before(2) == 's' || before(2) == 'x' || before(2) == 'z' ||
                                      ends("ches") || ends("shes")));
  if (ends("ies") && stemmed.size() > 4) {
    stemmed.replace(stemmed.size() - 3, 3, "y");
  } else if (es_plural) {
    stemmed.resize(stemmed.size() - 2);
  } else if (ends("s") && !ends("ss") && !ends("us") && !ends("is")) {
    stemmed.pop_back();
  }
  const auto strip = [&](std::size_t suffix) {
    const std::string_view base = std::string_view(stemmed).substr(0, stemmed.size() - suffix);
    if (base.size() < 3 || !has_vowel(base)) return;
    stemmed.resize(base.size());
    // "tripp" back to "trip"; "install" keeps its double l.
    const char last = stemmed.back();
    if (stemmed[stemmed.size() - 2] == last && !is_vowel(last) && last != 'l' && last != 's' &&
        last != 'z') {
      stemmed.pop_back();
    }
  };
  if (ends("ing")) {
    strip(3);
  } else if (ends("ed") && !ends("eed")) {
    strip(2);
  }
  // "wire", "wires" and "wiring" meet at "wir"; "pane" stays apart from "pan", as "line" from
  // "lin".
  const bool vowel_n_e =
      stemmed.size() > 3 && stemmed.ends_with("ne") && is_vowel(stemmed[stemmed.size() - 3]);
  if (stemmed.size() > 3 && stemmed.back() == 'e' && stemmed[stemmed.size() - 2] != 'e' &&
      !vowel_n_e) {
    stemmed.pop_back();
  }
  return stemmed;
}

std::vector<Term> analyse(std::string_view text, bool query) {
  std::vector<std::string> words = words_of(text, most_words_of(query));
  std::vector<std::string> stems;
  std::vector<bool> filler;
  for (const std::string& word : words) {
    filler.push_back(is_filler(word));
    stems.push_back(stem(word));
  }
  std::vector<Term> terms;
  for (std::size_t at = 0; at < stems.size();) {
    const StemmedPhrase* phrase = phrase_at(stems, at);
    if (phrase != nullptr && phrase->stems.size() > 1) {
      const std::size_t length = phrase->stems.size();
      terms.push_back({join(stems, at, length), phrase->meaning, at, at + length, false});
      for (std::size_t word = at; word < at + length; ++word) {
        if (filler[word]) continue;
        const StemmedPhrase* single =
            phrase->hides_word_meanings ? nullptr : word_phrase(stems[word]);
        terms.push_back({stems[word], single != nullptr ? single->meaning : std::string(), word,
                         word + 1, is_function_word(words[word]), true});
      }
      at += length;
      continue;
    }
    if (!filler[at]) {
      terms.push_back({stems[at], phrase != nullptr ? phrase->meaning : std::string(), at, at + 1,
                       is_function_word(words[at])});
    }
    ++at;
  }
  return terms;
}

std::size_t query_word_count(std::string_view query) {
  return words_of(query, kMostQueryWords + 1).size();
}

Index::Index(std::vector<Record> records) : records_(std::move(records)) {
  // Every word of every line, gathered by its stem, meaning and kind.
  std::map<std::tuple<std::string, std::string, bool>, std::vector<Occurrence>> gathered;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const std::vector<Line>& lines = records_[index].lines;
    std::size_t position = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      // A cell's text runs on from one row to the next; a new field starts a new sentence.
      if (line > 0 && lines[line].field != lines[line - 1].field) position += 2;
      std::size_t words = 0;
      for (const Term& term : analyse(lines[line].text)) {
        words = std::max(words, term.last);
        gathered[{term.stem, term.meaning, term.function}].push_back(
            {static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(line),
             static_cast<std::uint32_t>(position + term.first),
             static_cast<std::uint32_t>(position + term.last), lines[line].field,
             ends_continued(lines[line].text)});
      }
      position += words;
    }
  }
  for (auto& [key, occurrences] : gathered) {
    const std::string& stem_text = owned_.emplace_back(std::get<0>(key));
    const std::string& meaning_text = owned_.emplace_back(std::get<1>(key));
    const std::size_t count = occurrences.size();
    Word word{.word = {.stem = stem_text,
                       .meaning = meaning_text,
                       .function = std::get<2>(key),
                       .count = count},
              .stored = {},
              .occurrences = std::move(occurrences)};
    std::ranges::sort(*word.occurrences, [](const Occurrence& a, const Occurrence& b) {
      return std::tie(a.record, a.first) < std::tie(b.record, b.first);
    });
    words_.push_back(std::move(word));
  }
  for (const Word& word : words_) {
    if (word.word.meaning.empty()) continue;
    auto& stems = stems_by_meaning_[word.word.meaning];
    if (std::ranges::find(stems, word.word.stem) == stems.end()) stems.push_back(word.word.stem);
  }
}

Index::Index(StoredIndex stored, std::shared_ptr<const std::string> text)
    : records_(std::move(stored.records)),
      line_blocks_(std::move(stored.line_blocks)),
      text_(std::move(text)),
      word_lines_(stored.word_lines),
      every_word_read_(stored.word_lines.empty()),
      real_words_(stored.real_words) {
  line_blocks_.resize(records_.size());
  for (auto& [meaning, stems] : stored.stems_by_meaning) {
    stems_by_meaning_[meaning] = std::move(stems);
  }
}

namespace {

// The stem of a word line, "word<TAB>stem<TAB>...".
std::string_view stem_of_line(std::string_view line) {
  const std::size_t start = line.find('\t');
  if (start == std::string_view::npos) return {};
  const std::size_t end = line.find('\t', start + 1);
  return line.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
}

// The line of text that holds offset at, and where the next one starts.
std::pair<std::string_view, std::size_t> line_at(std::string_view text, std::size_t at) {
  const std::size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  const std::size_t end = std::min(text.find('\n', at), text.size());
  return {text.substr(start, end - start), std::min(end + 1, text.size())};
}

// A word line read: the word, and its occurrences as the line holds them.
struct WordLine {
  IndexWord word;
  std::string_view occurrences;
};

// A word line read; nothing for a line that is not one.
std::optional<WordLine> word_of_line(std::string_view line) {
  std::array<std::string_view, 6> pieces;
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < pieces.size()) {
    const std::size_t end = line.find('\t', at);
    pieces[count++] = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  WordLine stored;
  const bool good =
      count == pieces.size() && pieces[0] == "word" && !pieces[1].empty() &&
      (pieces[3] == "0" || pieces[3] == "1") &&
      std::from_chars(pieces[4].data(), pieces[4].data() + pieces[4].size(), stored.word.count)
              .ec == std::errc();
  if (!good) return std::nullopt;
  stored.word.stem = pieces[1];
  stored.word.meaning = pieces[2];
  stored.word.function = pieces[3] == "1";
  stored.occurrences = pieces[5];
  return stored;
}

}  // namespace

std::pair<std::size_t, std::size_t> Index::words_of_stem(std::string_view stemmed) const {
  if (every_word_read_) {
    const auto stem_before = [](const Word& word, std::string_view value) {
      return word.word.stem < value;
    };
    const auto value_before = [](std::string_view value, const Word& word) {
      return value < word.word.stem;
    };
    const auto first = std::lower_bound(words_.begin(), words_.end(), stemmed, stem_before);
    const auto last = std::upper_bound(first, words_.end(), stemmed, value_before);
    return {static_cast<std::size_t>(first - words_.begin()),
            static_cast<std::size_t>(last - words_.begin())};
  }
  const std::string key(stemmed);
  if (const auto read = read_stems_.find(key); read != read_stems_.end()) return read->second;
  // The first line whose stem is not before this one, by halves of the lines' text.
  std::size_t low = 0;
  std::size_t high = word_lines_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const auto [line, next] = line_at(word_lines_, middle);
    const std::size_t start = static_cast<std::size_t>(line.data() - word_lines_.data());
    if (stem_of_line(line) < stemmed) {
      low = next;
    } else {
      high = start;
    }
  }
  const std::size_t first = words_.size();
  for (std::size_t at = low; at < word_lines_.size();) {
    const auto [line, next] = line_at(word_lines_, at);
    if (stem_of_line(line) != stemmed) break;
    if (const std::optional<WordLine> stored = word_of_line(line)) {
      words_.push_back({.word = stored->word, .stored = stored->occurrences, .occurrences = {}});
    }
    at = next;
  }
  return read_stems_[key] = {first, words_.size()};
}

void Index::read_every_word() const {
  if (every_word_read_) return;
  words_.clear();
  read_stems_.clear();
  for (std::size_t at = 0; at < word_lines_.size();) {
    const auto [line, next] = line_at(word_lines_, at);
    if (const std::optional<WordLine> stored = word_of_line(line)) {
      words_.push_back({.word = stored->word, .stored = stored->occurrences, .occurrences = {}});
    }
    at = next;
  }
  every_word_read_ = true;
}

std::size_t Index::word_count() const {
  read_every_word();
  return words_.size();
}

bool Index::knows(std::string_view stemmed) const {
  const auto [first, last] = words_of_stem(stemmed);
  if (first != last) return true;
  // The synonyms' words are known words too: "fridge" is no misspelling of anything.
  return word_phrase(std::string(stemmed)) != nullptr;
}

std::vector<std::pair<std::string_view, std::size_t>> Index::vocabulary() const {
  read_every_word();
  std::vector<std::pair<std::string_view, std::size_t>> known;
  for (const Word& word : words_) {
    if (word.word.stem.find(' ') != std::string_view::npos) continue;
    if (!known.empty() && known.back().first == word.word.stem) {
      known.back().second += word.word.count;
    } else {
      known.emplace_back(word.word.stem, word.word.count);
    }
  }
  for (const StemmedPhrase& phrase : stemmed_phrases()) {
    if (phrase.stems.size() == 1 && !knows(phrase.stems.front())) {
      known.emplace_back(phrase.stems.front(), 0);
    }
  }
  return known;
}

const Record& Index::record(std::size_t index) const {
  if (index < line_blocks_.size() && !line_blocks_[index].empty()) {
    std::string_view rest = line_blocks_[index];
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      const std::size_t tab = line.find('\t');
      for (const FieldTraits& traits : kFieldTraits) {
        if (tab != std::string_view::npos && traits.name == line.substr(0, tab)) {
          records_[index].lines.push_back({traits.field, std::string(line.substr(tab + 1))});
        }
      }
    }
    line_blocks_[index] = {};
  }
  return records_[index];
}

const std::vector<Occurrence>& Index::occurrences(std::size_t index) const {
  const Word& word = words_[index];
  if (word.occurrences) return *word.occurrences;
  std::vector<Occurrence>& read = word.occurrences.emplace();
  read.reserve(word.word.count);
  std::string_view rest = word.stored;
  const auto number = [&rest]() {
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (!rest.empty()) rest.remove_prefix(1);  // the ',' or ';' after it
    return failure == std::errc() ? value : 0;
  };
  while (!rest.empty()) {
    Occurrence occurrence;
    occurrence.record = number();
    occurrence.line = number();
    occurrence.first = number();
    occurrence.last = number();
    const std::uint32_t kind = number();
    occurrence.field = static_cast<Field>(std::min<std::size_t>(kind / 2, kFieldTraits.size() - 1));
    occurrence.continued = kind % 2 == 1;
    // A damaged file's occurrence out of range is left out.
    if (occurrence.record < records_.size()) read.push_back(occurrence);
  }
  return read;
}

void Index::set_real_words(const std::vector<std::string>& stems) {
  owned_real_words_ = " ";
  for (const std::string& word : stems) owned_real_words_.append(word).append(" ");
}

namespace {

// What a match in a line is worth for the line's kind: a trouble more than a remedy, a line
// carried over from the page before less than the page's own.
double weight_of(const Occurrence& occurrence) {
  const double weight = traits_of(occurrence.field).weight;
  return occurrence.continued ? weight * kContinuedWeight : weight;
}

}  // namespace

std::optional<std::string_view> Index::nearest_known(std::string_view typed,
                                                     std::size_t most) const {
  // The nearest; of those as near, the commonest; of those, the first in the alphabet.
  std::optional<std::string_view> best;
  std::size_t best_distance = most + 1;
  std::size_t best_count = 0;
  for (const auto& [known, count] : vocabulary()) {
    const std::size_t distance = edit_distance(typed, known, most);
    const bool better = distance < best_distance ||
                        (distance == best_distance && distance <= most &&
                         (count > best_count || (count == best_count && best && known < *best)));
    if (better) {
      best = known;
      best_distance = distance;
      best_count = count;
    }
  }
  return best;
}

void Index::correct_spelling(std::vector<Term>& wanted, std::string_view query) const {
  const std::vector<std::string> words = words_of(query, kMostQueryWords);
  for (Term& want : wanted) {
    // A phrase is found only when its words are spelled right.
    if (want.last - want.first != 1 || want.function || want.in_phrase || !want.meaning.empty()) {
      continue;
    }
    if (knows(want.stem)) continue;
    if (real_words().find(" " + want.stem + " ") != std::string_view::npos) continue;
    const std::size_t most = typos_allowed(words[want.first].size());
    if (most == 0) continue;
    const std::optional<std::string_view> best = nearest_known(want.stem, most);
    if (!best) continue;
    want.stem = std::string(*best);
    const StemmedPhrase* phrase = word_phrase(want.stem);
    want.meaning = phrase != nullptr ? phrase->meaning : std::string();
  }
}

std::vector<Term> Index::read_query(std::string_view query) const {
  std::vector<Term> read = analyse(query, true);
  correct_spelling(read, query);
  return read;
}

std::vector<Term> Index::wanted_terms(std::string_view query) const {
  // A word typed twice counts once.
  std::vector<Term> once;
  for (Term& want : read_query(query)) {
    const bool seen =
        std::ranges::any_of(once, [&](const Term& kept) { return kept.stem == want.stem; });
    if (!seen) once.push_back(std::move(want));
  }
  return once;
}

std::vector<std::size_t> Index::words_answering(const Term& want) const {
  std::vector<std::size_t> words;
  const auto add_stem = [&](std::string_view stemmed, bool any_meaning) {
    const auto [first, last] = words_of_stem(stemmed);
    for (std::size_t word = first; word < last; ++word) {
      const bool fits = any_meaning || words_[word].word.meaning == want.meaning;
      if (fits && std::ranges::find(words, word) == words.end()) words.push_back(word);
    }
  };
  add_stem(want.stem, true);
  if (want.meaning.empty()) return words;
  if (const auto found = stems_by_meaning_.find(want.meaning); found != stems_by_meaning_.end()) {
    for (std::string_view stemmed : found->second) add_stem(stemmed, false);
  }
  return words;
}

Index::Matches Index::matches_of(const std::vector<Term>& wanted) const {
  Matches matches(wanted.size());
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    for (std::size_t word : words_answering(wanted[want])) {
      const double worth = words_[word].word.stem == wanted[want].stem ? 1.0 : kSynonymWeight;
      for (const Occurrence& occurrence : occurrences(word)) {
        matches[want].push_back({occurrence, worth});
      }
    }
    std::ranges::sort(matches[want], [](const Match& a, const Match& b) {
      return std::tie(a.at.record, a.at.first) < std::tie(b.at.record, b.at.first);
    });
  }
  return matches;
}

std::vector<bool> Index::held_terms(const std::vector<Term>& wanted, const Matches& matches) const {
  std::vector<bool> held(wanted.size(), false);
  for (std::size_t want = 0; want < wanted.size(); ++want) held[want] = !matches[want].empty();
  // A word of a phrase that is held is held with it: "fuse box" is the guides' "service panel",
  // though no guide says "box". A phrase whose every word is held is held too.
  std::vector<bool> covered = held;
  for (std::size_t phrase = 0; phrase < wanted.size(); ++phrase) {
    if (held[phrase] || wanted[phrase].last - wanted[phrase].first < 2) continue;
    bool words_held = false;
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      if (!wanted[want].in_phrase || wanted[want].first < wanted[phrase].first ||
          wanted[want].last > wanted[phrase].last) {
        continue;
      }
      words_held = held[want];
      if (!words_held) break;
    }
    covered[phrase] = words_held;
  }
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    for (std::size_t phrase = 0; phrase < wanted.size() && !covered[want]; ++phrase) {
      covered[want] = held[phrase] && wanted[phrase].first <= wanted[want].first &&
                      wanted[want].last <= wanted[phrase].last;
    }
  }
  return covered;
}

std::vector<std::string> Index::unheld_words(std::string_view query) const {
  const std::vector<std::string> words = words_of(query, kMostQueryWords);
  const std::vector<Term> read = read_query(query);
  const std::vector<bool> held = held_terms(read, matches_of(read));
  std::vector<std::string> unheld;
  for (std::size_t word = 0; word < words.size(); ++word) {
    if (is_filler(words[word]) || is_function_word(words[word])) continue;
    bool word_held = false;
    for (std::size_t want = 0; want < read.size(); ++want) {
      if (read[want].first <= word && word < read[want].last && held[want]) word_held = true;
    }
    if (!word_held && std::ranges::find(unheld, words[word]) == unheld.end()) {
      unheld.push_back(words[word]);
    }
  }
  return unheld;
}

std::vector<std::size_t> Index::things_of(const std::vector<Term>& wanted) const {
  // A phrase and its words are one thing.
  std::vector<std::size_t> thing(wanted.size());
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    thing[want] = want;
    for (std::size_t phrase = 0; phrase < wanted.size(); ++phrase) {
      const std::size_t longest = wanted[thing[want]].last - wanted[thing[want]].first;
      if (wanted[phrase].first <= wanted[want].first && wanted[want].last <= wanted[phrase].last &&
          wanted[phrase].last - wanted[phrase].first > longest) {
        thing[want] = phrase;
      }
    }
  }
  return thing;
}

namespace {

// A thing of the query found in a record: in which line, and whether that line is the record's
// title or heading (above every other line).
struct Found {
  std::size_t line;
  std::size_t thing;
  bool above;
};

void add_once(std::vector<std::size_t>& into, std::size_t thing) {
  if (std::ranges::find(into, thing) == into.end()) into.push_back(thing);
}

// Whether two things of the query meet in the record: in one line, or in a line and the title or
// heading above it; or, when in_one_place_is_enough, anywhere in it.
bool things_meet(const std::vector<Found>& found, bool in_one_place_is_enough) {
  std::map<std::size_t, std::vector<std::size_t>> things_in_line;
  std::vector<std::size_t> above;
  std::vector<std::size_t> in_place;
  for (const Found& one : found) {
    add_once(one.above ? above : things_in_line[one.line], one.thing);
    add_once(in_place, one.thing);
  }
  if (above.size() >= 2 || (in_one_place_is_enough && in_place.size() >= 2)) return true;
  return std::ranges::any_of(things_in_line, [&](const auto& line_things) {
    std::vector<std::size_t> met = line_things.second;
    for (std::size_t from_above : above) add_once(met, from_above);
    return met.size() >= 2;
  });
}

}  // namespace

std::vector<bool> Index::about_what(const std::vector<Term>& wanted) {
  // Its words but "no", "not" and the like, and but "safety", "repair" and the like where it has
  // other words.
  const bool only_generic = std::ranges::all_of(
      wanted, [](const Term& want) { return want.function || is_generic_stem(want.stem); });
  std::vector<bool> about(wanted.size());
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    about[want] = !wanted[want].function && (only_generic || !is_generic_stem(wanted[want].stem));
  }
  return about;
}

bool Index::guides_cover(const std::vector<Term>& wanted, const Matches& matches) const {
  const std::vector<bool> covered = held_terms(wanted, matches);
  const std::vector<std::size_t> thing = things_of(wanted);
  const std::vector<bool> about = about_what(wanted);
  std::vector<std::size_t> things;
  bool any_held = false;
  bool all_held = true;
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    if (!about[want]) continue;
    any_held = any_held || covered[want];
    all_held = all_held && covered[want];
    add_once(things, thing[want]);
  }
  if (!any_held) return false;
  if (things.size() < 2) return true;
  // The things the query is about must meet for the guides to be about them: two the guides
  // hold, in one place; more, or any the guides lack, in one line of a guide (a trouble, a step),
  // or in a line and the title or heading it stands under. Words found apart ("roof leaking",
  // "peeling paint on the walls") are no answer.
  std::map<std::uint32_t, std::vector<Found>> in_record;
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    if (!about[want]) continue;
    for (const Match& match : matches[want]) {
      const bool above = match.at.field == Field::Title || match.at.field == Field::Heading;
      in_record[match.at.record].push_back({match.at.line, thing[want], above});
    }
  }
  const bool in_one_place_is_enough = all_held && things.size() == 2;
  return std::ranges::any_of(in_record, [&](const auto& record_found) {
    return things_meet(record_found.second, in_one_place_is_enough);
  });
}

std::vector<double> Index::rarities(const std::vector<Term>& wanted, const Matches& matches) const {
  std::vector<double> rarity(wanted.size(), 0.0);
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    std::size_t holding = 0;  // records: the matches are in record order
    for (std::size_t at = 0; at < matches[want].size(); ++at) {
      if (at == 0 || matches[want][at].at.record != matches[want][at - 1].at.record) ++holding;
    }
    if (holding == 0) continue;
    rarity[want] =
        std::log(1.0 + static_cast<double>(records_.size()) / static_cast<double>(holding));
    rarity[want] *= worth_of(wanted[want]);
  }
  return rarity;
}

std::optional<Hit> Index::score_record(std::size_t index, const std::vector<Term>& wanted,
                                       const std::vector<double>& rarity,
                                       const RecordMatches& found) const {
  std::size_t line_count = 0;
  for (const std::span<const Match>& matches : found) {
    for (const Match& match : matches)
      line_count = std::max<std::size_t>(line_count, match.at.line + 1);
  }
  Hit hit;
  hit.record = index;
  std::vector<std::size_t> words_in_line(line_count, 0);
  std::vector<double> rarity_in_line(line_count, 0.0);
  double matched = 0.0;
  double wanted_worth = 0.0;
  bool about_something = false;
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    const double worth_of_word = worth_of(wanted[want]);
    wanted_worth += worth_of_word;
    if (found[want].empty()) continue;
    double best = 0.0;
    std::vector<bool> counted(line_count, false);
    for (const Match& match : found[want]) {
      const std::size_t line = match.at.line;
      best = std::max(best, match.worth * weight_of(match.at));
      if (!counted[line]) {
        ++words_in_line[line];
        rarity_in_line[line] += rarity[want];
      }
      counted[line] = true;
    }
    matched += worth_of_word;
    about_something = about_something || !wanted[want].function;
    hit.score += rarity[want] * best *
                 (1.0 + kRepeatWeight * std::log(static_cast<double>(found[want].size())));
  }
  // "no" or "not" alone find nothing.
  if (!about_something) return std::nullopt;
  hit.score += neighbour_bonus(rarity, found);
  // Several words of the query in one line (one entry of a cell, one step): the line most
  // likely says what the user means.
  double together = 0.0;
  for (std::size_t line = 0; line < line_count; ++line) {
    if (words_in_line[line] > 1) together = std::max(together, rarity_in_line[line]);
  }
  hit.score += kTogetherBonus * together;
  const double coverage = matched / wanted_worth;
  hit.score *= coverage * coverage;
  for (std::size_t line = 0; line < line_count; ++line) {
    if (words_in_line[line] > 0) hit.lines.push_back(line);
  }
  std::ranges::stable_sort(
      hit.lines, [&](std::size_t a, std::size_t b) { return words_in_line[a] > words_in_line[b]; });
  return hit;
}

double Index::neighbour_bonus(const std::vector<double>& rarity, const RecordMatches& found) {
  // Two words of the query side by side; in the other order ("gas smell", "odor of gas") they
  // count for less.
  double total = 0.0;
  for (std::size_t want = 0; want + 1 < found.size(); ++want) {
    double bonus = 0.0;
    for (const Match& first : found[want]) {
      for (const Match& second : found[want + 1]) {
        if (second.at.first == first.at.last) bonus = std::max(bonus, kNeighbourBonus);
        if (first.at.first == second.at.last) bonus = std::max(bonus, kSwappedBonus);
      }
    }
    total += bonus * (rarity[want] + rarity[want + 1]);
  }
  return total;
}

void Index::weigh_by_guide(std::vector<Hit>& hits, const std::vector<double>& rarity,
                           const Matches& matches) const {
  // A place in a guide that is about these words throughout ranks above one that mentions them
  // once: "breaker trips" belongs to the electrical guide more than to the furnace guide.
  std::map<char, std::size_t> places;
  for (const Record& record : records_) ++places[record.letter];
  std::map<char, std::vector<std::size_t>> holding;
  for (std::size_t want = 0; want < rarity.size(); ++want) {
    for (std::size_t at = 0; at < matches[want].size(); ++at) {
      const std::uint32_t record = matches[want][at].at.record;
      if (at > 0 && matches[want][at - 1].at.record == record) continue;
      auto& in_guide = holding[records_[record].letter];
      in_guide.resize(rarity.size(), 0);
      ++in_guide[want];
    }
  }
  double most = 0.0;
  for (double value : rarity) most += value;
  for (Hit& hit : hits) {
    const char guide = records_[hit.record].letter;
    std::vector<std::size_t>& in_guide = holding[guide];
    in_guide.resize(rarity.size(), 0);
    double share = 0.0;
    for (std::size_t want = 0; want < rarity.size(); ++want) {
      share +=
          rarity[want] * static_cast<double>(in_guide[want]) / static_cast<double>(places[guide]);
    }
    hit.score *= 1.0 + kGuideContext * share / most;
  }
}

namespace {

// The guide's words by every way of dropping up to two letters from them, so that a word of the
// dictionary is compared only with the guide's words it shares such a form with.
using DroppedForms = std::unordered_map<std::string, std::vector<std::string_view>>;

// Visits word and each form of it with one letter dropped, and with two when most is 2 or more
// (none when most is 0). A form may come more than once.
template <typename Visit>
void for_each_drop(const std::string& word, std::size_t most, Visit&& visit) {
  visit(word);
  for (std::size_t at = 0; at < word.size() && most >= 1; ++at) {
    std::string one = word.substr(0, at) + word.substr(at + 1);
    visit(one);
    for (std::size_t next = at; next < one.size() && most >= 2; ++next) {
      visit(one.substr(0, next) + one.substr(next + 1));
    }
  }
}

DroppedForms dropped_forms(const Index& index) {
  DroppedForms dropped;
  for (const auto& entry : index.vocabulary()) {
    const std::string_view known = entry.first;
    for_each_drop(std::string(known), 2,
                  [&](const std::string& form) { dropped[form].push_back(known); });
  }
  return dropped;
}

// Whether a stem is at most most typos from a guide's word.
bool near_a_guide_word(const std::string& stemmed, std::size_t most, const DroppedForms& dropped) {
  bool near = false;
  for_each_drop(stemmed, most, [&](const std::string& form) {
    if (near) return;
    const auto found = dropped.find(form);
    if (found == dropped.end()) return;
    for (std::string_view known : found->second) {
      if (edit_distance(stemmed, known, most) <= most) near = true;
    }
  });
  return near;
}

}  // namespace

std::vector<std::string> confusable_words(const Index& index,
                                          std::span<const std::string> dictionary) {
  const DroppedForms dropped = dropped_forms(index);
  std::vector<std::string> confusable;
  for (const std::string& word : dictionary) {
    const std::size_t most = typos_allowed(word.size());
    if (most == 0) continue;
    const std::string stemmed = stem(word);
    if (index.knows(stemmed)) continue;
    if (near_a_guide_word(stemmed, most, dropped)) confusable.push_back(stemmed);
  }
  std::ranges::sort(confusable);
  confusable.erase(std::unique(confusable.begin(), confusable.end()), confusable.end());
  return confusable;
}

std::vector<Hit> Index::find(std::string_view query, std::size_t limit) const {
  const std::vector<Term> wanted = wanted_terms(query);
  if (wanted.empty() || records_.empty()) return {};
  const Matches matches = matches_of(wanted);
  if (!guides_cover(wanted, matches)) return {};
  const std::vector<double> rarity = rarities(wanted, matches);
  // Each record that holds a match, with its matches of each wanted term.
  std::vector<std::size_t> next(wanted.size(), 0);
  std::vector<Hit> hits;
  while (true) {
    std::optional<std::uint32_t> record;
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      if (next[want] < matches[want].size()) {
        const std::uint32_t candidate = matches[want][next[want]].at.record;
        record = record ? std::min(*record, candidate) : candidate;
      }
    }
    if (!record) break;
    RecordMatches found(wanted.size());
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      const std::size_t first = next[want];
      while (next[want] < matches[want].size() && matches[want][next[want]].at.record == *record) {
        ++next[want];
      }
      found[want] = std::span(matches[want]).subspan(first, next[want] - first);
    }
    if (std::optional<Hit> hit = score_record(*record, wanted, rarity, found)) {
      hits.push_back(std::move(*hit));
    }
  }
  weigh_by_guide(hits, rarity, matches);
  std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) { return a.score > b.score; });
  if (hits.empty()) return hits;
  const double best = hits.front().score;
  std::erase_if(hits, [&](const Hit& hit) { return hit.score < kWorthShowing * best; });
  if (hits.size() > limit) hits.resize(limit);
  return hits;
}

}  // namespace dwellkit::search

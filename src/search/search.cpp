#include "search/search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace dwellkit::search {

namespace {

// Words that say nothing about the trouble. "keep" is here because "keeps tripping" and "keeps
// running" mean the same as "trips" and "runs"; "no" and "not" are not, as in "no heat".
constexpr auto kFillerWords = std::to_array<std::string_view>({
    "a",    "an",  "and",  "are",  "at",   "be",   "been", "but",   "by",    "can",  "could",
    "did",  "do",  "does", "for",  "from", "get",  "gets", "got",   "had",   "has",  "have",
    "how",  "i",   "if",   "in",   "is",   "it",   "its",  "keep",  "keeps", "me",   "my",
    "of",   "on",  "or",   "our",  "so",   "that", "the",  "then",  "there", "this", "to",
    "very", "was", "what", "when", "why",  "will", "with", "would", "you",   "your",
});

// Everyday words for the same thing. The first phrase of a group names it. A longer phrase wins
// over a shorter one at the same place, so "water heater" is not taken for a furnace.
// clang-format off
struct SynonymGroup {
  std::array<std::string_view, 8> phrases;
  // The words of these phrases lose their own synonyms: a water heater is no furnace.
  bool hides_word_meanings = false;
};
constexpr auto kSynonymGroups = std::to_array<SynonymGroup>({
    {.phrases = {"ac", "air conditioner", "air conditioning", "air cond", "aircon", "central air"}},
    {.phrases = {"heater", "furnace"}},
    {.phrases = {"outlet", "receptacle", "recepticle", "socket", "wall plug"}},
    {.phrases = {"tire", "tyre"}},
    {.phrases = {"faucet", "tap", "spigot"}},
    {.phrases = {"toilet", "commode", "wc", "loo"}},
    {.phrases = {"refrigerator", "fridge"}},
    {.phrases = {"automobile", "car", "auto", "vehicle"}},
    {.phrases = {"not", "wont", "doesnt", "dont", "isnt", "cant", "cannot"}},
    {.phrases = {"water heater", "hot water heater", "hot water tank", "geyser"}, .hides_word_meanings = true},
    {.phrases = {"service panel", "breaker box", "fuse box", "breaker panel", "electrical panel", "load center"}},
    {.phrases = {"disposer", "disposal", "garbage disposal", "garbage disposer", "garburator"}},
    {.phrases = {"clog", "blockage", "stoppage"}},
    {.phrases = {"smell", "odor", "odour", "stink"}},
    {.phrases = {"freeze", "frozen", "frost", "ice", "iced", "icing", "ices"}},
    {.phrases = {"ammeter", "ampmeter", "amp meter", "clamp meter"}},
    {.phrases = {"no power", "dead", "power outage", "power cut", "outage", "blackout"}},
    {.phrases = {"bulb", "light bulb", "lamp"}},
    {.phrases = {"dryer", "clothes dryer", "tumble dryer", "drier"}},
    {.phrases = {"smoke alarm", "smoke detector"}},
    {.phrases = {"gfci", "gfi", "ground fault"}},
    {.phrases = {"puncture", "flat tire", "flat tyre"}},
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

// The raw lower-case words of a text. An apostrophe inside a word is dropped ("won't" is "wont"),
// and two single letters around a slash are one word ("A/C" is "ac").
std::vector<std::string> words_of(std::string_view text) {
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
      } else if (text[at] != '\'' || at + 1 >= text.size() || !is_word_character(text[at + 1])) {
        break;
      }
      ++at;
    }
    const bool slash_pair = previous_end != std::string_view::npos && start == previous_end + 1 &&
                            text[previous_end] == '/' && word.size() == 1 &&
                            words.back().size() == 1;
    if (slash_pair) {
      words.back() += word;
    } else {
      words.push_back(std::move(word));
    }
    previous_end = at;
  }
  return words;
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
        for (const std::string& word : words_of(phrase)) stemmed.stems.push_back(stem(word));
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

constexpr double kSynonymWeight = 0.8;
constexpr double kRepeatWeight = 0.3;    // per natural log of the number of matches
constexpr double kNeighbourBonus = 0.5;  // words of the query side by side in the text
constexpr double kSwappedBonus = 0.25;   // the same, the other way round
constexpr double kTogetherBonus = 0.3;   // words of the query in one line
constexpr double kGuideContext = 0.5;    // for a guide whose every place holds every word
constexpr double kWorthShowing = 0.3;    // of the best score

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
  // "wire", "wires" and "wiring" meet at "wir".
  if (stemmed.size() > 3 && stemmed.back() == 'e' && stemmed[stemmed.size() - 2] != 'e') {
    stemmed.pop_back();
  }
  return stemmed;
}

namespace {

// A phrase of several words from word at on, as one term; then, unless phrases come only once,
// each of its words that is not filler as a term of its own, with the word's own meaning unless
// the phrase hides it.
void add_phrase(const StemmedPhrase& phrase, const std::vector<std::string>& stems,
                const std::vector<bool>& filler, std::size_t at, bool phrases_only_once,
                std::vector<Term>& terms) {
  const std::size_t length = phrase.stems.size();
  terms.push_back({join(stems, at, length), phrase.meaning, at, at + length});
  if (phrases_only_once) return;
  for (std::size_t word = at; word < at + length; ++word) {
    if (filler[word]) continue;
    const StemmedPhrase* single = phrase.hides_word_meanings ? nullptr : word_phrase(stems[word]);
    terms.push_back(
        {stems[word], single != nullptr ? single->meaning : std::string(), word, word + 1});
  }
}

}  // namespace

std::vector<Term> analyse(std::string_view text, bool phrases_only_once) {
  std::vector<std::string> stems;
  std::vector<bool> filler;
  for (const std::string& word : words_of(text)) {
    filler.push_back(is_filler(word));
    stems.push_back(stem(word));
  }
  std::vector<Term> terms;
  for (std::size_t at = 0; at < stems.size();) {
    const StemmedPhrase* phrase = phrase_at(stems, at);
    if (phrase != nullptr && phrase->stems.size() > 1) {
      add_phrase(*phrase, stems, filler, at, phrases_only_once, terms);
      at += phrase->stems.size();
      continue;
    }
    if (!filler[at]) {
      terms.push_back({stems[at], phrase != nullptr ? phrase->meaning : std::string(), at, at + 1});
    }
    ++at;
  }
  return terms;
}

Index::Index(std::vector<Record> records) : records_(std::move(records)) {
  terms_.resize(records_.size());
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const std::vector<Line>& lines = records_[index].lines;
    std::size_t position = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      // A cell's text runs on from one row to the next; a new field starts a new sentence.
      if (line > 0 && lines[line].field != lines[line - 1].field) position += 2;
      const std::vector<Term> terms = analyse(lines[line].text);
      std::size_t words = 0;
      for (Term term : terms) {
        words = std::max(words, term.last);
        term.first += position;
        term.last += position;
        terms_[index].push_back({std::move(term), line});
      }
      position += words;
    }
  }
}

namespace {

// How a placed term answers a wanted term: 1 for the word itself, less for a synonym, 0 for no
// match.
double term_match(const Term& want, const Term& have) {
  if (have.stem == want.stem) return 1.0;
  if (!want.meaning.empty() && have.meaning == want.meaning) return kSynonymWeight;
  return 0.0;
}

}  // namespace

std::vector<std::string> Index::unheld_words(std::string_view query) const {
  const std::vector<std::string> words = words_of(query);
  std::vector<std::string> unheld;
  for (const Term& want : analyse(query, true)) {
    const bool held = std::ranges::any_of(terms_, [&](const std::vector<PlacedTerm>& placed) {
      return std::ranges::any_of(
          placed, [&](const PlacedTerm& have) { return term_match(want, have.term) > 0.0; });
    });
    if (held) continue;
    for (std::size_t word = want.first; word < want.last && word < words.size(); ++word) {
      if (!is_filler(words[word]) && std::ranges::find(unheld, words[word]) == unheld.end()) {
        unheld.push_back(words[word]);
      }
    }
  }
  return unheld;
}

std::vector<Hit> Index::find(std::string_view query, std::size_t limit) const {
  std::vector<Term> wanted = analyse(query, true);
  // A word typed twice counts once.
  for (std::size_t at = 0; at < wanted.size(); ++at) {
    for (std::size_t later = at + 1; later < wanted.size();) {
      if (wanted[later].stem == wanted[at].stem) {
        wanted.erase(wanted.begin() + static_cast<std::ptrdiff_t>(later));
      } else {
        ++later;
      }
    }
  }
  if (wanted.empty() || records_.empty()) return {};

  const auto match = term_match;
  // Which records hold each wanted term, counted over everything and within each guide.
  std::vector<std::size_t> records_holding(wanted.size(), 0);
  std::map<char, std::vector<std::size_t>> guide_records_holding;
  std::map<char, std::size_t> guide_size;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const char guide = records_[index].letter;
    ++guide_size[guide];
    auto& in_guide = guide_records_holding[guide];
    in_guide.resize(wanted.size(), 0);
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      const bool holds = std::ranges::any_of(terms_[index], [&](const PlacedTerm& placed) {
        return match(wanted[want], placed.term) > 0.0;
      });
      if (!holds) continue;
      ++records_holding[want];
      ++in_guide[want];
    }
  }
  std::vector<double> rarity(wanted.size(), 0.0);
  for (std::size_t want = 0; want < wanted.size(); ++want) {
    if (records_holding[want] == 0) continue;
    rarity[want] = std::log(1.0 + static_cast<double>(records_.size()) /
                                      static_cast<double>(records_holding[want]));
  }

  std::vector<Hit> hits;
  for (std::size_t index = 0; index < records_.size(); ++index) {
    const auto& placed_terms = terms_[index];
    const Record& record = records_[index];
    Hit hit;
    hit.record = index;
    std::vector<std::size_t> words_in_line(record.lines.size(), 0);
    std::vector<double> rarity_in_line(record.lines.size(), 0.0);
    std::size_t matched = 0;
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      double best = 0.0;
      std::size_t count = 0;
      std::vector<bool> counted(record.lines.size(), false);
      for (const PlacedTerm& placed : placed_terms) {
        const double worth = match(wanted[want], placed.term);
        if (worth == 0.0) continue;
        ++count;
        best = std::max(best, worth * traits_of(record.lines[placed.line].field).weight);
        if (!counted[placed.line]) {
          ++words_in_line[placed.line];
          rarity_in_line[placed.line] += rarity[want];
        }
        counted[placed.line] = true;
      }
      if (count == 0) continue;
      ++matched;
      hit.score +=
          rarity[want] * best * (1.0 + kRepeatWeight * std::log(static_cast<double>(count)));
    }
    if (matched == 0) continue;
    // Two words of the query side by side; in the other order ("gas smell", "odor of gas") they
    // count for less.
    for (std::size_t want = 0; want + 1 < wanted.size(); ++want) {
      double bonus = 0.0;
      for (const PlacedTerm& first : placed_terms) {
        if (match(wanted[want], first.term) == 0.0) continue;
        for (const PlacedTerm& second : placed_terms) {
          if (match(wanted[want + 1], second.term) == 0.0) continue;
          if (second.term.first == first.term.last) bonus = std::max(bonus, kNeighbourBonus);
          if (first.term.first == second.term.last) bonus = std::max(bonus, kSwappedBonus);
        }
      }
      hit.score += bonus * (rarity[want] + rarity[want + 1]);
    }
    // Several words of the query in one line (one entry of a cell, one step): the line most
    // likely says what the user means.
    double together = 0.0;
    for (std::size_t line = 0; line < words_in_line.size(); ++line) {
      if (words_in_line[line] > 1) together = std::max(together, rarity_in_line[line]);
    }
    hit.score += kTogetherBonus * together;
    const double coverage = static_cast<double>(matched) / static_cast<double>(wanted.size());
    hit.score *= coverage * coverage;
    for (std::size_t line = 0; line < words_in_line.size(); ++line) {
      if (words_in_line[line] > 0) hit.lines.push_back(line);
    }
    std::ranges::stable_sort(hit.lines, [&](std::size_t a, std::size_t b) {
      return words_in_line[a] > words_in_line[b];
    });
    // A place in a guide that is about these words throughout ranks above one that mentions them
    // once: "breaker trips" belongs to the electrical guide more than to the furnace guide.
    const char guide = record.letter;
    double share = 0.0;
    double most = 0.0;
    for (std::size_t want = 0; want < wanted.size(); ++want) {
      share += rarity[want] * static_cast<double>(guide_records_holding[guide][want]) /
               static_cast<double>(guide_size[guide]);
      most += rarity[want];
    }
    hit.score *= 1.0 + kGuideContext * share / most;
    hits.push_back(std::move(hit));
  }
  std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) { return a.score > b.score; });
  if (hits.empty()) return hits;
  const double best = hits.front().score;
  std::erase_if(hits, [&](const Hit& hit) { return hit.score < kWorthShowing * best; });
  if (hits.size() > limit) hits.resize(limit);
  return hits;
}

}  // namespace dwellkit::search

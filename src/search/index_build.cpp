#include "search/index_build.h"

#include <xapian.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "search/index_format.h"
#include "search/word_filter.h"
#include "search/words.h"

namespace dwellkit::search {

namespace {

// Whether text holds part (lower case), in any case.
bool holds(std::string_view text, std::string_view part) {
  std::string lower(text);
  for (char& letter : lower)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower.find(part) != std::string::npos;
}

// A trouble or heading carried over from the page before says little about this page.
int weight_of(const Line& line) {
  return is_continued(line) ? traits_of(Field::Title).weight
                            : traits_of(weighed_field(line)).weight;
}

// A place that tells the reader to get out and call for help from outside.
bool says_get_out(const Record& record) {
  const auto any_line = [&](auto&& test) { return std::ranges::any_of(record.lines, test); };
  return any_line([](const Line& line) {
           return holds(line.text, "leave") || holds(line.text, "get out") ||
                  holds(line.text, "get everyone out") || holds(line.text, "stay out");
         }) &&
         any_line([](const Line& line) { return holds(line.text, "call"); });
}

bool calls_itself_emergency(const Record& record) {
  return std::ranges::any_of(record.lines, [](const Line& line) {
    return (line.field == Field::Trouble || line.field == Field::Heading) &&
           holds(line.text, "emergency");
  });
}

bool is_given(const Record& record, PlaceSource place_shown) {
  const std::optional<Record> shown =
      place_shown != nullptr ? place_shown(record.letter, record.page, record.then_keys)
                             : std::nullopt;
  return shown && record_data(*shown) == record_data(record);
}

// A word this long is misspelt often enough to be corrected to wherever it stands
// ("thermocouple", "capacitor").
constexpr std::size_t kAlwaysSpelledLetters = 8;

// Whether a misspelt word is corrected to a word of a line of this field: the lines that name a
// trouble, a cause or what a page is about, which is what a householder types. The shorter words
// of remedies and steps alone ("wick", "scrape") are left out: the spelling table is most of the
// index, and its room goes to the householder's vocabulary.
bool is_spelled(Field field) {
  switch (field) {
    case Field::Title:
    case Field::Heading:
    case Field::Trouble:
    case Field::Cause:
    case Field::Subject:
      return true;
    case Field::Remedy:
    case Field::Step:
    case Field::Caption:
    case Field::Label:
      return false;
  }
  return false;
}

Xapian::Document document_of(const Record& record, std::set<std::string>& words,
                             std::set<std::string>& spelled_stems, PlaceSource place_shown) {
  Xapian::Document document;
  // A place's text the program gives is the program's: the index keeps it only when the program
  // would give other text (a side page, a test's own records).
  const bool given = is_given(record, place_shown);
  document.set_data(record_data(given ? Record{.letter = record.letter,
                                               .guide = {},
                                               .page = record.page,
                                               .then_keys = record.then_keys,
                                               .place = {},
                                               .lines = {}}
                                      : record));
  // No positions: the search finds the lines a word stands in from the place's own text, which it
  // reads anyway, and positions would make the index several times the guides' size.
  const std::vector<std::vector<std::string>> stems_of_line = place_line_stems(record.lines);
  for (std::size_t at = 0; at < record.lines.size(); ++at) {
    const Line& line = record.lines[at];
    if (!is_searched(line)) continue;
    const auto weight = static_cast<Xapian::termcount>(weight_of(line));
    // A misspelt word is read as a word of the text, not of a picture's labels: a label names a
    // part ("plenum", "baffle") more often than a householder types it, and a label's own
    // misspellings ("schmatic") would be read in place of the right word.
    for (const std::string& word : words_of(line.text)) {
      if (kind_of(word) == WordKind::Filler || line.field == Field::Label) continue;
      words.insert(word);
      if (is_spelled(line.field) || word.size() >= kAlwaysSpelledLetters) {
        spelled_stems.insert(stem(word));
      }
    }
    for (const std::string& stemmed : stems_of_line[at]) document.add_term(stemmed, weight);
  }
  if (says_get_out(record)) document.add_boolean_term(std::string(kGetOutTerm));
  if (calls_itself_emergency(record)) document.add_boolean_term(std::string(kEmergencyTerm));
  return document;
}

std::string_view group_key_prefix(GroupKind kind) {
  switch (kind) {
    case GroupKind::Thing:
      return kGroupKeyPrefix;
    case GroupKind::Trouble:
      return kTroubleGroupKeyPrefix;
    case GroupKind::Context:
      return kContextGroupKeyPrefix;
  }
  return kGroupKeyPrefix;
}

void add_vocabulary(Xapian::WritableDatabase& database, const std::vector<SynonymGroup>& groups,
                    std::set<std::string>& words) {
  for (const SynonymGroup& group : groups) {
    if (!group.homes.empty()) {
      for (const std::string& phrase : group.phrases) {
        database.add_synonym(std::string(kHomeKeyPrefix) + phrase_key(phrase), group.homes);
      }
      continue;
    }
    std::vector<std::string> keys;
    for (const std::string& phrase : group.phrases) {
      const std::string key = phrase_key(phrase);
      if (!key.empty() && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
      for (const std::string& word : words_of(phrase)) words.insert(word);
    }
    // Each phrase names its group's first, and the first, under its group prefix, names the rest:
    // a group of n phrases is 2(n - 1) entries instead of n(n - 1). The first names only the
    // phrases some place holds every word of, which alone the search can meet, and one at least,
    // which marks it as a group's first.
    const std::string_view prefix = group_key_prefix(group.kind);
    bool first_names_one = false;
    for (std::size_t at = 1; at < keys.size(); ++at) {
      database.add_synonym(keys[at], keys.front());
      const std::vector<std::string> stems = key_stems(keys[at]);
      const bool held = std::ranges::all_of(
          stems, [&](const std::string& term) { return database.term_exists(term); });
      if (held || (!first_names_one && at + 1 == keys.size())) {
        database.add_synonym(std::string(prefix) + keys.front(), keys[at]);
        first_names_one = true;
      }
    }
  }
}

// The shortest word a misspelt one is corrected to: a shorter one, a letter off, is another short
// word as often as not ("fan", "far", "fat").
constexpr std::size_t kShortestCorrectedLetters = 5;

// The words a misspelt one is corrected to: one of each stem spelled, the shortest of the stem
// wherever it stands (a correction to "filter" finds what one to "filters" would, and a heading's
// "FAUCETS" is corrected to as the steps' "faucet"), of at least kShortestCorrectedLetters.
void add_spellings(Xapian::WritableDatabase& database, const std::set<std::string>& words,
                   const std::set<std::string>& spelled_stems) {
  std::map<std::string, std::string> by_stem;
  for (const std::string& word : words) {
    if (word.size() < kShortestCorrectedLetters || !spelled_stems.contains(stem(word)) ||
        !std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; })) {
      continue;
    }
    std::string& kept = by_stem[stem(word)];
    if (kept.empty() || word.size() < kept.size()) kept = word;
  }
  for (const auto& [stemmed, word] : by_stem) database.add_spelling(word);
}

// The smallest block Xapian allows: the index is small, and a larger block is mostly slack.
constexpr int kBlockBytes = 2048;

// The stems of the words of the vocabulary's phrases, as the search reads a word it knows from
// them: every phrase is a key of the synonyms, a group's first under its group's prefix.
std::set<std::string> vocabulary_stems(const Xapian::Database& database) {
  std::set<std::string> stems;
  for (auto key = database.synonym_keys_begin(); key != database.synonym_keys_end(); ++key) {
    for (std::string& stemmed : key_stems(phrase_of_synonym_key(*key))) {
      stems.insert(std::move(stemmed));
    }
  }
  return stems;
}

// Whether the search would ask the filter of a word it reads: it asks only of a word it would
// otherwise correct, which neither the guides nor the vocabulary know in any form.
bool asked_of_filter(const Xapian::Database& database, const std::set<std::string>& vocabulary,
                     const std::string& word) {
  const WordKind kind = kind_of(word);
  if (word.size() < 3 || kind == WordKind::Filler || kind == WordKind::Function) return false;
  const std::string stemmed = stem(word);
  if (database.term_exists(stemmed) || vocabulary.contains(stemmed)) return false;
  const std::string american = american_spelling(word);
  return american == word || !database.term_exists(stem(american));
}

// Only those the search would take for a guide's word: the others never need telling apart. A
// word is listed once, though most stand in both the American and the British dictionary: the
// filter's size goes by the words listed.
void add_real_words(Xapian::WritableDatabase& database, const std::vector<std::string>& dictionary,
                    const std::set<std::string>& known) {
  const std::set<std::string> vocabulary = vocabulary_stems(database);
  std::set<std::string> real;
  for (const std::string& word : dictionary) {
    if (real.contains(word) || known.contains(word) ||
        !asked_of_filter(database, vocabulary, word)) {
      continue;
    }
    if (!database.get_spelling_suggestion(word, most_spelling_edits(word)).empty() ||
        !guide_stem_misspelt(database, word).empty()) {
      real.insert(word);
    }
  }
  database.set_metadata(std::string(kRealWordsKey),
                        word_filter_of(std::vector<std::string>(real.begin(), real.end())));
}

}  // namespace

std::vector<Record> places_given(const std::vector<Record>& records, PlaceSource place_shown) {
  std::vector<Record> given;
  for (const Record& record : records) {
    if (is_given(record, place_shown)) given.push_back(record);
  }
  return given;
}

std::string write_index(const std::vector<Record>& records,
                        const std::vector<SynonymGroup>& vocabulary,
                        const std::vector<std::string>& dictionary, const std::string& path,
                        PlaceSource place_shown) {
  const std::string building = path + ".building";
  try {
    std::filesystem::remove_all(building);
    {
      // No term lists: the search reads postings and positions only.
      Xapian::WritableDatabase database(building, Xapian::DB_CREATE_OR_OVERWRITE |
                                                      Xapian::DB_BACKEND_GLASS |
                                                      Xapian::DB_NO_TERMLIST);
      std::set<std::string> words;
      std::set<std::string> spelled_stems;
      for (const Record& record : records)
        database.add_document(document_of(record, words, spelled_stems, place_shown));
      // The householder's words are typed as often as the guides' headings: a word of the
      // vocabulary that a guide holds is corrected to wherever the guide has it.
      for (const SynonymGroup& group : vocabulary) {
        for (const std::string& phrase : group.phrases) {
          for (const std::string& word : words_of(phrase)) {
            if (database.term_exists(stem(word))) spelled_stems.insert(stem(word));
          }
        }
      }
      add_spellings(database, words, spelled_stems);
      add_vocabulary(database, vocabulary, words);
      database.set_metadata(std::string(kFormatKey), std::string(kFormat));
      database.set_metadata(std::string(kPlacesKey), std::to_string(records.size()));
      std::string letters;
      for (const Record& record : records) letters.push_back(record.letter);
      database.set_metadata(std::string(kLettersKey), letters);
      std::map<char, int> pages;
      for (const Record& record : records) pages[record.letter] += record.then_keys.empty() ? 1 : 0;
      for (const auto& [letter, count] : pages) {
        database.set_metadata(std::string(kPagesPrefix) + letter, std::to_string(count));
      }
      database.commit();
      add_real_words(database, dictionary, words);
      database.commit();
    }
    std::filesystem::remove(path);
    Xapian::Database(building).compact(path, Xapian::DBCOMPACT_SINGLE_FILE, kBlockBytes);
    std::filesystem::remove_all(building);
  } catch (const Xapian::Error& failure) {
    return failure.get_description();
  } catch (const std::filesystem::filesystem_error& failure) {
    return failure.what();
  }
  return {};
}

}  // namespace dwellkit::search

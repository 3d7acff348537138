#include "search/index_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace dwellkit::search {

namespace {

constexpr std::string_view kFirstLine = "dwellkit guide index 2";
constexpr std::string_view kPlaceTag = "place";
constexpr std::string_view kTermsTag = "terms";
constexpr std::string_view kRealWordsTag = "real";

// The pieces of text between separators; the piece after the last separator too.
template <typename Visit>
void each_piece(std::string_view text, char separator, Visit&& visit) {
  std::size_t at = 0;
  while (true) {
    const std::size_t end = text.find(separator, at);
    if (end == std::string_view::npos) {
      visit(text.substr(at));
      return;
    }
    visit(text.substr(at, end - at));
    at = end + 1;
  }
}

std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> pieces;
  each_piece(line, separator, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

template <typename Number>
bool read_number(std::string_view text, Number& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  return failure == std::errc() && end == text.data() + text.size();
}

std::optional<Field> field_named(std::string_view name) {
  for (const FieldTraits& traits : kFieldTraits) {
    if (traits.name == name) return traits.field;
  }
  return std::nullopt;
}

std::optional<Record> place_of(const std::vector<std::string_view>& pieces) {
  if (pieces.size() != 6 || pieces[1].size() != 1) return std::nullopt;
  Record record;
  record.letter = pieces[1].front();
  if (!read_number(pieces[2], record.page) || record.page < 1) return std::nullopt;
  record.then_keys = pieces[3];
  record.place = pieces[4];
  record.guide = pieces[5];
  return record;
}

std::optional<std::vector<PlacedTerm>> terms_of(std::string_view text, std::size_t lines) {
  std::vector<PlacedTerm> terms;
  if (text.empty()) return terms;
  bool good = true;
  each_piece(text, ';', [&](std::string_view entry) {
    const std::vector<std::string_view> parts = split(entry, ',');
    PlacedTerm placed;
    int function = 0;
    good = good && parts.size() == 6 && read_number(parts[0], placed.line) &&
           read_number(parts[1], placed.term.first) && read_number(parts[2], placed.term.last) &&
           read_number(parts[3], function) && placed.line < lines &&
           placed.term.first < placed.term.last && !parts[4].empty();
    if (!good) return;
    placed.term.function = function != 0;
    placed.term.stem = parts[4];
    placed.term.meaning = parts[5];
    terms.push_back(std::move(placed));
  });
  if (!good) return std::nullopt;
  return terms;
}

void append_terms(std::string& text, const std::vector<PlacedTerm>& terms) {
  text.append(kTermsTag).append("\t");
  for (std::size_t at = 0; at < terms.size(); ++at) {
    const PlacedTerm& placed = terms[at];
    if (at > 0) text += ';';
    text.append(std::to_string(placed.line)).append(",");
    text.append(std::to_string(placed.term.first)).append(",");
    text.append(std::to_string(placed.term.last)).append(",");
    text.append(placed.term.function ? "1," : "0,");
    text.append(placed.term.stem).append(",").append(placed.term.meaning);
  }
  text += '\n';
}

}  // namespace

std::string index_file_text(const Index& index) {
  std::string text(kFirstLine);
  text.append("\n").append(kRealWordsTag).append("\t").append(index.real_words()).append("\n");
  for (std::size_t at = 0; at < index.size(); ++at) {
    const Record& record = index.record(at);
    text.append(kPlaceTag).append("\t").append(1, record.letter).append("\t");
    text.append(std::to_string(record.page)).append("\t").append(record.then_keys);
    text.append("\t").append(record.place).append("\t").append(record.guide).append("\n");
    for (const Line& line : record.lines) {
      text.append(traits_of(line.field).name).append("\t").append(line.text).append("\n");
    }
    append_terms(text, index.terms(at));
  }
  return text;
}

std::optional<Index> read_index_file_text(std::string_view text, std::string& error) {
  std::vector<std::string_view> lines = split(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty() || lines.front() != kFirstLine) {
    error = "not a guide index of this version (its first line is not \"" +
            std::string(kFirstLine) + "\")";
    return std::nullopt;
  }
  std::string real_words;
  std::vector<Record> records;
  std::vector<std::vector<PlacedTerm>> terms;
  for (std::size_t at = 1; at < lines.size(); ++at) {
    const std::string where = "line " + std::to_string(at + 1);
    const std::size_t tab = lines[at].find('\t');
    const std::string_view tag = lines[at].substr(0, tab);
    const std::string_view rest =
        tab == std::string_view::npos ? std::string_view() : lines[at].substr(tab + 1);
    if (tag == kRealWordsTag && at == 1) {
      real_words = rest;
    } else if (tag == kPlaceTag) {
      std::optional<Record> record = place_of(split(lines[at], '\t'));
      if (!record) {
        error = where + ": a place needs a letter, a page from 1, keys, a name and a guide";
        return std::nullopt;
      }
      records.push_back(std::move(*record));
      terms.emplace_back();
    } else if (tag == kTermsTag && !records.empty()) {
      std::optional<std::vector<PlacedTerm>> read = terms_of(rest, records.back().lines.size());
      if (!read) {
        error = where + ": a term needs its line, first and last word, function and stem";
        return std::nullopt;
      }
      terms.back() = std::move(*read);
    } else if (const std::optional<Field> field = field_named(tag);
               field && tab != std::string_view::npos && !records.empty() &&
               rest.find('\t') == std::string_view::npos) {
      records.back().lines.push_back({*field, std::string(rest)});
    } else {
      error = where + ": neither a place nor a line or the terms of one";
      return std::nullopt;
    }
  }
  return Index(std::move(records), std::move(terms), std::move(real_words));
}

std::optional<Index> read_index_file(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::optional<Index> index = read_index_file_text(text, error);
  if (!index) error = path + ": " + error;
  return index;
}

}  // namespace dwellkit::search

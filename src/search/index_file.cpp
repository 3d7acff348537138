#include "search/index_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace dwellkit::search {

namespace {

constexpr std::string_view kFirstLine = "dwellkit guide index 3";
constexpr std::string_view kPlaceTag = "place";
constexpr std::string_view kWordTag = "word";
constexpr std::string_view kRealWordsTag = "real";

// The first six pieces of a line between tabs, and whether it has exactly six.
struct Pieces {
  std::array<std::string_view, 6> piece;
  bool six = false;
};

Pieces split(std::string_view line) {
  Pieces pieces;
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < pieces.piece.size()) {
    const std::size_t end = line.find('\t', at);
    pieces.piece[count++] = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos) {
      pieces.six = count == pieces.piece.size();
      return pieces;
    }
    at = end + 1;
  }
  return pieces;  // a seventh piece: not six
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

std::optional<Record> place_of(const Pieces& split_line) {
  const auto& pieces = split_line.piece;
  if (!split_line.six || pieces[1].size() != 1) return std::nullopt;
  Record record;
  record.letter = pieces[1].front();
  if (!read_number(pieces[2], record.page) || record.page < 1) return std::nullopt;
  record.then_keys = pieces[3];
  record.place = pieces[4];
  record.guide = pieces[5];
  return record;
}

std::optional<Index::StoredWord> word_of(const Pieces& split_line) {
  const auto& pieces = split_line.piece;
  if (!split_line.six || pieces[1].empty() || (pieces[3] != "0" && pieces[3] != "1")) {
    return std::nullopt;
  }
  Index::StoredWord stored;
  stored.word.stem = pieces[1];
  stored.word.meaning = pieces[2];
  stored.word.function = pieces[3] == "1";
  if (!read_number(pieces[4], stored.word.count) || stored.word.count == 0) return std::nullopt;
  stored.occurrences = pieces[5];
  return stored;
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
  }
  for (std::size_t at = 0; at < index.word_count(); ++at) {
    const IndexWord& word = index.word(at);
    const std::vector<Occurrence>& occurrences = index.occurrences(at);
    text.append(kWordTag).append("\t").append(word.stem).append("\t").append(word.meaning);
    text.append(word.function ? "\t1\t" : "\t0\t").append(std::to_string(occurrences.size()));
    text.append("\t");
    for (std::size_t entry = 0; entry < occurrences.size(); ++entry) {
      const Occurrence& occurrence = occurrences[entry];
      if (entry > 0) text += ';';
      text.append(std::to_string(occurrence.record)).append(",");
      text.append(std::to_string(occurrence.line)).append(",");
      text.append(std::to_string(occurrence.first)).append(",");
      text.append(std::to_string(occurrence.last)).append(",");
      // The line's kind, and whether it is carried over from the page before, in one number.
      text.append(std::to_string(static_cast<int>(occurrence.field) * 2 +
                                 (occurrence.continued ? 1 : 0)));
    }
    text += '\n';
  }
  return text;
}

std::optional<Index> read_index_file_text(std::shared_ptr<const std::string> text,
                                          std::string& error) {
  std::string_view rest = *text;
  const auto next_line = [&rest]() {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
  };
  if (next_line() != kFirstLine) {
    error = "not a guide index of this version (its first line is not \"" +
            std::string(kFirstLine) + "\")";
    return std::nullopt;
  }
  std::string_view real_words = " ";
  std::vector<Record> records;
  std::vector<std::string_view> blocks;  // each record's lines, read when it is shown
  std::vector<Index::StoredWord> words;
  for (std::size_t at = 1; !rest.empty(); ++at) {
    const std::string_view line = next_line();
    const std::size_t tab = line.find('\t');
    const std::string_view tag = line.substr(0, tab);
    const std::string_view after =
        tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    const auto refuse = [&](std::string_view why) {
      error = "line " + std::to_string(at + 1) + ": " + std::string(why);
      return std::nullopt;
    };
    if (tag == kRealWordsTag && at == 1) {
      real_words = after;
    } else if (tag == kWordTag) {
      std::optional<Index::StoredWord> word = word_of(split(line));
      if (!word) return refuse("a word needs a stem, a meaning, its kind and where it stands");
      words.push_back(*word);
    } else if (!words.empty()) {
      return refuse("the words of the guides come last");
    } else if (tag == kPlaceTag) {
      std::optional<Record> record = place_of(split(line));
      if (!record) return refuse("a place needs a letter, a page from 1, keys, a name and a guide");
      records.push_back(std::move(*record));
      blocks.emplace_back();
    } else if (field_named(tag) && tab != std::string_view::npos && !records.empty() &&
               after.find('\t') == std::string_view::npos) {
      // The block runs from the place's first line to the end of this one.
      std::string_view& block = blocks.back();
      const char* start = block.empty() ? line.data() : block.data();
      block = std::string_view(start, static_cast<std::size_t>(line.data() + line.size() - start));
    } else {
      return refuse("neither a place nor a line or a word of one");
    }
  }
  return Index(std::move(records), std::move(blocks), std::move(text), std::move(words),
               real_words);
}

std::optional<Index> read_index_file_text(std::string_view text, std::string& error) {
  return read_index_file_text(std::make_shared<const std::string>(text), error);
}

std::optional<Index> read_index_file(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  auto text = std::make_shared<std::string>();
  // Read whole at once where the size is known; a pipe or a growing file is read to its end.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) text->reserve(static_cast<std::size_t>(size));
    std::rewind(file);
  }
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::optional<Index> index = read_index_file_text(std::move(text), error);
  if (!index) error = path + ": " + error;
  return index;
}

}  // namespace dwellkit::search

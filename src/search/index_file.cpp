#include "search/index_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>

namespace dwellkit::search {

namespace {

constexpr std::string_view kFirstLine = "dwellkit guide index 4";
constexpr std::string_view kPlaceTag = "place";
constexpr std::string_view kWordTag = "word";
constexpr std::string_view kRealWordsTag = "real";
constexpr std::string_view kMeaningTag = "meaning";

// The first six pieces of a place's line between tabs, whether there are six before its last,
// and the last.
struct Pieces {
  std::array<std::string_view, 6> piece;
  bool six = false;
  std::string_view last;
};

Pieces split(std::string_view line) {
  Pieces pieces;
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < pieces.piece.size()) {
    const std::size_t end = line.find('\t', at);
    pieces.piece[count++] = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos) return pieces;
    at = end + 1;
  }
  pieces.last = line.substr(at);
  pieces.six = pieces.last.find('\t') == std::string_view::npos;
  return pieces;
}

template <typename Number>
bool read_number(std::string_view text, Number& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  return failure == std::errc() && end == text.data() + text.size();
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

// A meaning's line after its tag: the meaning, a tab and its stems split at ';'. False when the
// stems are missing.
bool read_meaning(std::string_view after_tag, Index::StoredIndex& stored) {
  const std::size_t stems = after_tag.find('\t');
  if (stems == std::string_view::npos) return false;
  auto& [meaning, list] = stored.stems_by_meaning.emplace_back();
  meaning = after_tag.substr(0, stems);
  for (std::string_view piece = after_tag.substr(stems + 1); !piece.empty();) {
    const std::size_t end = std::min(piece.find(';'), piece.size());
    list.push_back(piece.substr(0, end));
    piece.remove_prefix(std::min(end + 1, piece.size()));
  }
  return true;
}

// A place's line and the block of its lines that follows it in rest, which is taken off rest.
// False when the line is not a place's or the block's length does not fit.
bool read_place(std::string_view line, std::string_view& rest, Index::StoredIndex& stored) {
  const Pieces pieces = split(line);
  std::optional<Record> record = place_of(pieces);
  std::size_t length = 0;
  if (!record || !read_number(pieces.last, length) || length > rest.size() ||
      (length > 0 && rest[length - 1] != '\n')) {
    return false;
  }
  // Its lines are read when it is shown: a line that is not "field<TAB>text" is left out.
  stored.records.push_back(std::move(*record));
  stored.line_blocks.push_back(rest.substr(0, length));
  rest.remove_prefix(length);
  return true;
}

}  // namespace

std::string index_file_text(const Index& index) {
  std::string text(kFirstLine);
  text.append("\n").append(kRealWordsTag).append("\t").append(index.real_words()).append("\n");
  // The meanings and their stems, in order, so that the file is the same from build to build.
  std::map<std::string_view, std::vector<std::string_view>> meanings;
  for (const auto& [meaning, stems] : index.stems_by_meaning()) {
    auto& sorted = meanings[meaning];
    sorted = stems;
    std::ranges::sort(sorted);
  }
  for (const auto& [meaning, stems] : meanings) {
    text.append(kMeaningTag).append("\t").append(meaning).append("\t");
    for (std::size_t at = 0; at < stems.size(); ++at) {
      if (at > 0) text += ';';
      text.append(stems[at]);
    }
    text += '\n';
  }
  for (std::size_t at = 0; at < index.size(); ++at) {
    const Record& record = index.record(at);
    std::string lines;
    for (const Line& line : record.lines) {
      lines.append(traits_of(line.field).name).append("\t").append(line.text).append("\n");
    }
    text.append(kPlaceTag).append("\t").append(1, record.letter).append("\t");
    text.append(std::to_string(record.page)).append("\t").append(record.then_keys);
    text.append("\t").append(record.place).append("\t").append(record.guide).append("\t");
    // The length of its lines, so that a reader steps over them until it shows the place.
    text.append(std::to_string(lines.size())).append("\n").append(lines);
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
      text.append(
          std::to_string(static_cast<int>(occurrence.field) * 2 + (occurrence.continued ? 1 : 0)));
    }
    text += '\n';
  }
  return text;
}

std::optional<Index> read_index_file_text(std::shared_ptr<const std::string> text,
                                          std::string& error) {
  std::string_view rest = *text;
  std::size_t line_number = 0;
  const auto next_line = [&]() {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    ++line_number;
    return line;
  };
  if (next_line() != kFirstLine) {
    error = "not a guide index of this version (its first line is not \"" +
            std::string(kFirstLine) + "\")";
    return std::nullopt;
  }
  Index::StoredIndex stored;
  stored.real_words = " ";
  // Where the file goes wrong: a line of its head, or a place (whose lines are not counted).
  const auto refuse = [&](std::string_view why) {
    error = stored.records.empty() ? "line " + std::to_string(line_number)
                                   : "after place " + std::to_string(stored.records.size());
    error += ": " + std::string(why);
    return std::nullopt;
  };
  while (!rest.empty()) {
    if (rest.starts_with(kWordTag) && rest.substr(kWordTag.size()).starts_with("\t")) {
      // The words come last, and are read a stem at a time when a query looks for them.
      stored.word_lines = rest;
      break;
    }
    const std::string_view line = next_line();
    const std::size_t tab = line.find('\t');
    const std::string_view tag = line.substr(0, tab);
    const std::string_view after =
        tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    if (tag == kRealWordsTag && line_number == 2) {
      stored.real_words = after;
    } else if (tag == kMeaningTag && tab != std::string_view::npos) {
      if (!read_meaning(after, stored)) return refuse("a meaning needs its stems");
    } else if (tag == kPlaceTag) {
      if (!read_place(line, rest, stored)) {
        return refuse("a place needs a letter, a page from 1, keys, a name, a guide and its lines");
      }
    } else {
      return refuse("neither a place nor a line or a word of one");
    }
  }
  return Index(std::move(stored), std::move(text));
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
    std::rewind(file);
    if (size > 0) {
      text->resize(static_cast<std::size_t>(size));
      text->resize(std::fread(text->data(), 1, text->size(), file));
    }
  }
  char buffer[1 << 12];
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

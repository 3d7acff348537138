/*
 * Turns a place's record into its stored text and back, and answers what the ranking asks of a
 * line. record_data writes a head line of five tab-separated fields, then one "field<TAB>text"
 * line for each line, each ending in a newline. read_record_data reverses this: read_head checks
 * the head, field_named names each line's kind, and the first bad line fails the whole record.
 * line_stems is not written, so a record read back holds none.
 */
#include "search/record.h"

#include <charconv>

namespace dwellkit::search {

namespace {

constexpr int kMostPage = 999;

// The fields of one line of stored text, split at tabs.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t tab = line.find('\t', at);
    // With no tab left, substr to npos takes the rest, so an empty line gives one empty field and
    // two tabs side by side give an empty field between them.
    parts.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) return parts;
    at = tab + 1;
  }
}

std::optional<Field> field_named(std::string_view name) {
  for (const FieldTraits& traits : kFieldTraits) {
    if (traits.name == name) return traits.field;
  }
  return std::nullopt;
}

platform::Outcome<void> read_head(std::string_view head, Record& record) {
  const std::vector<std::string_view> parts = split_tabs(head);
  // "B\t12\t\tpage 2\tFurnace" reads as letter B, page 12, no keys, place "page 2", guide
  // "Furnace".
  if (parts.size() != 5 || parts[0].size() != 1 || parts[0][0] < 'A' || parts[0][0] > 'Z') {
    return platform::failure("a place's first line is not \"letter, page, keys, place, guide\"");
  }
  record.letter = parts[0][0];
  const std::string_view page = parts[1];
  const auto [end, failed] = std::from_chars(page.data(), page.data() + page.size(), record.page);
  // The whole field must be digits in range: "12a" stops short of its end, "0" and "1000" are out
  // of range, and "-3" parses but is below 1.
  if (failed != std::errc() || end != page.data() + page.size() || record.page < 1 ||
      record.page > kMostPage) {
    return platform::failure("a place's page is not a number from 1 to 999");
  }
  record.then_keys = parts[2];
  record.place = parts[3];
  record.guide = parts[4];
  return {};
}

}  // namespace

bool is_continued(const Line& line) {
  constexpr std::string_view kContinued = "(continued)";
  const std::string_view text = line.text;
  // From each bracket only: the ranking asks this of every line of every place it scores.
  for (std::size_t at = text.find('(');
       at != std::string_view::npos && at + kContinued.size() <= text.size();
       at = text.find('(', at + 1)) {
    bool same = true;
    for (std::size_t letter = 0; letter < kContinued.size() && same; ++letter) {
      const char typed = text[at + letter];
      // Only the line's letters are lowered, so "(Continued)" and "(CONTINUED)" both match,
      // anywhere in the line.
      same = (typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed) ==
             kContinued[letter];
    }
    if (same) return true;
  }
  return false;
}

Field weighed_field(const Line& line) {
  constexpr std::string_view kCaution = "CAUTION";
  // The test is case-sensitive and only at the very start, so "Caution: ..." stays a trouble.
  return line.field == Field::Trouble && line.text.starts_with(kCaution) ? Field::Remedy
                                                                         : line.field;
}

bool is_searched(const Line& line) {
  return line.field != Field::Caption;
}

std::string record_data(const Record& record) {
  std::string data = std::string(1, record.letter) + '\t' + std::to_string(record.page) + '\t' +
                     record.then_keys + '\t' + record.place + '\t' + record.guide + '\n';
  for (const Line& line : record.lines) {
    ((data += traits_of(line.field).name) += '\t') += line.text;
    data += '\n';
  }
  return data;
}

platform::Outcome<Record> read_record_data(std::string_view data) {
  Record record;
  bool head = true;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    // Every line, the last one too, must end in a newline, as record_data writes it.
    if (end == std::string_view::npos) return platform::failure("a place's last line is cut short");
    const std::string_view line = data.substr(0, end);
    data.remove_prefix(end + 1);
    if (head) {
      if (platform::Outcome<void> read = read_head(line, record); !read) return read.error();
      head = false;
      continue;
    }
    const std::size_t tab = line.find('\t');
    const std::optional<Field> field =
        tab == std::string_view::npos ? std::nullopt : field_named(line.substr(0, tab));
    if (!field)
      return platform::failure("a place's line does not start with the kind of text it is");
    // Everything after the first tab is the text, later tabs included.
    record.lines.push_back({*field, std::string(line.substr(tab + 1))});
  }
  // Empty data never reached a head line.
  if (head) return platform::failure("a place is empty");
  return record;
}

}  // namespace dwellkit::search

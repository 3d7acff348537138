#include "search/place_texts.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "platform/data_file.h"
#include "search/words.h"

namespace dwellkit::search {

namespace {

constexpr char kLineStemsMark = '|';

// A place's stems, one line: a line's stems follow each bar, set apart by blanks.
std::string stems_data(const std::vector<std::vector<std::string>>& line_stems) {
  std::string data;
  for (const std::vector<std::string>& stems : line_stems) {
    data += kLineStemsMark;
    for (std::size_t at = 0; at < stems.size(); ++at) (data += at > 0 ? " " : "") += stems[at];
  }
  return data += '\n';
}

// The stems of each line back from stems_data's line (without its line end), of a place of
// line_count lines; nothing for a line that is not one.
std::optional<std::vector<std::vector<std::string>>> read_stems(std::string_view data,
                                                                std::size_t line_count) {
  if (!data.starts_with(kLineStemsMark)) return std::nullopt;
  // Each vector made its size at once: growing them stem by stem cost as much as the reading.
  std::vector<std::vector<std::string>> line_stems;
  line_stems.reserve(line_count);
  while (!data.empty()) {
    data.remove_prefix(1);  // the bar
    const std::string_view line = data.substr(0, data.find(kLineStemsMark));
    data.remove_prefix(line.size());
    std::vector<std::string>& stems = line_stems.emplace_back();
    if (!line.empty()) stems.reserve(static_cast<std::size_t>(std::ranges::count(line, ' ')) + 1);
    for (std::size_t at = 0; at < line.size();) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      if (end == at) return std::nullopt;  // an empty stem: no stemmer gives one
      stems.emplace_back(line.substr(at, end - at));
      at = end + 1;
      if (at == line.size()) return std::nullopt;  // a blank ending the line
    }
  }
  return line_stems;
}

}  // namespace

std::string place_texts_data(std::span<const Record> places) {
  std::string data = std::string(kPlaceTextsFormat) + '\n' + std::to_string(places.size()) + '\n';
  StemCache cache;
  for (const Record& place : places) {
    ((data += record_data(place)) += stems_data(place_line_stems(place.lines, &cache))) += '\n';
  }
  return data;
}

platform::Outcome<PlaceTexts> PlaceTexts::read(std::string bytes) {
  PlaceTexts texts;
  texts.owned_ = std::move(bytes);
  return found(std::move(texts));
}

platform::Outcome<PlaceTexts> PlaceTexts::found(PlaceTexts texts) {
  const std::string_view all = texts.bytes();
  std::string_view rest = all;
  const std::size_t format_end = rest.find('\n');
  if (format_end == std::string_view::npos || rest.substr(0, format_end) != kPlaceTextsFormat) {
    return platform::failure("not a file of the guides' places in this program's format");
  }
  rest.remove_prefix(format_end + 1);
  // How many places follow: a file cut short between two places is not taken for a whole one.
  const std::size_t count_end = rest.find('\n');
  std::size_t count = 0;
  const char* const count_last =
      rest.data() + (count_end == std::string_view::npos ? 0 : count_end);
  const auto [count_stop, failed] = std::from_chars(rest.data(), count_last, count);
  if (count_end == std::string_view::npos || failed != std::errc() || count_stop != count_last) {
    return platform::failure("the number of places is missing");
  }
  rest.remove_prefix(count_end + 1);
  // A place's lines each end in a line end and none is empty: an empty line ends the place.
  texts.first_of_letter_.fill(std::numeric_limits<std::size_t>::max());
  while (!rest.empty()) {
    const std::size_t end = rest.find("\n\n");
    if (end == std::string_view::npos) return platform::failure("the last place is cut short");
    if (rest.front() >= 'A' && rest.front() <= 'Z') {
      std::size_t& first = texts.first_of_letter_[static_cast<std::size_t>(rest.front() - 'A')];
      first = std::min(first, texts.places_.size());
    }
    texts.places_.push_back(
        {.offset = static_cast<std::size_t>(rest.data() - all.data()), .size = end + 1});
    rest.remove_prefix(end + 2);
  }
  for (std::size_t& first : texts.first_of_letter_) first = std::min(first, texts.places_.size());
  if (texts.places_.size() != count) {
    return platform::failure("it holds " + std::to_string(texts.places_.size()) +
                             " places, not the " + std::to_string(count) + " it says");
  }
  return texts;
}

platform::Outcome<PlaceTexts> PlaceTexts::read_file(const std::string& path) {
  // Mapped, not read: its pages come from the system's cache of the file, many at each fault,
  // where a buffer of its size was cleared and then copied into, a fault at every page.
  auto mapped = std::make_unique<platform::MappedFile>(path.c_str());
  if (!mapped->is_open()) return platform::failure(path + ": " + std::strerror(errno));
  PlaceTexts file;
  file.mapped_ = std::move(mapped);
  platform::Outcome<PlaceTexts> texts = found(std::move(file));
  if (!texts) return platform::failure(path + ": " + texts.error().message);
  texts->path_ = path;
  return texts;
}

platform::Error PlaceTexts::failure_of(const std::string& why) const {
  return platform::failure(path_.empty() ? why : path_ + ": " + why);
}

std::string_view PlaceTexts::bytes_of(std::size_t index) const {
  return bytes().substr(places_[index].offset, places_[index].size);
}

platform::Outcome<Record> PlaceTexts::place_at(std::size_t index) const {
  const std::string_view place_bytes = bytes_of(index);
  // The stems are the place's last line, after its text; place_bytes ends in a line end.
  const std::size_t last_line = place_bytes.rfind('\n', place_bytes.size() - 2) + 1;
  const std::string_view stems_line =
      place_bytes.substr(last_line, place_bytes.size() - 1 - last_line);
  const bool stemmed = stems_line.starts_with(kLineStemsMark);
  platform::Outcome<Record> place =
      read_record_data(stemmed ? place_bytes.substr(0, last_line) : place_bytes);
  if (!place) return failure_of(place.error().message);
  if (place->lines.empty()) return failure_of("a place has no lines");
  std::optional<std::vector<std::vector<std::string>>> stems;
  if (stemmed) stems = read_stems(stems_line, place->lines.size());
  if (!stems || stems->size() != place->lines.size()) {
    return failure_of("a place's stems are missing or not those of its lines");
  }
  place->line_stems = std::move(*stems);
  return place;
}

platform::Outcome<Record> PlaceTexts::place(char letter, int page,
                                            std::string_view then_keys) const {
  // A place's bytes open with its letter, page and keys, each ended by a tab.
  const std::string head =
      std::string(1, letter) + '\t' + std::to_string(page) + '\t' + std::string(then_keys) + '\t';
  const std::size_t from = letter >= 'A' && letter <= 'Z'
                               ? first_of_letter_[static_cast<std::size_t>(letter - 'A')]
                               : places_.size();
  for (std::size_t index = from; index < places_.size(); ++index) {
    // The letter first: a whole head compared with each of hundreds of places, for each of the
    // thirty a search ranks, cost more than reading the thirty.
    if (bytes()[places_[index].offset] == letter && bytes_of(index).starts_with(head)) {
      return place_at(index);
    }
  }
  return failure_of("it holds no " + std::string(1, letter) + " page " + std::to_string(page) +
                    std::string(then_keys));
}

}  // namespace dwellkit::search

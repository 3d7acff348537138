#include "search/find_command.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/shown_value.h"
#include "search/index_format.h"
#include "search/place_texts.h"
#include "search/words.h"

namespace dwellkit::search {

namespace {

constexpr std::size_t kMostHits = 5;
constexpr std::size_t kMostLinesPerHit = 4;
constexpr std::size_t kMostTroublesPerHit = 2;
constexpr std::size_t kLineWidth = 78;
constexpr std::size_t kMostEchoedLetters = 40;

// Writes text after a label, wrapped at word boundaries, continuation lines under the text.
void append_wrapped(std::string& out, std::size_t indent, std::string_view label,
                    std::string_view text) {
  const std::string lead = std::string(indent, ' ') + std::string(label) + ": ";
  const std::string hanging(lead.size(), ' ');
  std::string line = lead;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    if (line.size() > hanging.size() && line.size() + 1 + word.size() > kLineWidth) {
      out += line + "\n";
      line = hanging;
    } else if (line.size() > lead.size()) {
      line.push_back(' ');
    }
    line += word;
    at = end + 1;
  }
  out += line + "\n";
}

// A cause stands under its trouble, and a remedy under its cause.
std::size_t indent_of(Field field) {
  switch (field) {
    case Field::Cause:
      return 6;
    case Field::Remedy:
      return 8;
    default:
      return 4;
  }
}

void append_line(std::string& out, const Line& line) {
  append_wrapped(out, indent_of(line.field), traits_of(line.field).name, line.text);
}

bool is_repair_part(Field field) {
  return field == Field::Trouble || field == Field::Cause || field == Field::Remedy;
}

// On a repair page: each trouble that holds a match, whole: its own line, then each of its causes
// followed by that cause's remedies. The entries above a page's first trouble continue one from
// the page before and stand as a trouble of their own.
std::vector<std::size_t> trouble_lines_shown(const Record& record, const Hit& hit) {
  std::vector<std::size_t> group_of(record.lines.size(), 0);
  std::size_t group = 0;
  for (std::size_t line = 0; line < record.lines.size(); ++line) {
    if (record.lines[line].field == Field::Trouble && line > 0) ++group;
    group_of[line] = group;
  }
  std::vector<std::size_t> groups;
  for (std::size_t line : hit.lines) {
    if (!is_repair_part(record.lines[line].field)) continue;
    if (std::ranges::find(groups, group_of[line]) == groups.end() &&
        groups.size() < kMostTroublesPerHit) {
      groups.push_back(group_of[line]);
    }
  }
  std::vector<std::size_t> shown;
  for (std::size_t line = 0; line < record.lines.size(); ++line) {
    if (is_repair_part(record.lines[line].field) &&
        std::ranges::find(groups, group_of[line]) != groups.end()) {
      shown.push_back(line);
    }
  }
  return shown;
}

// Elsewhere: a maintenance page's heading and its text, whole; on a picture or a side page, the
// lines with the most words of the query.
std::vector<std::size_t> other_lines_shown(const Record& record, const Hit& hit) {
  std::vector<std::size_t> shown;
  const bool page = record.then_keys.empty();
  if (page) {
    for (std::size_t line = 0; line < record.lines.size(); ++line) {
      if (record.lines[line].field != Field::Title) shown.push_back(line);
    }
    return shown;
  }
  for (std::size_t line : hit.lines) {
    if (shown.size() == kMostLinesPerHit) break;
    if (record.lines[line].field != Field::Title) shown.push_back(line);
  }
  std::ranges::sort(shown);
  return shown;
}

bool is_repair_page(const Record& record) {
  return std::ranges::any_of(record.lines,
                             [](const Line& line) { return is_repair_part(line.field); });
}

// The places' text the index build wrote beside the index, read once by a run that searches, and
// why a place asked of it could not be read, if one could not.
struct ShippedPlaces {
  platform::Outcome<PlaceTexts> texts = PlaceTexts::read_file(kPlaceTextsFileName);
  std::string damaged;
};

ShippedPlaces& shipped_places() {
  static ShippedPlaces places;
  return places;
}

std::optional<Record> shipped_place(char letter, int page, std::string_view then_keys) {
  ShippedPlaces& places = shipped_places();
  if (!places.texts) return std::nullopt;
  platform::Outcome<Record> place = places.texts->place(letter, page, then_keys);
  if (place) return std::move(*place);
  if (places.damaged.empty()) places.damaged = place.error().message;
  return std::nullopt;
}

}  // namespace

std::string echoed(std::string_view text) {
  std::string shown;
  std::size_t letters = 0;  // of the word being echoed
  bool cut = false;
  for (std::size_t at = 0; at < text.size();) {
    const platform::Decoded letter = platform::decode_utf8(text.substr(at));
    // A byte of no UTF-8 shows as "?"; a character that acts on the terminal reads as a blank.
    if (letter.length > 0 && (platform::acts_unseen(letter.code) || letter.code == U' ')) {
      if (!shown.empty() && shown.back() != ' ') shown.push_back(' ');
      letters = 0;
      cut = false;
    } else if (letters < kMostEchoedLetters) {
      shown.append(letter.length == 0 ? std::string_view("?") : text.substr(at, letter.length));
      ++letters;
    } else if (!cut) {
      shown.append("...");
      cut = true;
    }
    at += std::max<std::size_t>(letter.length, 1);
  }
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

std::string open_command(const Record& record, bool linear) {
  std::string command = "dwellkit --page=" + std::to_string(record.page) +
                        (linear ? " --linear " : " ") + record.letter;
  if (record.then_keys.empty()) return command;
  command += ", then type";
  for (char key : record.then_keys) (command += ' ') += key;
  return command;
}

namespace {

// The line a place is about for the line that matches: on a repair page the trouble it stands
// under, on a maintenance page its heading, on a picture or side page what offered it.
std::optional<std::size_t> head_of(const Record& record, std::size_t matching) {
  std::optional<std::size_t> head;
  for (std::size_t line = 0; line <= matching && line < record.lines.size(); ++line) {
    const Field field = record.lines[line].field;
    if (field == Field::Trouble || field == Field::Heading || field == Field::Subject) head = line;
  }
  if (head) return head;
  for (std::size_t line = 0; line < record.lines.size(); ++line) {
    const Field field = record.lines[line].field;
    if (field == Field::Trouble || field == Field::Heading || field == Field::Subject) return line;
  }
  return std::nullopt;
}

void append_brief(std::string& out, const Line& line) {
  std::string text = "   " + std::string(traits_of(line.field).name) + ": " + line.text;
  if (text.size() > kLineWidth) text = text.substr(0, kLineWidth - 3) + "...";
  out += text + "\n";
}

void describe_brief(std::string& out, const Hit& hit) {
  const Record& record = hit.record;
  std::optional<std::size_t> matching;
  for (const std::size_t line : hit.lines) {
    if (line < record.lines.size() && record.lines[line].field != Field::Title) {
      matching = line;
      break;
    }
  }
  const std::optional<std::size_t> head = head_of(record, matching.value_or(0));
  if (head) append_brief(out, record.lines[*head]);
  if (matching && matching != head) append_brief(out, record.lines[*matching]);
}

void describe_every_line(std::string& out, const Hit& hit) {
  const Record& record = hit.record;
  // An index damaged where it says which line a word is in names no line beyond these.
  Hit shown_hit = hit;
  std::erase_if(shown_hit.lines, [&](std::size_t line) { return line >= record.lines.size(); });
  const std::vector<std::size_t> shown = is_repair_page(record)
                                             ? trouble_lines_shown(record, shown_hit)
                                             : other_lines_shown(record, shown_hit);
  for (std::size_t line : shown) append_line(out, record.lines[line]);
}

void write_error(std::FILE* err, const std::string& error) {
  std::fprintf(err,
               "dwellkit: the guides' index cannot be read: %s\n"
               "Reinstall dwellkit, or rebuild it (make), to have the index again.\n",
               echoed(error).c_str());
}

}  // namespace

std::string describe_hits(const std::vector<Hit>& hits, const FindOptions& options) {
  std::string out;
  for (std::size_t at = 0; at < hits.size(); ++at) {
    const Record& record = hits[at].record;
    if (!out.empty()) out += "\n";
    out += std::to_string(at + 1) + ". " + std::string(1, record.letter) + "  " + record.guide +
           ", " + record.place + "\n";
    if (options.every_line) {
      describe_every_line(out, hits[at]);
    } else {
      describe_brief(out, hits[at]);
    }
    out += (options.every_line ? "    open: " : "   open: ") +
           open_command(record, options.linear) + "\n";
  }
  return out;
}

int run_find(std::string_view words, const FindOptions& options, std::FILE* out, std::FILE* err) {
  if (words.find_first_not_of(" \t\n") == std::string_view::npos) {
    std::fputs(
        "dwellkit: --find needs words that describe the trouble, for example\n"
        "  dwellkit --find \"breaker keeps tripping\"\n",
        err);
    return kUsageError;
  }
  const bool from_shipped_places = options.place_shown == nullptr;
  const platform::Outcome<GuideIndex> index =
      GuideIndex::open(kIndexFileName, from_shipped_places ? &shipped_place : options.place_shown);
  if (!index) {
    write_error(err, index.error().message);
    return kUsageError;
  }
  if (from_shipped_places && !shipped_places().texts) {
    write_error(err, shipped_places().texts.error().message);
    return kUsageError;
  }
  if (query_word_count(words) > kMostQueryWords) {
    std::fprintf(err, "dwellkit: only the first %zu words of the query are read.\n",
                 kMostQueryWords);
  }
  const Found found = index->find(words, kMostHits);
  // A place missing from the places' file or damaged there: that file is named, not the index.
  if (from_shipped_places && !shipped_places().damaged.empty()) {
    write_error(err, shipped_places().damaged);
    return kUsageError;
  }
  if (!found.error.empty()) {
    write_error(err, found.error);
    return kUsageError;
  }
  std::string missing;
  for (const std::string& word : found.unknown_words) {
    missing += missing.empty() ? "\"" : ", \"";
    (missing += echoed(word)) += '"';
  }
  if (found.hits.empty()) {
    std::fprintf(err, "dwellkit: nothing in the guides matches \"%s\".\n", echoed(words).c_str());
    if (!missing.empty()) std::fprintf(err, "No guide mentions %s.\n", missing.c_str());
    std::fputs(
        "Try fewer words, or the words the guides use: \"no heat\", \"no power\",\n"
        "\"breaker trips\", \"faucet drips\", \"thermostat\", \"filter\".\n",
        err);
    return kNothingFound;
  }
  std::string text;
  if (!found.read_as.empty()) text += "showing results for \"" + echoed(found.read_as) + "\"\n";
  text += std::to_string(found.hits.size()) + (found.hits.size() == 1 ? " place" : " places") +
          " in the guides:\n\n";
  text += describe_hits(found.hits, options);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (!written || std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(err, "dwellkit: cannot write the places found: %s\n", std::strerror(errno));
    return kWriteFailed;
  }
  // The places found hold some of the words only: say which words no guide has, so the user can
  // try others.
  if (!missing.empty()) std::fprintf(err, "dwellkit: no guide mentions %s\n", missing.c_str());
  return kFound;
}

}  // namespace dwellkit::search

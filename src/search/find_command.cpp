#include "search/find_command.h"

#include <algorithm>

#include "search/guide_index.h"

namespace dwellkit::search {

namespace {

constexpr std::size_t kMostHits = 5;
constexpr std::size_t kMostLinesPerHit = 4;
constexpr std::size_t kLineWidth = 78;

// Writes text after a label, wrapped at word boundaries, continuation lines under the text.
void append_wrapped(std::string& out, std::string_view label, std::string_view text) {
  const std::string indent = "    ";
  std::string lead = indent + std::string(label) + ": ";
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

}  // namespace

std::string open_command(const Record& record) {
  std::string command = "dwellkit --page=" + std::to_string(record.page) + " " + record.letter;
  if (record.then_keys.empty()) return command;
  command += ", then type";
  for (char key : record.then_keys) (command += ' ') += key;
  return command;
}

std::string describe_hits(const Index& index, const std::vector<Hit>& hits) {
  std::string out;
  for (const Hit& hit : hits) {
    const Record& record = index.record(hit.record);
    if (!out.empty()) out += "\n";
    out += std::string(1, record.letter) + "  " + record.guide + ", " + record.place + "\n";
    // The lines with the most words of the query, shown in reading order. The guide's name
    // already says what its title says.
    std::vector<std::size_t> shown;
    for (std::size_t line : hit.lines) {
      if (shown.size() == kMostLinesPerHit) break;
      if (record.lines[line].field != Field::Title) shown.push_back(line);
    }
    std::ranges::sort(shown);
    for (std::size_t line : shown) {
      append_wrapped(out, traits_of(record.lines[line].field).name, record.lines[line].text);
    }
    out += "    open: " + open_command(record) + "\n";
  }
  return out;
}

int run_find(std::string_view words, std::FILE* out, std::FILE* err) {
  if (words.find_first_not_of(" \t\n") == std::string_view::npos) {
    std::fputs(
        "dwellkit: --find needs words that describe the trouble, for example\n"
        "  dwellkit --find \"breaker keeps tripping\"\n",
        err);
    return kUsageError;
  }
  const Index index(guide_records());
  const std::vector<Hit> hits = index.find(words, kMostHits);
  if (hits.empty()) {
    std::fprintf(err,
                 "dwellkit: nothing in the guides matches \"%.*s\".\n"
                 "Try fewer words, or the words the guides use: \"no heat\", \"no power\",\n"
                 "\"breaker trips\", \"faucet drips\", \"thermostat\", \"filter\".\n",
                 static_cast<int>(words.size()), words.data());
    return kNothingFound;
  }
  std::fputs(describe_hits(index, hits).c_str(), out);
  // The places found hold some of the words only: say which words no guide has, so the user can
  // try others.
  std::string missing;
  for (const std::string& word : index.unheld_words(words)) {
    missing += missing.empty() ? "\"" : ", \"";
    (missing += word) += '"';
  }
  if (!missing.empty()) std::fprintf(err, "dwellkit: no guide mentions %s\n", missing.c_str());
  return kFound;
}

}  // namespace dwellkit::search

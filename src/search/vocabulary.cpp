#include "search/vocabulary.h"

namespace dwellkit::search {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

platform::Error at_line(int line_number, const std::string& why) {
  return platform::failure("line " + std::to_string(line_number) + ": " + why);
}

// The letters of the guides before the colon of a line under "[homes]"; rest keeps what follows.
std::string home_letters(std::string_view& rest) {
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return {};
  std::string letters;
  for (const char letter : rest.substr(0, colon)) {
    if (letter >= 'A' && letter <= 'Z') letters += letter;
  }
  rest.remove_prefix(colon + 1);
  return letters;
}

// The phrases of a line, separated by commas; empty when one of them is.
std::vector<std::string> phrases_of(std::string_view rest) {
  std::vector<std::string> phrases;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view phrase = trimmed(rest.substr(0, comma));
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    if (phrase.empty()) return {};
    phrases.emplace_back(phrase);
  }
  return phrases;
}

}  // namespace

platform::Outcome<std::vector<SynonymGroup>> read_vocabulary(std::string_view text) {
  std::vector<SynonymGroup> groups;
  bool troubles = false;
  bool homes = false;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line != "[things]" && line != "[troubles]" && line != "[homes]") {
        return at_line(line_number, "a section other than [things], [troubles] or [homes]");
      }
      troubles = line == "[troubles]";
      homes = line == "[homes]";
      continue;
    }
    SynonymGroup group{{}, troubles, {}};
    std::string_view rest = line;
    if (homes) {
      group.homes = home_letters(rest);
      if (group.homes.empty()) {
        return at_line(line_number, "a home line needs its guides' letters and a colon");
      }
    }
    group.phrases = phrases_of(rest);
    if (group.phrases.empty()) return at_line(line_number, "an empty phrase");
    if (group.phrases.size() < (homes ? 1U : 2U)) {
      return at_line(line_number, "a group needs two phrases or more");
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace dwellkit::search

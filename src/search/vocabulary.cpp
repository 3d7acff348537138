#include "search/vocabulary.h"

namespace dwellkit::search {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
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
        return platform::failure("line " + std::to_string(line_number) +
                                 ": a section other than [things], [troubles] or [homes]");
      }
      troubles = line == "[troubles]";
      homes = line == "[homes]";
      continue;
    }
    SynonymGroup group{{}, troubles, {}};
    std::string_view rest = line;
    if (homes) {
      const std::size_t colon = rest.find(':');
      for (const char letter : rest.substr(0, colon)) {
        if (letter >= 'A' && letter <= 'Z') group.homes += letter;
      }
      if (colon == std::string_view::npos || group.homes.empty()) {
        return platform::failure("line " + std::to_string(line_number) +
                                 ": a home line needs its guides' letters and a colon");
      }
      rest.remove_prefix(colon + 1);
    }
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view phrase = trimmed(rest.substr(0, comma));
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
      if (phrase.empty()) {
        return platform::failure("line " + std::to_string(line_number) + ": an empty phrase");
      }
      group.phrases.emplace_back(phrase);
    }
    if (group.phrases.size() < (homes ? 1U : 2U)) {
      return platform::failure("line " + std::to_string(line_number) +
                               ": a group needs two phrases or more");
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace dwellkit::search

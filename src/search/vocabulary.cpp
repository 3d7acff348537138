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
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line != "[things]" && line != "[troubles]") {
        return platform::failure("line " + std::to_string(line_number) +
                                 ": a section other than [things] or [troubles]");
      }
      troubles = line == "[troubles]";
      continue;
    }
    SynonymGroup group{{}, troubles};
    for (std::string_view rest = line; !rest.empty();) {
      const std::size_t comma = rest.find(',');
      const std::string_view phrase = trimmed(rest.substr(0, comma));
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
      if (phrase.empty()) {
        return platform::failure("line " + std::to_string(line_number) + ": an empty phrase");
      }
      group.phrases.emplace_back(phrase);
    }
    if (group.phrases.size() < 2) {
      return platform::failure("line " + std::to_string(line_number) +
                               ": a group needs two phrases or more");
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace dwellkit::search

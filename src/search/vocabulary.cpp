/*
 * Reads the vocabulary text line by line into synonym groups. A bracketed line sets the kind and
 * the home mode for the lines after it, and each other line becomes one group of comma-separated
 * phrases. Lines before any section are read as things, and the first faulty line ends the reading
 * with an error naming its number.
 */
#include "search/vocabulary.h"

#include <algorithm>
#include <array>

namespace dwellkit::search {

namespace {

// Blanks, tabs and carriage returns are cut from both ends, so CR LF line ends read the same; an
// all-blank line gives an empty view.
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
  // With no colon, rest stays as it was, and the caller reports the empty result as a missing
  // colon.
  if (colon == std::string_view::npos) return {};
  std::string letters;
  for (const char letter : rest.substr(0, colon)) {
    // Only capitals are kept, so blanks between the letters drop out: "I J: washing machine" gives
    // "IJ".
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
    // One empty phrase, as between two commas, empties the whole result, and so does a line with
    // nothing after its colon; the caller reports both as an empty phrase.
    if (phrase.empty()) return {};
    phrases.emplace_back(phrase);
  }
  return phrases;
}

// The sections of the file, each with what its groups name.
struct Section {
  std::string_view name;
  GroupKind kind;
  bool homes;  // lines name the guides of their phrases, which are no group
};
constexpr auto kSections = std::to_array<Section>({
    {.name = "[things]", .kind = GroupKind::Thing, .homes = false},
    {.name = "[troubles]", .kind = GroupKind::Trouble, .homes = false},
    {.name = "[context]", .kind = GroupKind::Context, .homes = false},
    {.name = "[homes]", .kind = GroupKind::Thing, .homes = true},
});

}  // namespace

platform::Outcome<std::vector<SynonymGroup>> read_vocabulary(std::string_view text) {
  std::vector<SynonymGroup> groups;
  GroupKind kind = GroupKind::Thing;
  bool homes = false;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines still count in line_number, so an error names the line as an editor
    // numbers it.
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto* const section = std::ranges::find(kSections, line, &Section::name);
      if (section == kSections.end()) {
        return at_line(line_number,
                       "a section other than [things], [troubles], [context] or [homes]");
      }
      kind = section->kind;
      homes = section->homes;
      continue;
    }
    SynonymGroup group{{}, kind, {}};
    std::string_view rest = line;
    if (homes) {
      group.homes = home_letters(rest);
      if (group.homes.empty()) {
        return at_line(line_number, "a home line needs its guides' letters and a colon");
      }
    }
    group.phrases = phrases_of(rest);
    if (group.phrases.empty()) return at_line(line_number, "an empty phrase");
    // A home line needs only one phrase because its phrases form no group; elsewhere a lone
    // phrase, such as "drain" under [things], is refused.
    if (group.phrases.size() < (homes ? 1U : 2U)) {
      return at_line(line_number, "a group needs two phrases or more");
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace dwellkit::search

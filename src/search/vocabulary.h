// The householder's vocabulary file (src/search/householder_words.txt): groups of phrases that
// mean the same, which the index holds as synonyms of each other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace dwellkit::search {

// What the phrases of a group name, by the section the line stands under: a thing of the house
// ("[things]"); what householders say for a trouble ("[troubles]"), so that a query holding one
// asks for a repair guide rather than upkeep; or where, when or around whom a trouble shows, or
// what is done about it ("[context]": a room, the season, a pet, cleaning), which names no thing.
enum class GroupKind : std::uint8_t { Thing, Trouble, Context };

// One line of the file: its phrases, the guides' own word first. A line under "[homes]" ("I J:
// washing machine") gives instead the letters of the guides its phrases belong to, which are no
// group.
struct SynonymGroup {
  std::vector<std::string> phrases;
  GroupKind kind = GroupKind::Thing;
  std::string homes;  // guide letters, for a line under "[homes]"
  bool operator==(const SynonymGroup&) const = default;
};

// The groups of the file's text; the error says why (with the line number) for a line that names
// no phrase or a group of one, a home line without its guides' letters, or a section other than
// "[things]", "[troubles]", "[context]" and "[homes]".
platform::Outcome<std::vector<SynonymGroup>> read_vocabulary(std::string_view text);

}  // namespace dwellkit::search

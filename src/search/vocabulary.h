// The householder's vocabulary file (src/search/householder_words.txt): groups of phrases that
// mean the same, which the index holds as synonyms of each other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace dwellkit::search {

// One line of the file: its phrases, the guides' own word first; trouble when the line stands
// under "[troubles]", where the file names what householders say for a trouble, so that a query
// holding one asks for a repair guide rather than upkeep. A line under "[homes]" ("I J: washing
// machine") gives instead the letters of the guides its phrases belong to, which are no group.
struct SynonymGroup {
  std::vector<std::string> phrases;
  bool trouble = false;
  std::string homes;  // guide letters, for a line under "[homes]"
  bool operator==(const SynonymGroup&) const = default;
};

// The groups of the file's text; the error says why (with the line number) for a line that names
// no phrase or a group of one, a home line without its guides' letters, or a section other than
// "[things]", "[troubles]" and "[homes]".
platform::Outcome<std::vector<SynonymGroup>> read_vocabulary(std::string_view text);

}  // namespace dwellkit::search

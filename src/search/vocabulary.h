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
// holding one asks for a repair guide rather than upkeep.
struct SynonymGroup {
  std::vector<std::string> phrases;
  bool trouble = false;
  bool operator==(const SynonymGroup&) const = default;
};

// The groups of the file's text; the error says why (with the line number) for a line that names
// no phrase or a group of one, or a section other than "[things]" and "[troubles]".
platform::Outcome<std::vector<SynonymGroup>> read_vocabulary(std::string_view text);

}  // namespace dwellkit::search

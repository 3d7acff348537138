// The householder's vocabulary file (src/search/householder_words.txt): groups of phrases that
// mean the same, which the index holds as synonyms of each other.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::search {

// One line of the file: its phrases, the guides' own word first.
using SynonymGroup = std::vector<std::string>;

// The groups of the file's text; nothing, and why (with the line number), for a line that names
// no phrase or a group of one.
std::optional<std::vector<SynonymGroup>> read_vocabulary(std::string_view text, std::string& error);

}  // namespace dwellkit::search

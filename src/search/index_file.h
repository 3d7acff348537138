// The search's index as a data file of the program directory, written when the program is built
// from the program's own screens, so that --find reads it instead of replaying every guide.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/search.h"

namespace dwellkit::search {

// The file's name in the program directory.
inline constexpr const char* kIndexFileName = "guides.idx";

// The index as the file holds it: a first line naming the format; a line "real<TAB>words" of the
// words spelled right that no guide has; a line "meaning<TAB>meaning<TAB>stem;stem..." for each
// synonym group the guides use; then for each place a line
// "place<TAB>letter<TAB>page<TAB>keys<TAB>where<TAB>guide<TAB>bytes" followed by bytes of
// "field<TAB>text" lines, its lines; last, each word of the guides, in stem order, as
// "word<TAB>stem<TAB>meaning<TAB>function<TAB>count<TAB>record,line,first,last,kind;...". --find
// reads no guide text itself, and of the places and words only those its query needs. Texts hold
// no tab or line end (they are tidied to printable ASCII).
std::string index_file_text(const Index& index);

// The index back from the file's text, which it keeps; nothing, and why, for a text that is not
// such a file.
std::optional<Index> read_index_file_text(std::shared_ptr<const std::string> text,
                                          std::string& error);
std::optional<Index> read_index_file_text(std::string_view text, std::string& error);

// The index file at path.
std::optional<Index> read_index_file(const std::string& path, std::string& error);

}  // namespace dwellkit::search

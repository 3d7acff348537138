// `dwellkit --find WORDS`: the best places of the guides for a symptom, written as plain text.
// It never touches the terminal, so it works in a pipe.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "search/find_options.h"
#include "search/ranking.h"

namespace dwellkit::search {

// The exit statuses, as grep has them.
inline constexpr int kFound = 0;
inline constexpr int kNothingFound = 1;
inline constexpr int kUsageError = 2;
// The places found could not be written (a full disk, a closed pipe).
inline constexpr int kWriteFailed = 2;

// Text of the user's as it is safe to write back to a terminal: control characters are blanks,
// bytes that are not UTF-8 are "?", and each word is cut at 40 characters.
std::string echoed(std::string_view text);

// The command that opens a place: its guide at its page, and the keys to type there.
std::string open_command(const Record& record, bool linear = false);

// The hits as the user reads them, numbered: place, the trouble or heading and the line that
// matches (every line of the troubles that match, with every_line), and how to open it.
std::string describe_hits(const std::vector<Hit>& hits, const FindOptions& options);

// Searches the index file of the program directory (the working directory) for the words; writes
// the hits to out, a hint or an error to err.
int run_find(std::string_view words, const FindOptions& options, std::FILE* out, std::FILE* err);

}  // namespace dwellkit::search

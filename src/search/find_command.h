// `dwellkit --find WORDS`: the best places of the guides for a symptom, written as plain text.
// It never touches the terminal, so it works in a pipe.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "search/search.h"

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
std::string open_command(const Record& record);

// The hits as the user reads them: place, matching lines, and how to open it.
std::string describe_hits(const Index& index, const std::vector<Hit>& hits);

// Searches the index file of the program directory (the working directory) for the words; writes
// the hits to out, a hint or an error to err.
int run_find(std::string_view words, std::FILE* out, std::FILE* err);

}  // namespace dwellkit::search

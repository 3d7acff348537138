// What the print stand-in reads and says: the DOS command it is given, and its short messages,
// which the program shows on a 40-column screen below the printer note.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::printing {

// The program shows these lines on a 40-column screen below a printer note that may stand as low
// as row 23: every message keeps to two lines of at most this many characters, so none scrolls.
inline constexpr std::size_t kLineWidth = 39;

// The command after "/c", from its words as the program passes them (one string, or split).
// Empty when the arguments do not begin with "/c" (in either case).
std::optional<std::string> command_of(const std::vector<std::string_view>& arguments);

// The file of a "copy FILE prn" command, read as DOS reads it (any case, PRN with or without its
// colon, blanks and tabs between words); none for any other command.
std::optional<std::string> copied_file(std::string_view command);

// A name of this directory only: no separators of either system, no drive, no way up.
bool plain_file_name(std::string_view name);

// Text that came from elsewhere (file names, CUPS messages) as plain ASCII: the program's screen
// takes bytes as code-page-437 characters and control codes as commands. Cut to width, with "..."
// where it was cut.
std::string printable(std::string_view text, std::size_t width = kLineWidth);

// A line that begins with prefix and ends with the outside text, cut so that the line fits.
std::string line_with(std::string_view prefix, std::string_view outside,
                      std::string_view suffix = "");

bool same_letters(std::string_view word, std::string_view expected);

}  // namespace dwellkit::printing

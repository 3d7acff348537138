#include "printing/command_text.h"

#include <strings.h>

namespace dwellkit::printing {
namespace {

// Splits on runs of blanks and tabs, so leading, trailing or repeated ones give no empty words: "
// copy  a  prn " yields three words.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

bool names_printer(std::string_view word) {
  return same_letters(word, "prn") || same_letters(word, "prn:");
}

}  // namespace

// Lengths are checked first, so "prn" never matches "prn:" and strncasecmp reads no further than
// either string.
bool same_letters(std::string_view word, std::string_view expected) {
  return word.size() == expected.size() &&
         strncasecmp(word.data(), expected.data(), word.size()) == 0;
}

std::optional<std::string> command_of(const std::vector<std::string_view>& arguments) {
  // DOS passes "/c" and the command; the command may also come split into words.
  if (arguments.empty() || !same_letters(arguments.front(), "/c")) return std::nullopt;
  std::string command;
  // Words are joined with single blanks, so {"/c","copy","a","prn"} and {"/c","copy a prn"} give
  // the same text; "/c" alone gives an empty command.
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    if (at > 1) command.push_back(' ');
    command += arguments[at];
  }
  return command;
}

std::optional<std::string> copied_file(std::string_view command) {
  const std::vector<std::string> words = words_of(command);
  if (words.size() == 3 && same_letters(words[0], "copy") && names_printer(words[2])) {
    return words[1];
  }
  return std::nullopt;
}

// Rejects any "..", even inside a name such as "a..b".
bool plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string printable(std::string_view text, std::size_t width) {
  std::string shown;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    shown.push_back(code >= 0x20 && code < 0x7F ? character : '?');
  }
  // Keeps width minus 3 characters and adds the dots: a 50-character name at width 39 becomes 36
  // characters plus "...".
  if (shown.size() > width) shown = shown.substr(0, width - 3) + "...";
  return shown;
}

std::string line_with(std::string_view prefix, std::string_view outside, std::string_view suffix) {
  // The outside text gets what the line leaves after prefix and suffix; after "Saved as " (9) with
  // no suffix it may take 30 characters.
  return std::string(prefix) + printable(outside, kLineWidth - prefix.size() - suffix.size()) +
         std::string(suffix) + "\n";
}

}  // namespace dwellkit::printing

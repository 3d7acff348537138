// A guide's letter lives in the topic table, the man page's TOPICS and the shell completion: a
// guide added to the table only (or a letter left behind in the others) is caught here; the
// compiler checks the places inside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "program/topics.h"
#include "support/files.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// Every letter the main menu takes: each guide's, and Q for the quit confirmation.
std::set<char> menu_letters() {
  std::set<char> letters{'Q'};
  for (const program::Topic& topic : program::kTopics) letters.insert(topic.letter);
  return letters;
}

// The capitals of the entries (".B A, C, E, G") of the man page's TOPICS section.
std::set<char> man_page_letters(const std::string& page) {
  const std::size_t start = page.find("\n.SH TOPICS\n");
  if (start == std::string::npos) return {};
  const std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
  const std::regex entry(R"(\n\.TP\n\.B ([A-Z](?:, [A-Z])*)\n)");
  std::set<char> letters;
  for (std::sregex_iterator at(section.begin(), section.end(), entry), stop; at != stop; ++at) {
    for (char letter : (*at)[1].str()) {
      if (letter >= 'A' && letter <= 'Z') letters.insert(letter);
    }
  }
  return letters;
}

// The letters bash offers after dwellkit's options.
std::set<char> completion_letters(const std::string& script) {
  const std::regex list(
      R"(# The topic letters of the main menu\.\n\s*COMPREPLY=\(\$\(compgen -W '([A-Z ]+)')");
  std::smatch found;
  std::set<char> letters;
  if (!std::regex_search(script, found, list)) return letters;
  for (char letter : found[1].str()) {
    if (letter != ' ') letters.insert(letter);
  }
  return letters;
}

TEST(GuidePlaces, TheManPageAndTheCompletionOfferEveryLetterOfTheMenuAndNoOther) {
  const std::set<char> menu = menu_letters();
  EXPECT_EQ(man_page_letters(read_file(fs::path(DWELLKIT_SOURCE_DIR) / "man/dwellkit.1")), menu);
  EXPECT_EQ(completion_letters(
                read_file(fs::path(DWELLKIT_SOURCE_DIR) / "packaging/dwellkit.bash-completion")),
            menu);
}

}  // namespace
}  // namespace dwellkit::testing

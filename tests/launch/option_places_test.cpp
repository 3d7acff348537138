// An option lives in the option table, the man page and the shell completion: one added, renamed
// or dropped in one of them only is caught here.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "launch/options.h"
#include "support/files.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> table_names() {
  std::set<std::string> names;
  for (std::string_view name : long_option_names()) names.emplace(name);
  return names;
}

// The long options the man page's OPTIONS section sets in bold at the start of a line: an entry's
// own (".BI \-\-page= N", ".BR \-v \", \" \-\-all") and one that qualifies it
// (".BI \-\-on= YYYY\-MM\-DD"), "\-\-dump\-overwrite" read as "dump-overwrite".
std::set<std::string> man_page_names(const std::string& page) {
  const std::size_t start = page.find("\n.SH OPTIONS\n");
  if (start == std::string::npos) return {};
  const std::string section = page.substr(start, page.find("\n.SH ", start + 1) - start);
  const std::regex option(R"(\n\.B[IR]? (?:\\-[a-zA-Z] ", " )?\\-\\-((?:[a-z0-9]|\\-)+))");
  std::set<std::string> names;
  for (std::sregex_iterator at(section.begin(), section.end(), option), stop; at != stop; ++at) {
    names.insert(std::regex_replace((*at)[1].str(), std::regex(R"(\\-)"), "-"));
  }
  return names;
}

// The words bash offers for a dash typed after dwellkit, "--page=" read as "page".
std::set<std::string> completion_names(const std::string& script) {
  std::set<std::string> names;
  const std::size_t start = script.find("compgen -W '--");
  if (start == std::string::npos) return names;
  const std::size_t words = start + std::string("compgen -W '").size();
  const std::string list = script.substr(words, script.find('\'', words) - words);
  const std::regex option(R"(--([a-z0-9-]+)=?)");
  for (std::sregex_iterator at(list.begin(), list.end(), option), stop; at != stop; ++at) {
    names.insert((*at)[1]);
  }
  return names;
}

TEST(OptionPlaces, TheManPageAndTheCompletionNameEveryOptionOfTheTableAndNoOther) {
  const std::set<std::string> table = table_names();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(man_page_names(read_file(fs::path(DWELLKIT_SOURCE_DIR) / "man/dwellkit.1")), table);
  EXPECT_EQ(completion_names(
                read_file(fs::path(DWELLKIT_SOURCE_DIR) / "packaging/dwellkit.bash-completion")),
            table);
}

}  // namespace
}  // namespace dwellkit::testing

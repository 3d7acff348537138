#include "pdf/paper.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace dwellkit::pdf {

namespace {

// The territories whose locales glibc gives Letter paper (their LC_PAPER copies en_US), for a
// locale that is named but not installed: a user in Toronto with only C.UTF-8 generated still
// prints on Letter.
constexpr auto kLetterTerritories = std::to_array<std::string_view>({
    "US",
    "CA",
    "MX",
    "PR",
    "GT",
    "SV",
    "NI",
    "CR",
    "PA",
    "CO",
    "VE",
    "BO",
    "CL",
    "PH",
});

constexpr int kLetterWidth_mm = 216;
constexpr int kA4Width_mm = 210;

// The locale that decides the paper: LC_ALL over LC_PAPER over LANG, as setlocale reads them.
std::string paper_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::optional<Paper> paper_named(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word.front() == '#') continue;
    for (char& letter : word) {
      if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    if (word == "a4") return Paper::A4;
    if (word == "letter") return Paper::Letter;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Paper> paper_of_locale_name(std::string_view name) {
  // language[_TERRITORY][.codeset][@modifier]; C and POSIX name no country.
  name = name.substr(0, name.find_first_of(".@"));
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string_view territory = name.substr(underscore + 1);
  if (territory.empty()) return std::nullopt;
  const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(), territory) !=
                      kLetterTerritories.end();
  return letter ? Paper::Letter : Paper::A4;
}

Paper choose_paper(const char* papersize_variable, std::optional<std::string_view> papersize_file,
                   int locale_width_mm) {
  if (papersize_variable != nullptr && *papersize_variable != '\0') {
    if (const auto paper = paper_named(papersize_variable)) return *paper;
  }
  if (locale_width_mm == kLetterWidth_mm) return Paper::Letter;
  if (locale_width_mm == kA4Width_mm) return Paper::A4;
  if (papersize_file) {
    if (const auto paper = paper_named(*papersize_file)) return *paper;
  }
  return Paper::A4;
}

Paper system_paper() {
  std::optional<std::string> file;
  if (std::ifstream in("/etc/papersize"); in) {
    std::ostringstream text;
    text << in.rdbuf();
    file = text.str();
  }
  int width_mm = 0;
  const std::string name = paper_locale_name();
  if (const std::optional<Paper> named = paper_of_locale_name(name)) {
    width_mm = *named == Paper::Letter ? kLetterWidth_mm : kA4Width_mm;
    // The installed locale's own LC_PAPER, without touching the program's locale, where it has
    // one; glibc answers _NL_PAPER_WIDTH with the number itself in the pointer's place.
    if (locale_t locale = newlocale(LC_PAPER_MASK, name.c_str(), nullptr); locale != nullptr) {
      const auto installed_mm =
          static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
      if (installed_mm > 0) width_mm = installed_mm;
      freelocale(locale);
    }
  }
  return choose_paper(std::getenv("PAPERSIZE"), file, width_mm);
}

}  // namespace dwellkit::pdf

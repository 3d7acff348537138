#include "pdf/paper.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace dwellkit::pdf {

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

Paper choose_paper(const char* papersize_variable, std::optional<std::string_view> papersize_file,
                   int locale_width_mm) {
  if (papersize_variable != nullptr && *papersize_variable != '\0') {
    if (const auto paper = paper_named(papersize_variable)) return *paper;
  }
  if (papersize_file) {
    if (const auto paper = paper_named(*papersize_file)) return *paper;
  }
  return locale_width_mm == 216 ? Paper::Letter : Paper::A4;
}

Paper system_paper() {
  std::optional<std::string> file;
  if (std::ifstream in("/etc/papersize"); in) {
    std::ostringstream text;
    text << in.rdbuf();
    file = text.str();
  }
  int width_mm = 0;
  // The locale's paper without touching the program's own locale.
  if (locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr); locale != nullptr) {
    // glibc answers _NL_PAPER_WIDTH with the number itself in the pointer's place.
    width_mm =
        static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    freelocale(locale);
  }
  return choose_paper(std::getenv("PAPERSIZE"), file, width_mm);
}

}  // namespace dwellkit::pdf

// The user's paper size, as the printing tools of the system would choose it.
#pragma once

#include <optional>
#include <string_view>

#include "pdf/document.h"

namespace dwellkit::pdf {

// The paper named by a papersize value ("a4", "letter", "Letter"; the first word of a line that
// is no comment), none for a name it does not know.
std::optional<Paper> paper_named(std::string_view text);

// The paper a locale name ("en_CA.UTF-8", "de_DE") gives by its country: Letter in the Americas'
// Letter countries, A4 elsewhere; none for a name without a country (C, POSIX, C.UTF-8).
std::optional<Paper> paper_of_locale_name(std::string_view name);

// The paper, the user's own choices before the system's: the PAPERSIZE variable, the user's locale
// (its LC_PAPER width: 216 mm is Letter, 210 mm A4), the system-wide file /etc/papersize, else A4.
// papersize_file is the file's contents (none when it is absent); locale_width_mm 0 when the
// locale names no country.
Paper choose_paper(const char* papersize_variable, std::optional<std::string_view> papersize_file,
                   int locale_width_mm);

// choose_paper with this system's environment, /etc/papersize and locale.
Paper system_paper();

}  // namespace dwellkit::pdf

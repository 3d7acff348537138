// The user's paper size, as the printing tools of the system would choose it.
#pragma once

#include <optional>
#include <string_view>

#include "pdf/document.h"

namespace dwellkit::pdf {

// The paper named by a papersize value ("a4", "letter", "Letter"; the first word of a line that
// is no comment), none for a name it does not know.
std::optional<Paper> paper_named(std::string_view text);

// The paper, in the order libpaper looks: the PAPERSIZE variable, the file /etc/papersize, the
// locale's LC_PAPER width (216 mm is Letter), else A4. papersize_file is the file's contents
// (none when it is absent); locale_width_mm 0 when the locale does not say.
Paper choose_paper(const char* papersize_variable, std::optional<std::string_view> papersize_file,
                   int locale_width_mm);

// choose_paper with this system's environment, /etc/papersize and locale.
Paper system_paper();

}  // namespace dwellkit::pdf

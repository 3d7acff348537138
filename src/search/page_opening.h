// `dwellkit --page=N LETTER`: the guide of LETTER opened at page N. Page 1 is drawn in full and
// the pages up to N follow as the C key shows them, so the screen is what paging there leaves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit::search {

struct PageOpening {
  // Keys queued before the program starts: C for each page after the first (the main program:
  // one key for the insert-disk prompt of a companion topic).
  std::vector<std::uint8_t> typed_ahead;
  // The page the companion is to open its guide at, when the letter is the companion's.
  std::optional<int> companion_page;
  // Why the guide cannot be opened there; empty when it can.
  std::string error;
};

// What asked for the page, as the errors name it: the option, or the variable a hand-over left.
inline constexpr std::string_view kPageOption = "--page";

// How the main program opens the guide of letter (either case) at page (from 1).
PageOpening open_at_page(char letter, int page, std::string_view asked_by = kPageOption);

// How the companion opens the guide of letter at page.
PageOpening open_companion_at_page(char letter, int page, std::string_view asked_by = kPageOption);

}  // namespace dwellkit::search

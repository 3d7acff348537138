// `dwellkit --page=N LETTER`: the guide of LETTER opened at page N. Page 1 is drawn in full and
// the pages up to N follow as the C key shows them, so the screen is what paging there leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dwellkit::search {

struct PageOpening {
  // Keys queued before the program starts: C for each page after the first.
  std::vector<std::uint8_t> typed_ahead;
  // Why the guide cannot be opened there; empty when it can.
  std::string error;
};

// How to open the guide of letter (either case) at page (from 1) in this program.
PageOpening open_at_page(char letter, int page);

}  // namespace dwellkit::search

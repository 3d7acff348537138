// A guide page's lines as the search reads them, made from the program's own text of the page: the
// index build reads pages through it, and --find fills in the pages the index keeps no text of.
#pragma once

#include <vector>

#include "search/record.h"

namespace dwellkit::search {

// The title, then each entry in reading order (a trouble, each of its causes followed by that
// cause's remedies), each with its own number. None when the guide of letter has no such page
// (page from 1).
std::vector<Line> page_lines(char letter, int page);

}  // namespace dwellkit::search

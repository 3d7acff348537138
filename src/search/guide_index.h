// The guides as the search sees them: every page, side page and picture each guide can show,
// read from the screens the program draws, so the search finds what the user will see.
#pragma once

#include <string_view>
#include <vector>

#include "presenters/headless/headless.h"
#include "program/screen.h"
#include "search/record.h"

namespace dwellkit::search {

// The screens shown at each key wait when the guide of letter is opened (by the companion when it
// is the companion's) and keys are typed: the first is the guide's first page.
std::vector<headless::Snapshot> screens_shown(char letter, std::string_view keys);

// Every place of every guide, in main-menu order: pages as the program gives their text, side pages
// and pictures as one walk through each guide shows them.
std::vector<Record> guide_records();

}  // namespace dwellkit::search

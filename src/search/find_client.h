// --find as the programs start it: through the search module, which they open only then.
#pragma once

#include <cstdio>
#include <string_view>

#include "search/find_options.h"

namespace dwellkit::search {

// As run_find (search/find_command.h), or status 2 and why when the module cannot be opened.
int find_in_guides(std::string_view words, const FindOptions& options, std::FILE* out,
                   std::FILE* err);

}  // namespace dwellkit::search

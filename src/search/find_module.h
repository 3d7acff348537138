// The search module's entry point, shared by the module and the code that opens it: Xapian is
// mapped only by a run that searches, so every other start-up goes without it.
#pragma once

#include <cstdio>

#include "platform/module_entry.h"
#include "search/find_options.h"

namespace dwellkit::search {

inline constexpr const char* kFindModule = "dwellkit-find.so";

// As run_find (search/find_command.h).
using RunFindEntry = int(const char* words, const FindOptions& options, std::FILE* out,
                         std::FILE* err);
inline constexpr const char* kRunFindEntry = "dwellkit_find_run";

}  // namespace dwellkit::search

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::search::RunFindEntry dwellkit_find_run;

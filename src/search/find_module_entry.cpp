// The search module: the index reader and its ranking behind a C entry point, opened only by a
// run that searches.
#include "search/find_command.h"
#include "search/find_module.h"

extern "C" int dwellkit_find_run(const char* words, const dwellkit::search::FindOptions& options,
                                 std::FILE* out, std::FILE* err) {
  return dwellkit::search::run_find(words, options, out, err);
}

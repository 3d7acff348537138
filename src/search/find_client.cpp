/*
 * Runs --find through the search module, which is opened only at this call; when its entry point
 * cannot be found, it writes why to err and returns the not-installed status.
 */
#include "search/find_client.h"

#include <string>

#include "platform/module.h"
#include "search/find_module.h"

namespace dwellkit::search {

int find_in_guides(std::string_view words, const FindOptions& options, std::FILE* out,
                   std::FILE* err) {
  const platform::Outcome<RunFindEntry*> entry =
      platform::Module::entry<RunFindEntry>(kFindModule, kRunFindEntry);
  if (!entry) {
    std::fprintf(err, "dwellkit: --find cannot search: %s\n", entry.error().message.c_str());
    return platform::kNotInstalledStatus;
  }
  // The words are copied into a std::string because the C entry point needs null-terminated text,
  // and a string_view need not end in a null.
  return (*entry)(std::string(words).c_str(), options, out, err);
}

}  // namespace dwellkit::search

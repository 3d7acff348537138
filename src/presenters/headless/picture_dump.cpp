// Placeholder until the picture tooling brings PNG output: graphics screens are dumped as text
// only.
#include "presenters/headless/run_headless.h"

namespace dwellkit::headless {

bool write_picture_dump(const std::filesystem::path&, std::size_t, const Snapshot&) { return true; }

}  // namespace dwellkit::headless

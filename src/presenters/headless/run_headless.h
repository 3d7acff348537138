#pragma once

#include <cstddef>
#include <filesystem>

#include "presenters/headless/headless.h"
#include "presenters/options.h"

namespace dwellkit::headless {

int run_headless(const Options& options);

// Writes DIR/NNN.png, the picture as the monitor shows it. False when it could not be written.
bool write_picture_dump(const std::filesystem::path& directory, std::size_t number,
                        const Snapshot& snapshot);

}  // namespace dwellkit::headless

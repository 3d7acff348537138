// The record as the full-screen program sees it (--record): the check box of a maintenance page,
// the space bar on it, and the printed check list with the recorded dates.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "program/guide/check_record.h"

namespace dwellkit::record {

// The record at path for the screens. When it cannot be used, the message is in error and the
// record returned says so on every maintenance page and records nothing.
std::unique_ptr<program::CheckRecord> open_screen_record(const std::filesystem::path& path,
                                                         std::string& error);

}  // namespace dwellkit::record

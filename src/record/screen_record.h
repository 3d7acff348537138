// The record as the full-screen program sees it (--record): the check box of a maintenance page,
// the space bar on it, and the printed check list with the recorded dates.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "program/guide/check_record.h"

namespace dwellkit::record {

// A record for the screens, always one: when it cannot be used it says so on every maintenance
// page and records nothing, and problem says why for the terminal.
struct OpenedScreenRecord {
  std::unique_ptr<program::CheckRecord> record;
  std::string problem;  // empty when the record can be used
};

// The record at path for the screens.
OpenedScreenRecord open_screen_record(const std::filesystem::path& path);

}  // namespace dwellkit::record

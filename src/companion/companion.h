// The companion program guide2.exe: the main-menu topics H to L and T. The main program starts it
// by replacing itself, with the topic's letter as the first argument; the companion opens that
// topic's guide at once, drawn by the main program's own drawers in the same navigation loop, and
// hands the user's next choice back the same way, by replacing itself with ./dwellkit and a letter.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc.h"
#include "program/guide/check_record.h"
#include "program/screen.h"
#include "program/screen_drawers.h"

namespace dwellkit::companion {

inline constexpr const char* kMainProgramPath = program::kMainProgramPath;
inline constexpr int kHandBackFailedStatus = program::kHandBackFailedStatus;

// The first screen for the first character of the first argument, in either case: page 1 of the
// topic's guide, or straight back to the main menu for an unknown or missing letter.
program::Screen first_screen(std::optional<char> letter);

// Runs the companion from its first screen. A successful hand-back never returns; otherwise the
// result is the process status (kHandBackFailedStatus when ./dwellkit could not be started, also
// when the presenter has no key left to give for the message saying so).
int run_companion(platform::Pc& pc, std::optional<char> letter,
                  program::CheckRecord* record = nullptr);

}  // namespace dwellkit::companion

// `--window`: the program on a CGA monitor in an SDL2 window. The window presenter is a module of
// its own, opened only by runs that ask for a window, so that no other run loads SDL2.
#pragma once

#include <string>

#include "platform/module_entry.h"
#include "platform/program_run.h"

namespace dwellkit::window {

inline constexpr const char* kWindowModule = "dwellkit-window.so";
inline constexpr const char* kWindowEntry = "dwellkit_run_window";

// Opens the window and runs the program in it; returns the program's status. Closing the window
// ends the program with status 0. When no window can be opened, says why in error and returns 2.
using WindowEntry = int(platform::ProgramRun& run, std::string& error);

}  // namespace dwellkit::window

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::window::WindowEntry dwellkit_run_window;

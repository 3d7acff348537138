// Shared modules installed beside the program, opened at run time so that the libraries they
// need are loaded only by the runs that use them.
#pragma once

#include <string_view>

namespace dwellkit::platform {

// Opens the module file_name from the directory of the running program and looks up symbol in
// it; nothing when either is missing. The module stays open for the rest of the process, as
// code and objects from it may be in use anywhere.
void* program_module_symbol(std::string_view file_name, const char* symbol);

}  // namespace dwellkit::platform

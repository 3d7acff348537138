// Parts of the program that pull in large libraries (SDL2 for the window, libpng for PNG files)
// are built as modules and opened only when a run needs them, so a plain terminal run maps no
// more than ncurses. Modules live in the program directory, beside the executable.
#pragma once

#include <filesystem>
#include <string>

#include "platform/outcome.h"

namespace dwellkit::platform {

// The directory of the running executable: the program directory, wherever it was started from.
// Empty when the system cannot say.
std::filesystem::path program_directory();

// dlerror's reason for a module that could not be loaded, with the Debian package to install
// when it names a missing library the modules need.
std::string with_package_to_install(std::string reason);

// The exit status of a command that cannot run because a module of the program, or a library a
// module needs, is not installed: the same whichever command met it, so that a script can tell it
// from wrong usage (2) and from a failure of the command's own (1).
inline constexpr int kNotInstalledStatus = 4;

class Module {
 public:
  // Opens the module file_name from the program directory, resolving all its own symbols at once
  // (the libraries it brings bind as they would in any program that links them).
  // A NotInstalled error, with the reason, when it is missing or cannot be loaded; asked again,
  // the answer is the same, without another attempt. A module stays loaded for the rest of the
  // process: objects and exceptions made by it may outlive the call that made them.
  static Outcome<const Module*> open(const char* file_name);

  // The function name of the module file_name, opened as open() does; a NotInstalled error, with
  // the reason, when either is missing.
  template <typename Function>
  static Outcome<Function*> entry(const char* file_name, const char* name) {
    Outcome<const Module*> module = open(file_name);
    if (!module) return module.error();
    return (*module)->template function<Function>(name);
  }

  // The address of the module's extern "C" function name, as that function's type; a
  // NotInstalled error when the module has no such function.
  template <typename Function>
  Outcome<Function*> function(const char* name) const {
    Outcome<void*> address = symbol(name);
    if (!address) return address.error();
    return reinterpret_cast<Function*>(*address);
  }

 private:
  explicit Module(void* handle) : handle_(handle) {}
  Outcome<void*> symbol(const char* name) const;

  void* handle_;
};

}  // namespace dwellkit::platform

// Parts of the program that pull in large libraries (SDL2 for the window, libpng for PNG files)
// are built as modules and opened only when a run needs them, so a plain terminal run maps no
// more than ncurses. Modules live in the program directory, beside the executable.
#pragma once

#include <cstdint>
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

// Where the module and the libraries it brings look first for the symbols they use.
// ProgramFirst: among the program's libraries, as in any program that links them. ModuleFirst:
// among the module's own, then the program's (RTLD_DEEPBIND), for a module whose libraries bind
// thousands of symbols among themselves (Xapian and the C++ library): each is found without first
// searching every library of the program. Each is the same function either way: of the
// libraries the programs link, only the C library shares names with those (a few mathematical
// functions that libm gives too, the same code). The C++ library's streams then wrap the C
// library's own stdin, stdout and stderr rather than a program's copy of them, which hold the
// same values: no program assigns them. Not in a sanitizer build, whose runtime must be searched
// first and refuses it.
enum class SymbolSearch : std::uint8_t { ProgramFirst, ModuleFirst };

class Module {
 public:
  // Opens the module file_name from the program directory, resolving all its own symbols at once
  // (the libraries it brings bind as they would in any program that links them, looking first
  // where search says).
  // A NotInstalled error, with the reason, when it is missing or cannot be loaded; asked again,
  // the answer is the same, without another attempt (and the module searched as it first was).
  // A module stays loaded for the rest of the process: objects and exceptions made by it may
  // outlive the call that made them.
  static Outcome<const Module*> open(const char* file_name,
                                     SymbolSearch search = SymbolSearch::ProgramFirst);

  // The function name of the module file_name, opened as open() does; a NotInstalled error, with
  // the reason, when either is missing.
  template <typename Function>
  static Outcome<Function*> entry(const char* file_name, const char* name,
                                  SymbolSearch search = SymbolSearch::ProgramFirst) {
    Outcome<const Module*> module = open(file_name, search);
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

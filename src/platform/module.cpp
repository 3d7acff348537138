#include "platform/module.h"

#include <dlfcn.h>

#include <array>
#include <map>
#include <mutex>
#include <string_view>

namespace dwellkit::platform {

namespace {

// The libraries the modules need, and the Debian package that installs each: a user told
// "libpangocairo-1.0.so.0: cannot open shared object file" learns what to install.
struct LibraryPackage {
  std::string_view library;
  std::string_view package;
};
constexpr std::array<LibraryPackage, 15> kLibraryPackages{{
    {.library = "libSDL2-2.0.so.0", .package = "libsdl2-2.0-0"},
    {.library = "libcairo.so.2", .package = "libcairo2"},
    {.library = "libpangocairo-1.0.so.0", .package = "libpangocairo-1.0-0"},
    {.library = "libpango-1.0.so.0", .package = "libpango-1.0-0"},
    {.library = "libpangoft2-1.0.so.0", .package = "libpangoft2-1.0-0"},
    {.library = "libharfbuzz.so.0", .package = "libharfbuzz0b"},
    {.library = "libfontconfig.so.1", .package = "libfontconfig1"},
    {.library = "libfreetype.so.6", .package = "libfreetype6"},
    {.library = "libglib-2.0.so.0", .package = "libglib2.0-0"},
    {.library = "libgobject-2.0.so.0", .package = "libglib2.0-0"},
    {.library = "libpng16.so.16", .package = "libpng16-16"},
    {.library = "libsqlite3.so.0", .package = "libsqlite3-0"},
    {.library = "libchafa.so.0", .package = "libchafa0"},
    {.library = "libmicrohttpd.so.12", .package = "libmicrohttpd12"},
    {.library = "libqrencode.so.4", .package = "libqrencode4"},
}};

}  // namespace

std::string with_package_to_install(std::string reason) {
  constexpr std::string_view kMissing = ": cannot open shared object file";
  const std::size_t missing = reason.find(kMissing);
  if (missing == std::string::npos) return reason;
  const std::string_view library = std::string_view(reason).substr(0, missing);
  for (const LibraryPackage& row : kLibraryPackages) {
    if (library == row.library) {
      return std::string(row.library) + " is not installed (on Debian: apt-get install " +
             std::string(row.package) + ")";
    }
  }
  return reason;
}

std::filesystem::path program_directory() {
  std::error_code failure;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) return {};
  return executable.parent_path();
}

Outcome<const Module*> Module::open(const char* file_name) {
  // Opened once per process; later calls get the same module.
  static std::mutex guard;
  static std::map<std::string, Module> opened;
  // A module that could not be loaded, with the reason: a headless run without the PNG module
  // would otherwise search the disk again at every screen it dumps.
  static std::map<std::string, Error> failed;
  const std::lock_guard lock(guard);
  if (const auto found = opened.find(file_name); found != opened.end()) return &found->second;
  if (const auto found = failed.find(file_name); found != failed.end()) return found->second;
  const std::filesystem::path directory = program_directory();
  if (directory.empty()) {
    // A bare name would have dlopen search the library path: a module comes from here or nowhere.
    return failed
        .emplace(file_name, Error{ErrorKind::NotInstalled, "the program directory is not known"})
        .first->second;
  }
  const std::filesystem::path path = directory / file_name;
  // The module itself is linked to bind at once; RTLD_NOW would also bind every symbol of the
  // libraries it brings (all of libstdc++ for the record), most of which the run never calls.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    Error error{ErrorKind::NotInstalled, reason != nullptr ? with_package_to_install(reason)
                                                           : "cannot load " + path.string()};
    return failed.emplace(file_name, std::move(error)).first->second;
  }
  return &opened.emplace(file_name, Module(handle)).first->second;
}

Outcome<void*> Module::symbol(const char* name) const {
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) {
    const char* reason = dlerror();
    return Error{ErrorKind::NotInstalled,
                 reason != nullptr ? reason : std::string("no ") + name + " in the module"};
  }
  return address;
}

}  // namespace dwellkit::platform

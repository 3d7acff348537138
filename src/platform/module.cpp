#include "platform/module.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace dwellkit::platform {

std::filesystem::path program_directory() {
  std::error_code failure;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) return {};
  return executable.parent_path();
}

const Module* Module::open(const char* file_name, std::string& error) {
  // Opened once per process; later calls get the same module.
  static std::mutex guard;
  static std::map<std::string, Module> opened;
  // A module that could not be loaded, with the reason: a headless run without the PNG module
  // would otherwise search the disk again at every screen it dumps.
  static std::map<std::string, std::string> failed;
  const std::lock_guard lock(guard);
  if (const auto found = opened.find(file_name); found != opened.end()) return &found->second;
  if (const auto found = failed.find(file_name); found != failed.end()) {
    error = found->second;
    return nullptr;
  }
  const std::filesystem::path directory = program_directory();
  if (directory.empty()) {
    // A bare name would have dlopen search the library path: a module comes from here or nowhere.
    error = "the program directory is not known";
    failed.emplace(file_name, error);
    return nullptr;
  }
  const std::filesystem::path path = directory / file_name;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "cannot load " + path.string();
    failed.emplace(file_name, error);
    return nullptr;
  }
  return &opened.emplace(file_name, Module(handle)).first->second;
}

void* Module::symbol(const char* name, std::string& error) const {
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : std::string("no ") + name + " in the module";
  }
  return address;
}

}  // namespace dwellkit::platform

/*
 * Builds the module's path from the directory in /proc/self/exe, opens it with dlopen and returns
 * what dlsym finds; the handle is never closed.
 */
#include "platform/program_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace dwellkit::platform {

void* program_module_symbol(std::string_view file_name, const char* symbol) {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // A link that fills all 4096 bytes may be cut short, so it counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return nullptr;
  path.resize(static_cast<std::size_t>(length));
  path.resize(path.rfind('/') + 1);
  path.append(file_name);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return ::dlsym(handle, symbol);
}

}  // namespace dwellkit::platform

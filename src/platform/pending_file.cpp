#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace dwellkit::platform {

std::optional<PendingFile> PendingFile::create(const std::filesystem::path& directory,
                                               std::string& error) {
  std::string pattern = (directory / ".dwellkit-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // mkstemp makes the file private; a finished document is as readable as any file the user
  // makes.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  return PendingFile(descriptor, std::filesystem::path(name.data()));
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : descriptor_(other.descriptor_), path_(std::move(other.path_)) {
  other.descriptor_ = -1;
  other.path_.clear();
}

PendingFile::~PendingFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!path_.empty()) unlink(path_.c_str());
}

bool PendingFile::finish() {
  if (descriptor_ < 0) return true;
  const bool synced = fsync(descriptor_) == 0 || errno == EINVAL;
  const int reason = errno;
  const bool closed = close(descriptor_) == 0;
  descriptor_ = -1;
  if (!synced) errno = reason;
  return synced && closed;
}

bool PendingFile::replace(const std::filesystem::path& target, std::string& error) {
  if (!finish() || rename(path_.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  path_.clear();
  return true;
}

bool PendingFile::add_new(const std::filesystem::path& target) {
  if (!finish()) return false;
  if (link(path_.c_str(), target.c_str()) != 0) return false;
  unlink(path_.c_str());
  path_.clear();
  return true;
}

}  // namespace dwellkit::platform

/*
 * Opens data files through open_regular_file and reads them either through a descriptor or through
 * a read-only private mapping; read_whole_file reads through a stream instead. DataFile keeps its
 * descriptor until it is destroyed. MappedFile closes its descriptor once the mapping is made,
 * since the mapping alone keeps the bytes reachable, and unmaps them when destroyed.
 */
#include "platform/data_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/regular_file.h"

namespace dwellkit::platform {

DataFile::DataFile(const char* path) : descriptor_(open_regular_file(path)) {}

DataFile::~DataFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t DataFile::read(std::uint8_t* into, std::size_t count) {
  std::size_t done = 0;
  while (is_open() && done < count) {
    const ssize_t got = ::read(descriptor_, into + done, count - done);
    // An interrupted call is retried; an error or end of file (0) stops the loop with what has
    // arrived.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::optional<std::size_t> DataFile::size() const {
  struct stat status {};
  if (!is_open() || ::fstat(descriptor_, &status) != 0) return std::nullopt;
  return static_cast<std::size_t>(status.st_size);
}

MappedFile::MappedFile(const char* path) {
  const int descriptor = open_regular_file(path);
  if (descriptor < 0) return;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0) {
    size_ = static_cast<std::size_t>(status.st_size);
    // An empty file has no page to map: it is open, with no bytes.
    address_ = size_ == 0 ? nullptr : ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // For an empty file address_ is nullptr rather than MAP_FAILED, so it counts as open with no
    // bytes.
    open_ = address_ != MAP_FAILED;
    if (!open_) {
      address_ = nullptr;
      size_ = 0;
    }
  }
  // close may overwrite errno, so the reason fstat or mmap left is kept for the caller.
  const int failure = errno;
  ::close(descriptor);
  errno = failure;
}

MappedFile::~MappedFile() {
  if (address_ != nullptr) ::munmap(address_, size_);
}

std::string read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened leaves text empty.
  if (in) text << in.rdbuf();
  return text.str();
}

}  // namespace dwellkit::platform

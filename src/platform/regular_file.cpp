#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dwellkit::platform {

int open_regular_file(const char* path) {
  // Looked at first so that a device is not even opened; the check after the open catches a file
  // swapped in between.
  struct stat before {};
  if (stat(path, &before) != 0) return -1;
  if (!S_ISREG(before.st_mode)) {
    errno = ENOENT;
    return -1;
  }
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return -1;
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    errno = ENOENT;
    return -1;
  }
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int reason = errno;
    close(descriptor);
    errno = reason;
    return -1;
  }
  return descriptor;
}

}  // namespace dwellkit::platform

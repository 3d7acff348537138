// A file that appears whole or not at all: written under a temporary name in the directory it
// will stand in, then put in place in one step. A file left unfinished (a full disk, an error, an
// interrupt or hang-up signal) is removed, and nothing is ever written through a symbolic link
// that stands under the name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/outcome.h"

namespace dwellkit::platform {

class PendingFile {
 public:
  // A new empty file in directory, readable by others as the umask allows; the error says why
  // it cannot be made there.
  static Outcome<PendingFile> create(const std::filesystem::path& directory);
  // The same, for a file that is to replace target: an error when target may not be replaced.
  static Outcome<PendingFile> create_for(const std::filesystem::path& target);
  // Why target may not be replaced, empty when it may: only a regular file or a name where
  // nothing stands is; a device, FIFO, socket or folder is not, as root neither, and a symbolic
  // link is refused rather than replaced or followed (the user names the file it points to).
  static std::string unfit_target(const std::filesystem::path& target);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  int descriptor() const { return descriptor_; }

  // Puts the file in place under target's name (in the same directory), replacing the regular
  // file there, whose mode it keeps. The error says why when target is unfit.
  Outcome<void> replace(const std::filesystem::path& target);

  // Puts the file in place under target's name only when nothing stands there: false with
  // errno EEXIST when the name is taken, so that the caller may try another.
  bool add_new(const std::filesystem::path& target);

 private:
  PendingFile(int descriptor, std::filesystem::path path)
      : descriptor_(descriptor), path_(std::move(path)) {}
  // Flushes and closes the file; false, with errno, when its data may not be on the disk.
  bool finish();
  void forget_path();

  int descriptor_;
  std::filesystem::path path_;  // empty once in place
};

}  // namespace dwellkit::platform

#include "presenters/headless/screen_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/png_module.h"

namespace dwellkit::headless {

namespace fs = std::filesystem;

namespace {

// Writes bytes to a private temporary file beside path, then links it into place: the file
// appears whole or not at all, never replaces anything and is never written through a symlink.
// A disk that fills leaves nothing behind.
bool write_new_file(const fs::path& path, std::span<const char> bytes, std::string& error) {
  const auto fail = [&](int error_number) {
    error = "cannot write " + path.string() + ": " + std::strerror(error_number);
    return false;
  };
  std::string temporary =
      (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return fail(errno);
  std::size_t done = 0;
  int write_errno = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      write_errno = count < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  // mkstemp makes the file private; a screen is as readable as any file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  if (::close(descriptor) != 0 && write_errno == 0) write_errno = errno;
  if (write_errno == 0 && ::link(temporary.c_str(), path.c_str()) != 0) write_errno = errno;
  ::unlink(temporary.c_str());
  return write_errno == 0 || fail(write_errno);
}

}  // namespace

std::string numbered_name(std::size_t number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%06zu.%s", number, extension);
  return name;
}

namespace {

// The files of an earlier dump in directory, screen 1 onwards up to the first number with
// neither file. Only what a dump writes: a regular file; a directory or a link of that name is
// someone else's.
std::vector<fs::path> earlier_screens(const fs::path& directory, std::error_code& failure) {
  std::vector<fs::path> screens;
  for (std::size_t number = 1;; ++number) {
    bool found = false;
    for (const char* extension : {"txt", "png"}) {
      const fs::path path = directory / numbered_name(number, extension);
      const fs::file_status status = fs::symlink_status(path, failure);
      if (failure && failure != std::errc::no_such_file_or_directory) return screens;
      failure.clear();
      if (status.type() == fs::file_type::regular) {
        screens.push_back(path);
        found = true;
      }
    }
    if (!found) return screens;
  }
}

}  // namespace

std::optional<ScreenDump> ScreenDump::open(const fs::path& directory, bool overwrite,
                                           std::size_t already_written, std::string& error) {
  std::error_code failure;
  fs::create_directories(directory, failure);
  if (failure) {
    error = "cannot create " + directory.string() + ": " + failure.message();
    return std::nullopt;
  }
  if (already_written == 0) {
    const std::vector<fs::path> numbered = earlier_screens(directory, failure);
    if (failure) {
      error = "cannot read " + directory.string() + ": " + failure.message();
      return std::nullopt;
    }
    if (!numbered.empty() && !overwrite) {
      error = directory.string() +
              " already holds numbered screen files; choose another directory, or add "
              "--dump-overwrite to remove them first";
      return std::nullopt;
    }
    for (const fs::path& path : numbered) {
      if (!fs::remove(path, failure)) {
        error = "cannot remove " + path.string() + ": " + failure.message();
        return std::nullopt;
      }
    }
  }
  return ScreenDump(directory, already_written);
}

void ScreenDump::write(const Snapshot& snapshot) {
  ++written_;
  std::string error;
  bool written =
      write_new_file(directory_ / numbered_name(written_, "txt"), snapshot.to_text(), error);
  if (written && snapshot.graphics_on) {
    written = write_picture_dump(directory_, written_, snapshot, error);
  }
  if (!written && failure_.empty()) failure_ = error;
}

bool write_picture_dump(const fs::path& directory, std::size_t number, const Snapshot& snapshot,
                        std::string& error) {
  const imaging::Image image = imaging::render_monitor(
      snapshot.frame_buffer, snapshot.graphics_mode, snapshot.background_colour);
  const fs::path path = directory / numbered_name(number, "png");
  const auto bytes = png_module::encode_png(image, error);
  if (!bytes) {
    error = "cannot write " + path.string() + ": " + error;
    return false;
  }
  return write_new_file(path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()}, error);
}

}  // namespace dwellkit::headless

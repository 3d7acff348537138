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
platform::Outcome<void> write_new_file(const fs::path& path, std::span<const char> bytes) {
  const auto fail = [&](int error_number) {
    return platform::failure("cannot write " + path.string() + ": " + std::strerror(error_number));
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
  if (write_errno != 0) return fail(write_errno);
  return {};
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

platform::Outcome<ScreenDump> ScreenDump::open(const fs::path& directory, bool overwrite,
                                               std::size_t already_written) {
  std::error_code failure;
  fs::create_directories(directory, failure);
  if (failure) {
    return platform::failure("cannot create " + directory.string() + ": " + failure.message());
  }
  if (already_written == 0) {
    const std::vector<fs::path> numbered = earlier_screens(directory, failure);
    if (failure) {
      return platform::failure("cannot read " + directory.string() + ": " + failure.message());
    }
    if (!numbered.empty() && !overwrite) {
      return platform::failure(
          directory.string() +
          " already holds numbered screen files; choose another directory, or add "
          "--dump-overwrite to remove them first");
    }
    for (const fs::path& path : numbered) {
      if (!fs::remove(path, failure)) {
        return platform::failure("cannot remove " + path.string() + ": " + failure.message());
      }
    }
  }
  return ScreenDump(directory, already_written);
}

void ScreenDump::write(const Snapshot& snapshot) {
  ++written_;
  platform::Outcome<void> written =
      write_new_file(directory_ / numbered_name(written_, "txt"), snapshot.to_text());
  if (written && snapshot.graphics_on) written = write_picture_dump(directory_, written_, snapshot);
  if (!written && failure_.empty()) failure_ = written.error().message;
}

platform::Outcome<void> write_picture_dump(const fs::path& directory, std::size_t number,
                                           const Snapshot& snapshot) {
  const imaging::Image image = imaging::render_monitor(
      snapshot.frame_buffer, snapshot.graphics_mode, snapshot.background_colour);
  const fs::path path = directory / numbered_name(number, "png");
  const platform::Outcome<std::vector<std::uint8_t>> bytes = png_module::encode_png(image);
  if (!bytes)
    return platform::failure("cannot write " + path.string() + ": " + bytes.error().message);
  return write_new_file(path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

}  // namespace dwellkit::headless

#include "presenters/headless/screen_dump.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/png_module.h"

namespace dwellkit::headless {

namespace fs = std::filesystem;

namespace {

// Creates path and writes text to it; refuses to follow a symlink or to replace anything.
bool write_new_file(const fs::path& path, const std::string& text, std::string& error) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error = "cannot write " + path.string() + ": " + std::strerror(errno);
      ::close(descriptor);
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  if (::close(descriptor) != 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::string numbered_name(std::size_t number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%06zu.%s", number, extension);
  return name;
}

bool is_numbered_screen_file(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos) return false;
  for (std::size_t i = 0; i < dot; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  const std::string extension = name.substr(dot);
  return extension == ".txt" || extension == ".png";
}

std::optional<ScreenDump> ScreenDump::open(const fs::path& directory, bool overwrite,
                                           std::size_t already_written, std::string& error) {
  std::error_code failure;
  fs::create_directories(directory, failure);
  if (failure) {
    error = "cannot create " + directory.string() + ": " + failure.message();
    return std::nullopt;
  }
  if (already_written == 0) {
    std::vector<fs::path> numbered;
    for (fs::directory_iterator entry(directory, failure), end; !failure && entry != end;
         entry.increment(failure)) {
      if (is_numbered_screen_file(entry->path().filename().string())) {
        numbered.push_back(entry->path());
      }
    }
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
  return png_module::write_png((directory / numbered_name(number, "png")).string(), image, error);
}

}  // namespace dwellkit::headless

#include "presenters/terminal/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>

#include "platform/process.h"

namespace dwellkit::terminal {

namespace {

// Plain static storage: a signal handler may read it at any moment.
struct SavedTerminal {
  int settings_fd = -1;
  termios settings{};
  bool settings_saved = false;
  int bytes_fd = -1;
  std::array<char, 256> bytes{};
  std::size_t byte_count = 0;
};

SavedTerminal saved;

}  // namespace

void save_terminal_settings(int fd) {
  saved.settings_saved = tcgetattr(fd, &saved.settings) == 0;
  saved.settings_fd = fd;
}

void set_restore_bytes(int fd, std::string_view bytes) {
  saved.byte_count = 0;
  const std::size_t count = std::min(bytes.size(), saved.bytes.size());
  std::copy_n(bytes.begin(), count, saved.bytes.begin());
  saved.byte_count = count;
  saved.bytes_fd = fd;
}

void install_restore_handlers() {
  // The program's one handler of these signals kills the running children first: a command
  // interpreter running in a group of its own would not hear of this end.
  platform::set_before_ending(restore_terminal_now);
}

void remove_restore_handlers() {
  platform::set_before_ending(nullptr);
}

void restore_terminal_now() {
  const int saved_errno = errno;
  // A program in the background (started by timeout, or sent there with the shell's bg) would be
  // stopped by SIGTTOU here, before it could die of the signal that ended it; with SIGTTOU
  // ignored the terminal takes the writes, as less and top do it.
  struct sigaction ignore_ttou {};
  ignore_ttou.sa_handler = SIG_IGN;
  sigemptyset(&ignore_ttou.sa_mask);
  struct sigaction previous_ttou {};
  const bool ttou_ignored = sigaction(SIGTTOU, &ignore_ttou, &previous_ttou) == 0;
  std::size_t written = 0;
  while (saved.bytes_fd >= 0 && written < saved.byte_count) {
    const ssize_t result =
        write(saved.bytes_fd, saved.bytes.data() + written, saved.byte_count - written);
    if (result > 0) {
      written += static_cast<std::size_t>(result);
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (saved.settings_saved) tcsetattr(saved.settings_fd, TCSANOW, &saved.settings);
  if (ttou_ignored) sigaction(SIGTTOU, &previous_ttou, nullptr);
  errno = saved_errno;
}

}  // namespace dwellkit::terminal

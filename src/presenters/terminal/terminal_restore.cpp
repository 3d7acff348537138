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

template <typename Each>
void for_each_restored_signal(Each&& each) {
  platform::for_each_ending_signal(each);
}

// Plain static storage: a signal handler may read it at any moment.
struct SavedTerminal {
  int settings_fd = -1;
  termios settings{};
  bool settings_saved = false;
  int bytes_fd = -1;
  std::array<char, 256> bytes{};
  std::size_t byte_count = 0;
  std::array<struct sigaction, NSIG> previous{};  // by signal number
  bool handlers_installed = false;
};

SavedTerminal saved;

extern "C" void restore_and_reraise(int signal_number) {
  // A command interpreter running in a group of its own would not hear of this end.
  platform::kill_running_children_now();
  restore_terminal_now();
  // SA_RESETHAND has put the default action back; SA_NODEFER lets it strike at once.
  raise(signal_number);
}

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
  if (saved.handlers_installed) return;
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for_each_restored_signal([&](int signal_number) {
    sigaction(signal_number, &action, &saved.previous[static_cast<std::size_t>(signal_number)]);
  });
  saved.handlers_installed = true;
}

void remove_restore_handlers() {
  if (!saved.handlers_installed) return;
  for_each_restored_signal([&](int signal_number) {
    sigaction(signal_number, &saved.previous[static_cast<std::size_t>(signal_number)], nullptr);
  });
  saved.handlers_installed = false;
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

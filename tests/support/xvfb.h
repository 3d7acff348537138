// A private X server for tests that open windows: Xvfb on a display it picks itself, ended with
// the object, and the environment its clients run in.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/commands.h"

namespace dwellkit::testing {

class Xvfb {
 public:
  // A screen of the given size and depth, such as "1024x768x24".
  explicit Xvfb(const std::string& screen) {
    // Xvfb picks a free display itself and writes its number when it is ready for clients. It
    // must not reset when its last client leaves: a window opened during a reset finds no display.
    int ready[2];
    if (pipe2(ready, 0) != 0) return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                  "-nolisten", "tcp", "-noreset"},
                 {.output = Output::Discard})
               .pid;
    close(ready[1]);
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline &&
           number.find('\n') == std::string::npos) {
      if (poll(&waiting, 1, 100) <= 0) continue;
      char digit = 0;
      if (read(ready[0], &digit, 1) != 1) break;
      number.push_back(digit);
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos) {
      display_ = ':';
      display_ += number.substr(0, number.find('\n'));
    }
  }
  ~Xvfb() { end_process(pid_); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // Such as ":1"; empty when the server did not start.
  const std::string& display() const { return display_; }

  // This process's environment for a client of this server: DISPLAY names it, and neither
  // WAYLAND_DISPLAY nor the other named variables are left to lead the client elsewhere.
  std::vector<std::string> client_environment(const std::vector<std::string>& also_removed) const {
    std::vector<std::string> removed{"DISPLAY", "WAYLAND_DISPLAY"};
    removed.insert(removed.end(), also_removed.begin(), also_removed.end());
    return environment_with(removed, {"DISPLAY=" + display_});
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace dwellkit::testing

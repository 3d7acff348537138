// A real terminal for whole-program tests: a detached tmux server of its own (private socket, no
// configuration file) running one pane of a chosen size, read back with capture-pane.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace dwellkit::testing {

inline std::string run_command(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    pclose(pipe);
  }
  return output;
}

// Single quotes for sh.
inline std::string shell_quote(const std::string& text) {
  std::string quoted = "'";
  for (char character : text) {
    if (character == '\'') {
      quoted += "'\\''";
    } else {
      quoted += character;
    }
  }
  return quoted + "'";
}

inline bool tmux_available() {
  return std::system("tmux -V >/dev/null 2>&1") == 0;
}

class TmuxPane {
 public:
  // Starts `sh -c command` in a pane of columns x rows.
  TmuxPane(const std::string& command, int columns, int rows) {
    static int serial = 0;
    socket_ = "dwellkit-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    started_ = tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                    " " + shell_quote("exec sh -c " + shell_quote(command))) == 0;
  }
  ~TmuxPane() {
    if (!started_) return;
    // The server leaves its socket file behind when it is killed.
    const std::string socket_path = display("#{socket_path}");
    tmux("kill-server");
    if (!socket_path.empty()) unlink(socket_path.c_str());
  }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool started() const { return started_; }
  // The pane's text, one line a row; with_attributes adds the SGR sequences of colours.
  std::string capture(bool with_attributes = false) const {
    return run_command(base() + " capture-pane -p " + (with_attributes ? "-e " : "") + "-t 0");
  }
  // A tmux format such as #{alternate_on}.
  std::string display(const std::string& format) const {
    std::string value = run_command(base() + " display-message -p -t 0 " + shell_quote(format));
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  void send_keys(const std::string& keys) const { tmux("send-keys -t 0 -l " + shell_quote(keys)); }
  // Keys by tmux's names (NPage, F1, M-x), sent as the pane's terminal type encodes them.
  void send_named_keys(const std::string& names) const { tmux("send-keys -t 0 " + names); }
  // Copies everything the program writes to the pane from now on into file.
  void pipe_output(const std::string& file) const {
    tmux("pipe-pane -O -t 0 " + shell_quote("cat >> " + shell_quote(file)));
  }
  void resize(int columns, int rows) const {
    tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  // Polls until condition holds or the time is up; true when it held.
  static bool wait_until(const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool wait_for_text(const std::string& text) const {
    return wait_until([&] { return capture().find(text) != std::string::npos; });
  }

 private:
  std::string base() const { return "tmux -L " + socket_ + " -f /dev/null"; }
  int tmux(const std::string& arguments) const {
    return std::system((base() + " " + arguments + " >/dev/null 2>&1").c_str());
  }

  std::string socket_;
  bool started_ = false;
};

}  // namespace dwellkit::testing

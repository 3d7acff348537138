// A real terminal for whole-program tests: a detached tmux server of its own (private socket, no
// configuration file) running one pane of a chosen size, read back with capture-pane.
#pragma once

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/commands.h"

namespace dwellkit::testing {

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

// A capture's rows, from the top.
inline std::vector<std::string> rows_of(const std::string& capture) {
  std::vector<std::string> rows;
  std::istringstream lines(capture);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

inline bool tmux_available() {
  return run_command({"tmux", "-V"}, {.output = Output::Discard}).status == 0;
}

class TmuxPane {
 public:
  // Starts `sh -c command` in a pane of columns x rows.
  TmuxPane(const std::string& command, int columns, int rows) {
    static int serial = 0;
    socket_ = "dwellkit-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    started_ = tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows),
                     "exec sh -c " + shell_quote(command)}) == 0;
  }
  ~TmuxPane() {
    if (!started_) return;
    // The server leaves its socket file behind when it is killed.
    const std::string socket_path = display("#{socket_path}");
    tmux({"kill-server"});
    if (!socket_path.empty()) unlink(socket_path.c_str());
  }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool started() const { return started_; }
  // The pane's text, one line a row; with_attributes adds the SGR sequences of colours.
  std::string capture(bool with_attributes = false) const {
    std::vector<std::string> arguments = base();
    arguments.emplace_back("capture-pane");
    arguments.emplace_back("-p");
    if (with_attributes) arguments.emplace_back("-e");
    arguments.insert(arguments.end(), {"-t", "0"});
    return run_command(arguments).output;
  }
  // A tmux format such as #{alternate_on}.
  std::string display(const std::string& format) const {
    std::vector<std::string> arguments = base();
    arguments.insert(arguments.end(), {"display-message", "-p", "-t", "0", format});
    std::string value = run_command(arguments).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  void send_keys(const std::string& keys) const { tmux({"send-keys", "-t", "0", "-l", keys}); }
  // Keys by tmux's names (NPage, F1, M-x), sent as the pane's terminal type encodes them.
  void send_named_keys(const std::string& names) const {
    std::vector<std::string> arguments{"send-keys", "-t", "0"};
    std::istringstream words(names);
    for (std::string name; words >> name;) arguments.push_back(name);
    tmux(arguments);
  }
  // Copies everything the program writes to the pane from now on into file.
  void pipe_output(const std::string& file) const {
    tmux({"pipe-pane", "-O", "-t", "0", "cat >> " + shell_quote(file)});
  }
  void resize(int columns, int rows) const {
    tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  bool wait_for_text(const std::string& text) const {
    return wait_until([&] { return capture().find(text) != std::string::npos; });
  }

 private:
  std::vector<std::string> base() const { return {"tmux", "-L", socket_, "-f", "/dev/null"}; }
  int tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = base();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_command(command, {.output = Output::Discard}).status;
  }

  std::string socket_;
  bool started_ = false;
};

}  // namespace dwellkit::testing

// A real terminal for whole-program tests: a detached tmux server of its own (private socket, no
// configuration file) running one pane of a chosen size, read back with capture-pane.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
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

  // Types keys and waits until program (reading nothing else meanwhile) has read them all and
  // waits for more: its count of bytes read has grown by theirs, nothing is left in the
  // terminal's input queue, and it is blocked reading or polling again. The positive sign that
  // the keys reached it, before a check that they changed nothing.
  bool send_keys_and_wait_taken(const std::string& keys, pid_t program) const {
    const std::string tty = display("#{pane_tty}");
    const int descriptor = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    const long long before = bytes_read(program);
    send_keys(keys);
    const bool taken =
        before >= 0 && wait_until([&] {
          int waiting = -1;
          return bytes_read(program) >= before + static_cast<long long>(keys.size()) &&
                 ioctl(descriptor, FIONREAD, &waiting) == 0 && waiting == 0 &&
                 waiting_for_input(program);
        });
    close(descriptor);
    return taken;
  }

 private:
  std::vector<std::string> base() const { return {"tmux", "-L", socket_, "-f", "/dev/null"}; }
  // The bytes program has read so far (rchar of /proc/PID/io); -1 when it cannot be learnt.
  static long long bytes_read(pid_t program) {
    std::istringstream io(read_file("/proc/" + std::to_string(program) + "/io"));
    for (std::string name; io >> name;) {
      long long count = 0;
      if (!(io >> count)) break;
      if (name == "rchar:") return count;
    }
    return -1;
  }
  // Blocked in a system call that waits for input (its number first in /proc/PID/syscall).
  static bool waiting_for_input(pid_t program) {
    const std::string call = read_file("/proc/" + std::to_string(program) + "/syscall");
    if (call.empty() || call[0] < '0' || call[0] > '9') return false;
    const long number = std::strtol(call.c_str(), nullptr, 10);
    for (const long waiting : {long{SYS_read}, long{SYS_ppoll}, long{SYS_pselect6},
#ifdef SYS_poll
                               long{SYS_poll},
#endif
#ifdef SYS_select
                               long{SYS_select},
#endif
                               long{SYS_epoll_pwait}}) {
      if (number == waiting) return true;
    }
    return false;
  }
  int tmux(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = base();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_command(command, {.output = Output::Discard}).status;
  }

  std::string socket_;
  bool started_ = false;
};

}  // namespace dwellkit::testing

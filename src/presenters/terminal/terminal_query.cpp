#include "presenters/terminal/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace dwellkit::terminal {

namespace {

// The parameters of a "CSI ? P1 ; P2 ... c" reply: does one of them equal wanted?
bool has_parameter(std::string_view parameters, std::string_view wanted) {
  while (!parameters.empty()) {
    const std::size_t end = parameters.find(';');
    if (parameters.substr(0, end) == wanted) return true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

std::string_view value_of(char** environment, std::string_view name) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    if (variable.size() > name.size() && variable.starts_with(name) &&
        variable[name.size()] == '=') {
      return variable.substr(name.size() + 1);
    }
  }
  return {};
}

}  // namespace

ParsedReplies parse_replies(std::string_view bytes) {
  ParsedReplies parsed;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (rest.starts_with("\033_G")) {
      const std::size_t end = rest.find("\033\\");
      if (end == std::string_view::npos) {
        parsed.partial = true;
        break;
      }
      const std::string_view reply = rest.substr(3, end - 3);
      if (reply.find(";OK") != std::string_view::npos) parsed.answers.kitty = true;
      at += end + 2;
      continue;
    }
    if (rest.starts_with("\033[?")) {
      std::size_t end = 3;
      while (end < rest.size() &&
             (std::isdigit(static_cast<unsigned char>(rest[end])) || rest[end] == ';')) {
        ++end;
      }
      if (end == rest.size()) {
        parsed.partial = true;
        break;
      }
      if (rest[end] == 'c') {
        parsed.answers.answered = true;
        parsed.answers.sixel = has_parameter(rest.substr(3, end - 3), "4");
        at += end + 1;
        continue;
      }
    }
    // A lone escape or the start of one at the very end may still become a reply.
    if (rest == "\033" || rest == "\033_" || rest == "\033[") {
      parsed.partial = true;
      break;
    }
    parsed.typed.push_back(rest[0]);
    ++at;
  }
  return parsed;
}

bool inside_multiplexer(char** environment) {
  const std::string_view term = value_of(environment, "TERM");
  return !value_of(environment, "TMUX").empty() || !value_of(environment, "STY").empty() ||
         term.starts_with("screen") || term.starts_with("tmux");
}

TerminalAnswers query_terminal(int input_fd, int output_fd, int timeout_ms, std::string& typed) {
  termios saved{};
  const bool have_modes = ::tcgetattr(input_fd, &saved) == 0;
  if (have_modes) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    ::tcsetattr(input_fd, TCSANOW, &quiet);
  }
  std::string_view query = kGraphicsQuery;
  while (!query.empty()) {
    const ssize_t wrote = ::write(output_fd, query.data(), query.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    query.remove_prefix(static_cast<std::size_t>(wrote));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string received;
  ParsedReplies parsed;
  while (query.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{input_fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (waiting.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t got = ::read(input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
    parsed = parse_replies(received);
    if (parsed.answers.answered) break;
  }
  if (have_modes) ::tcsetattr(input_fd, TCSANOW, &saved);
  parsed = parse_replies(received);
  typed = parsed.typed;
  return parsed.answers;
}

}  // namespace dwellkit::terminal

/*
 * Asks the terminal which pixel graphics it supports and separates its replies from what the user
 * types. parse_replies splits bytes into kitty graphics replies (ESC _ G … ESC \), a
 * device-attributes reply (CSI ? … c) whose parameter 4 means sixel, and typed bytes, and marks an
 * unfinished sequence at the end. query_terminal sends the query and waits for the answer at once,
 * with echo and line buffering turned off. EarlyQuery instead sends the query first and collects
 * replies later through take_input and answers, adding up the answers and passing typed bytes on.
 * The environment checks detect terminal multiplexers and the Linux console.
 */
#include "presenters/terminal/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace dwellkit::terminal {

namespace {

// How long an unfinished sequence may wait for the rest of its bytes before counting as typed.
constexpr int kEscapeDelay_ms = 25;

void write_all(int output_fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(output_fd, bytes.data(), bytes.size());
    // An interrupted write is retried; any other failure, or a write of zero bytes, gives up with
    // the rest unwritten.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

enum class InputRead : std::uint8_t { Nothing, Read, Interrupted, Ended };

// Waits at most wait_ms (-1: no limit) for input and reads what is there onto bytes.
InputRead read_within(int input_fd, int wait_ms, std::string& bytes) {
  pollfd waiting{input_fd, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, wait_ms);
  // The wait timed out.
  if (ready == 0) return InputRead::Nothing;
  // Any other poll error counts as ended input.
  if (ready < 0) return errno == EINTR ? InputRead::Interrupted : InputRead::Ended;
  char buffer[256];
  const ssize_t got = ::read(input_fd, buffer, sizeof buffer);
  // EAGAIN is treated like an interruption: nothing to read yet.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return InputRead::Interrupted;
  // A read of 0 bytes is end of file.
  if (got <= 0) return InputRead::Ended;
  bytes.append(buffer, static_cast<std::size_t>(got));
  return InputRead::Read;
}

// The parameters of a "CSI ? P1 ; P2 ... c" reply: does one of them equal wanted?
bool has_parameter(std::string_view parameters, std::string_view wanted) {
  // For "62;4;6" and wanted "4", the fields compared are 62 and then 4, which matches.
  while (!parameters.empty()) {
    const std::size_t end = parameters.find(';');
    // With no ';' left, substr takes the last field whole.
    if (parameters.substr(0, end) == wanted) return true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

std::string_view value_of(char** environment, std::string_view name) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // Requires '=' right after the name, so a longer name that starts with TERM does not match
    // TERM.
    if (variable.size() > name.size() && variable.starts_with(name) &&
        variable[name.size()] == '=') {
      return variable.substr(name.size() + 1);
    }
  }
  // An unset variable and an empty one both give an empty view.
  return {};
}

}  // namespace

ParsedReplies parse_replies(std::string_view bytes) {
  ParsedReplies parsed;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    // A kitty graphics reply; ";OK" in its body means the terminal accepted the query.
    if (rest.starts_with("\033_G")) {
      const std::size_t end = rest.find("\033\\");
      if (end == std::string_view::npos) {
        parsed.partial = true;
        break;
      }
      const std::string_view reply = rest.substr(3, end - 3);
      if (reply.find(";OK") != std::string_view::npos) parsed.answers.kitty = true;
      // Skips past the reply and its two-byte terminator ESC \.
      at += end + 2;
      continue;
    }
    if (rest.starts_with("\033[?")) {
      std::size_t end = 3;
      while (end < rest.size() &&
             (std::isdigit(static_cast<unsigned char>(rest[end])) || rest[end] == ';')) {
        ++end;
      }
      // Digits ran to the end of the bytes, so the reply may go on in later input.
      if (end == rest.size()) {
        parsed.partial = true;
        break;
      }
      // Any other final byte falls through, and its escape is counted as typed.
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
    // Any byte not part of a reply is typed input.
    parsed.typed.push_back(rest[0]);
    ++at;
  }
  // Marks where an unfinished tail starts, so the caller can reparse from here or give it up as
  // typed.
  parsed.parsed_bytes = at;
  return parsed;
}

// True when TMUX or STY is set and not empty, or TERM starts with screen or tmux.
bool inside_multiplexer(char** environment) {
  const std::string_view term = value_of(environment, "TERM");
  return !value_of(environment, "TMUX").empty() || !value_of(environment, "STY").empty() ||
         term.starts_with("screen") || term.starts_with("tmux");
}

bool prints_unknown_strings(char** environment) {
  const std::string_view term = value_of(environment, "TERM");
  return term == "linux" || term.starts_with("linux-");
}

TerminalAnswers query_terminal(int input_fd, int output_fd, int timeout_ms, std::string& typed) {
  termios saved{};
  // Modes are changed only when they could be read, and are restored after the wait.
  const bool have_modes = ::tcgetattr(input_fd, &saved) == 0;
  if (have_modes) {
    termios quiet = saved;
    // Without canonical mode and echo, the reply is neither held until Enter nor shown on the
    // screen.
    quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // VMIN and VTIME of 0 make read return at once with whatever is there.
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
  // Waits for replies only when the whole query was written.
  while (query.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{input_fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // Stops when nothing came in time, or on an error or a hangup.
    if (ready <= 0 || (waiting.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t got = ::read(input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
    parsed = parse_replies(received);
    // The device-attributes reply ends the wait; whatever came before it has been parsed too.
    if (parsed.answers.answered) break;
  }
  if (have_modes) ::tcsetattr(input_fd, TCSANOW, &saved);
  // Parsed again so the result covers every received byte, even when the loop never read. An
  // unfinished tail counts as neither an answer nor typed input.
  parsed = parse_replies(received);
  typed = parsed.typed;
  return parsed.answers;
}

}  // namespace dwellkit::terminal

namespace dwellkit::terminal {

void EarlyQuery::send(int output_fd) {
  write_all(output_fd, kGraphicsQuery);
  sent_ = true;
  sent_at_ = std::chrono::steady_clock::now();
}

// The time left of kWatch_ms since the query was sent, never below 0.
int EarlyQuery::watch_left_ms() const {
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - sent_at_);
  return std::max(0, kWatch_ms - static_cast<int>(since.count()));
}

bool EarlyQuery::awaited() const {
  // Replies stay awaited until the answer comes, the input ends or the watch time runs out.
  return sent_ && !answers_.answered && !ended_ && watch_left_ms() > 0;
}

// Waits no longer than the watch time; a wait_ms of -1 waits the whole watch time.
bool EarlyQuery::take_input(int input_fd, int wait_ms, std::string& typed) {
  const int watch_ms = watch_left_ms();
  std::string bytes;
  const InputRead first =
      read_within(input_fd, wait_ms < 0 ? watch_ms : std::min(wait_ms, watch_ms), bytes);
  // Ended input is remembered, so awaited turns false.
  if (first == InputRead::Ended) ended_ = true;
  if (first != InputRead::Read) return false;
  ParsedReplies parsed = parse_replies(bytes);
  // The rest of a reply follows at once; an escape that stays alone was typed.
  while (parsed.partial && read_within(input_fd, kEscapeDelay_ms, bytes) == InputRead::Read) {
    parsed = parse_replies(bytes);
  }
  // A sequence that never finished, such as a lone Escape key, is handed on as typed.
  if (parsed.partial) parsed.typed += bytes.substr(parsed.parsed_bytes);
  if (parsed.answers.answered) answers_.answered = true;
  // Answers add up across calls, so a kitty reply read in one call survives a later read.
  answers_.sixel = answers_.sixel || parsed.answers.sixel;
  answers_.kitty = answers_.kitty || parsed.answers.kitty;
  typed += parsed.typed;
  return true;
}

TerminalAnswers EarlyQuery::answers(int input_fd, std::string& typed) {
  // The deadline counts from sending, apart from the watch time.
  const auto deadline = sent_at_ + std::chrono::milliseconds(kQueryTimeout_ms);
  while (awaited()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Whatever has come already is read even after the time limit.
    if (!take_input(input_fd, std::max<int>(0, static_cast<int>(left.count())), typed) &&
        left.count() <= 0) {
      // Stops when a read brought nothing and the deadline has passed; before then, the loop runs
      // until awaited turns false.
      break;
    }
  }
  return answers_;
}

}  // namespace dwellkit::terminal

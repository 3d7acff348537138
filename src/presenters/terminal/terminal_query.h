// Asking the terminal what it can draw, once: Primary Device Attributes (attribute 4 is sixel
// graphics) and kitty's graphics query. Terminals answer the attributes query always, so its
// answer ends the wait; one that answers nothing costs the time limit once.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace dwellkit::terminal {

// kitty's query for a 1x1 image (answered only by a terminal with the protocol), then Primary
// Device Attributes.
inline constexpr std::string_view kGraphicsQuery =
    "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[c";
inline constexpr int kQueryTimeout_ms = 100;

struct TerminalAnswers {
  bool answered = false;  // the attributes reply arrived
  bool sixel = false;
  bool kitty = false;
};

struct ParsedReplies {
  TerminalAnswers answers;
  // Bytes that belong to no reply: keys typed while the terminal was asked.
  std::string typed;
  // An escape sequence begun at the end but not yet finished ...
  bool partial = false;
  // ... which starts here; bytes.size() when there is none.
  std::size_t parsed_bytes = 0;
};

ParsedReplies parse_replies(std::string_view bytes);

// True inside tmux or screen, whose own answers say nothing of the terminal outside.
bool inside_multiplexer(char** environment);

// True on the Linux console, which prints the string commands it does not know (kitty's query)
// as text: it is asked only when a picture is about to cover the screen.
bool prints_unknown_strings(char** environment);

// Writes the query to output_fd and reads replies from input_fd until the attributes reply or
// timeout_ms. The terminal's modes are set for the wait and put back. Keys typed meanwhile are
// returned in typed.
TerminalAnswers query_terminal(int input_fd, int output_fd, int timeout_ms, std::string& typed);

// The query sent ahead of need, with the first screen, while the program goes on: the replies are
// taken out of the input as they come, keys typed meanwhile handed back in their order, so that
// when a picture needs the answer a terminal that never answers has long had its time. The
// terminal's modes are curses' (no echo, no line editing) while it is awaited.
class EarlyQuery {
 public:
  // Replies that come later than this are no longer watched for.
  static constexpr int kWatch_ms = 1000;

  void send(int output_fd);
  bool sent() const { return sent_; }
  // Sent, not yet answered and still watched for.
  bool awaited() const;
  // Waits at most wait_ms (-1: as long as the reply is watched for) for input, then reads what
  // came, keeping replies and appending keys to typed; an escape that may begin a reply is waited
  // out for the escape delay. False when nothing came in time or the wait was interrupted.
  bool take_input(int input_fd, int wait_ms, std::string& typed);
  // What the terminal said, waiting for it until the query's time limit after it was sent.
  TerminalAnswers answers(int input_fd, std::string& typed);

 private:
  int watch_left_ms() const;

  bool sent_ = false;
  std::chrono::steady_clock::time_point sent_at_;
  TerminalAnswers answers_;
  bool ended_ = false;  // the input ended
};

}  // namespace dwellkit::terminal

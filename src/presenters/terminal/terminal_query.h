// Asking the terminal what it can draw, once at start-up: Primary Device Attributes (attribute 4
// is sixel graphics) and kitty's graphics query. Terminals answer the attributes query always, so
// its answer ends the wait; one that answers nothing costs the time limit once.
#pragma once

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
  // An escape sequence begun at the end but not yet finished.
  bool partial = false;
};

ParsedReplies parse_replies(std::string_view bytes);

// True inside tmux or screen, whose own answers say nothing of the terminal outside.
bool inside_multiplexer(char** environment);

// Writes the query to output_fd and reads replies from input_fd until the attributes reply or
// timeout_ms. The terminal's modes are set for the wait and put back. Keys typed meanwhile are
// returned in typed.
TerminalAnswers query_terminal(int input_fd, int output_fd, int timeout_ms, std::string& typed);

}  // namespace dwellkit::terminal

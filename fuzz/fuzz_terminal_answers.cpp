// Arbitrary bytes as a terminal's answers to the graphics query, parsed whole and read through a
// pipe as the program reads its terminal: never a crash or a hang; the keys it hands on are bytes
// of the input in their order; input without an escape is all keys and answers nothing; an
// attributes reply found in the whole input is found by the reader too.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "presenters/terminal/terminal_query.h"

namespace {

bool in_order_within(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char byte : part) {
    at = whole.find(byte, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dwellkit::terminal::ParsedReplies;
  using dwellkit::terminal::TerminalAnswers;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ParsedReplies whole = dwellkit::terminal::parse_replies(input);
  if (!in_order_within(whole.typed, input)) __builtin_trap();
  if (input.find('\033') == std::string_view::npos &&
      (whole.typed != input || whole.partial || whole.answers.answered || whole.answers.kitty))
    __builtin_trap();
  if ((whole.answers.sixel || whole.answers.kitty) && input.find('\033') == std::string_view::npos)
    __builtin_trap();

  // The reader parses all it has after every read of 256 bytes: a few KiB cover many reads,
  // and longer inputs would only make each run slower.
  if (size > 4096) return 0;
  int ends[2];
  if (pipe(ends) != 0) return 0;
  // Where the query goes: opened once for every run.
  static const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (sink < 0 || write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    __builtin_trap();
  close(ends[1]);
  std::string typed;
  // The input ends at the pipe's end, long before this limit: a run that waits is a hang.
  const TerminalAnswers read = dwellkit::terminal::query_terminal(ends[0], sink, 10000, typed);
  close(ends[0]);
  if (whole.answers.answered && !read.answered) __builtin_trap();
  if (!in_order_within(typed, input)) __builtin_trap();
  return 0;
}

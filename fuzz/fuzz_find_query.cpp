// Arbitrary bytes as the words of --find, over the shipped index: a householder's query comes
// from a command line or a web form, in any bytes and at any length. Never a crash; an answer
// (status 0, on standard output) or "nothing" and a usage error (status 1 or 2, on standard error),
// and nothing written that acts on a terminal, whatever the query held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "search/find_command.h"
#include "search/find_options.h"
#include "terminal_safe.h"

namespace {

// What a stream opened on memory holds once closed.
struct Written {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&bytes, &size);
  std::string_view closed() {
    std::fclose(stream);
    return {bytes, size};
  }
  ~Written() { std::free(bytes); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // --find reads the index and the places' text from the program directory it runs in.
  static const bool in_program_directory = chdir(DWELLKIT_FUZZ_PROGRAM_DIR) == 0;
  if (!in_program_directory || size == 0) return 0;
  // The first byte chooses the options; the rest is the query.
  const dwellkit::search::FindOptions options{.every_line = (data[0] & 1) != 0,
                                              .linear = (data[0] & 2) != 0};
  const std::string_view words(reinterpret_cast<const char*>(data) + 1, size - 1);
  Written out;
  Written err;
  const int status = dwellkit::search::run_find(words, options, out.stream, err.stream);
  const std::string_view answer = out.closed();
  const std::string_view complaint = err.closed();
  if (status < 0 || status > 2) __builtin_trap();
  if ((status == 0) == answer.empty()) __builtin_trap();
  if (status != 0 && complaint.empty()) __builtin_trap();
  if (acts_on_terminal(answer, "\n") || acts_on_terminal(complaint, "\n")) __builtin_trap();
  return 0;
}

#include "launch/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dwellkit {

namespace {

// Why a put_standard_output failed, the first time one did; 0 while none has.
int first_put_failure = 0;

}  // namespace

void put_standard_output(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && first_put_failure == 0) {
    first_put_failure = errno;
  }
}

int finish_standard_output(const char* program_name, int status) {
  const bool pending = __fpending(stdout) > 0;
  const bool failed_before = std::ferror(stdout) != 0;
  errno = 0;
  const bool flush_failed = std::fflush(stdout) != 0;
  const int reason = errno != 0 ? errno : first_put_failure;
  // A closed standard output that was never written to is how "program >&-" is meant.
  if (!failed_before && (!flush_failed || (!pending && reason == EBADF))) return status;
  if (reason != 0) {
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program_name,
                 std::strerror(reason));
  } else {
    std::fprintf(stderr, "%s: cannot write to standard output\n", program_name);
  }
  std::clearerr(stdout);
  return kOutputFailedStatus;
}

}  // namespace dwellkit

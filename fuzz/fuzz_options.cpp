// Arbitrary command lines (arguments separated by NUL bytes, which no argument can hold) through
// the option parser: never a crash; a refusal always says why, in a message that cannot act on
// the terminal and is never longer than a few lines; the same command line read twice reads the
// same, whatever getopt_long's globals were left holding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "launch/options.h"
#include "terminal_safe.h"

namespace {

constexpr std::size_t kLongestMessage = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments{"dwellkit"};
  for (std::size_t at = 0; at <= input.size();) {
    const std::size_t end = std::min(input.find('\0', at), input.size());
    arguments.emplace_back(input.substr(at, end - at));
    at = end + 1;
  }
  const dwellkit::ParsedOptions first = dwellkit::parse_options(arguments);
  if (first.options.has_value() == !first.error.empty()) __builtin_trap();
  if (!first.options) {
    if (first.error.size() > kLongestMessage || acts_on_terminal(first.error)) __builtin_trap();
  } else {
    const dwellkit::Options& options = *first.options;
    // A command line is one thing at a time.
    if (options.record_command && (options.find || options.pdf)) __builtin_trap();
    if ((options.keys || !options.dump_dir.empty()) &&
        options.presenter != dwellkit::PresenterKind::Headless)
      __builtin_trap();
  }
  const dwellkit::ParsedOptions again = dwellkit::parse_options(arguments);
  if (again.error != first.error || again.options.has_value() != first.options.has_value())
    __builtin_trap();
  return 0;
}

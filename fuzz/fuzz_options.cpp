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

namespace {

// What a message must never hold: C0 controls and DEL, C1 controls in their UTF-8 form, and the
// characters that turn text around (U+202A-U+202E, U+2066-U+2069).
bool acts_on_terminal(std::string_view message) {
  for (std::size_t at = 0; at < message.size(); ++at) {
    const auto byte = static_cast<unsigned char>(message[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    const std::string_view rest = message.substr(at);
    if (byte == 0xC2 && rest.size() > 1 && static_cast<unsigned char>(rest[1]) < 0xA0) return true;
    if (rest.starts_with("\xe2\x80") && rest.size() > 2 &&
        static_cast<unsigned char>(rest[2]) >= 0xAA && static_cast<unsigned char>(rest[2]) <= 0xAE)
      return true;
    if (rest.starts_with("\xe2\x81") && rest.size() > 2 &&
        static_cast<unsigned char>(rest[2]) >= 0xA6 && static_cast<unsigned char>(rest[2]) <= 0xA9)
      return true;
  }
  return false;
}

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

// Numbers read from outside the program: the command line, the environment a hand-over leaves, a
// variable the user set; read whole and checked, never wrapped or taken as 0.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dwellkit::platform {

// The value of text when it is decimal digits only (no sign, no blank, nothing after them) and at
// most max; nothing otherwise.
inline std::optional<std::uint64_t> whole_number(std::string_view text, std::uint64_t max) {
  std::uint64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc() || stop != end || value > max) return std::nullopt;
  return value;
}

}  // namespace dwellkit::platform

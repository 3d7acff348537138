// Arbitrary key scripts through the headless presenter's parser: never a crash or a hang; a
// refusal always says why; an accepted script never gives more codes than it has characters, and
// one without a '<' gives its own bytes back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "presenters/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto codes = dwellkit::headless::parse_key_script(script);
  if (!codes) {
    if (codes.error().message.empty()) __builtin_trap();
    return 0;
  }
  if (codes->size() > script.size()) __builtin_trap();
  if (script.find('<') == std::string_view::npos) {
    if (!std::equal(codes->begin(), codes->end(), script.begin(), script.end(),
                    [](std::uint8_t code, char byte) { return code == std::uint8_t(byte); }))
      __builtin_trap();
  }
  return 0;
}

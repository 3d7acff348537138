// Text for expectations built from a repeated piece: a rule of box-drawing glyphs, a run of keys.
#pragma once

#include <string>
#include <string_view>

namespace dwellkit::testing {

// piece, count times over.
inline std::string repeat(std::string_view piece, int count) {
  std::string out;
  for (int at = 0; at < count; ++at) out += piece;
  return out;
}

}  // namespace dwellkit::testing

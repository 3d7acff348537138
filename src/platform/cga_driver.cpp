#include "platform/cga_driver.h"

#include <algorithm>
#include <vector>

#include "platform/data_file.h"

namespace dwellkit::platform {

std::optional<Font8x8> parse_cga_driver(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kCgaDriverFileSize) return std::nullopt;
  if (!std::equal(kCgaDriverMagic.begin(), kCgaDriverMagic.end(), bytes.begin())) {
    return std::nullopt;
  }
  Font8x8 font{};
  auto glyph_bytes = bytes.subspan(kCgaDriverMagic.size());
  for (std::size_t glyph = 0; glyph < kGlyphCount; ++glyph) {
    std::copy_n(glyph_bytes.begin() + static_cast<std::ptrdiff_t>(glyph * kGlyphHeight_px),
                kGlyphHeight_px, font[glyph].begin());
  }
  return font;
}

std::optional<Font8x8> read_cga_driver(const char* path) {
  // A FIFO or device under the driver's name counts as missing: reading one could block for ever.
  DataFile file(path);
  if (!file.is_open()) return std::nullopt;
  // One byte more than a driver holds, so that a longer file is seen as one.
  std::vector<std::uint8_t> bytes(kCgaDriverFileSize + 1);
  bytes.resize(file.read(bytes.data(), bytes.size()));
  return parse_cga_driver(bytes);
}

}  // namespace dwellkit::platform

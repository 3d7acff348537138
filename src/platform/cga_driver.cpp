#include "platform/cga_driver.h"

#include <algorithm>
#include <cstdio>
#include <vector>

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
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<std::uint8_t> bytes(kCgaDriverFileSize + 1);
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  bytes.resize(count);
  return parse_cga_driver(bytes);
}

}  // namespace dwellkit::platform

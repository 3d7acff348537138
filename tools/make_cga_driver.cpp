// Builds the CGA driver file (the kernel's 8x8 font) from the system's console fonts: the
// code-page-865 8x8 font has the IBM shapes in code-page order and differs from code page 437
// only at 155, 157 and 175, which are taken from a Unicode-mapped VGA 8x8 font by their
// characters.
//
// usage: make_cga_driver CP865_8X8.psf UNI2_VGA8.psf OUT
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/cga_driver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Psf1 {
  std::size_t glyph_count;
  std::size_t height;
  const std::uint8_t* glyphs;
  const std::uint8_t* unicode_table;  // null when the font has none
  const std::uint8_t* end;
};

std::optional<Psf1> parse_psf1(const Bytes& bytes) {
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04) return std::nullopt;
  const std::uint8_t mode = bytes[2];
  Psf1 font{static_cast<std::size_t>(mode & 1 ? 512 : 256), bytes[3], bytes.data() + 4, nullptr,
            bytes.data() + bytes.size()};
  if (font.height != 8 || bytes.size() < 4 + font.glyph_count * font.height) return std::nullopt;
  if (mode & 2) font.unicode_table = font.glyphs + font.glyph_count * font.height;
  return font;
}

std::optional<std::size_t> glyph_of(const Psf1& font, std::uint16_t character) {
  if (font.unicode_table == nullptr) return std::nullopt;
  std::size_t glyph = 0;
  for (const std::uint8_t* at = font.unicode_table; at + 1 < font.end && glyph < font.glyph_count;
       at += 2) {
    const auto value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
    if (value == 0xFFFF) {
      ++glyph;
    } else if (value == character) {
      return glyph;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make_cga_driver CP865_8X8.psf UNI2_VGA8.psf OUT\n", stderr);
    return 2;
  }
  const auto base_bytes = read_file(argv[1]);
  const auto unicode_bytes = read_file(argv[2]);
  if (!base_bytes || !unicode_bytes) {
    std::fputs("make_cga_driver: cannot read the fonts\n", stderr);
    return 1;
  }
  const auto base = parse_psf1(*base_bytes);
  const auto unicode = parse_psf1(*unicode_bytes);
  if (!base || !unicode || base->glyph_count < 256) {
    std::fputs("make_cga_driver: not 8x8 PSF1 fonts\n", stderr);
    return 1;
  }
  Bytes out(dwellkit::platform::kCgaDriverMagic.begin(), dwellkit::platform::kCgaDriverMagic.end());
  out.insert(out.end(), base->glyphs, base->glyphs + 256 * 8);
  // clang-format off
  //                code  character
  constexpr std::array<std::pair<std::size_t, std::uint16_t>, 3> kCp437Only{{
      {155, 0x00A2},  // CENT SIGN
      {157, 0x00A5},  // YEN SIGN
      {175, 0x00BB},  // RIGHT-POINTING DOUBLE ANGLE QUOTATION MARK
  }};
  // clang-format on
  for (const auto& [code, character] : kCp437Only) {
    const auto glyph = glyph_of(*unicode, character);
    if (!glyph) {
      std::fprintf(stderr, "make_cga_driver: U+%04X is not in the second font\n", character);
      return 1;
    }
    std::copy_n(unicode->glyphs + *glyph * 8, 8,
                out.begin() + static_cast<std::ptrdiff_t>(
                                  dwellkit::platform::kCgaDriverMagic.size() + code * 8));
  }
  std::ofstream file(argv[3], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}

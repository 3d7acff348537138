// The CGA driver file that the graphics kernel loads at initgraph. It carries the 8x8 character
// font the kernel draws captions with, so a kernel without its driver cannot draw text at all.
//
// Layout: the 8-byte magic "DWKCGA01", then 256 glyphs of 8 bytes each, one byte a pixel row,
// top row first, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dwellkit::platform {

inline constexpr std::string_view kCgaDriverFileName = "cga.bgi";
inline constexpr std::string_view kCgaDriverMagic = "DWKCGA01";
inline constexpr std::size_t kGlyphCount = 256;
inline constexpr std::size_t kGlyphHeight_px = 8;
inline constexpr std::size_t kCgaDriverFileSize =
    kCgaDriverMagic.size() + kGlyphCount * kGlyphHeight_px;

using Font8x8 = std::array<std::array<std::uint8_t, kGlyphHeight_px>, kGlyphCount>;

// Parses a whole driver file; nothing when it is not one of ours.
std::optional<Font8x8> parse_cga_driver(std::span<const std::uint8_t> bytes);

// Reads a driver file from disk; nothing when it is missing, not a regular file, or invalid.
std::optional<Font8x8> read_cga_driver(const char* path);

}  // namespace dwellkit::platform

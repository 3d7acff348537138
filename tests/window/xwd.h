// Screenshots of an X server read back from xwd's dump format.
#pragma once

#include <cstdint>
#include <string>

#include "window/monitor_check.h"

namespace dwellkit::testing {

// Reads four bytes starting at at as one unsigned word, high byte first. The caller must keep at +
// 3 inside bytes. For example, the bytes 00 00 01 2C give 300.
inline std::uint32_t big_endian_word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + index]);
  }
  return value;
}

// An X window dump (xwd) of a true-colour screen as 0x00RRGGBB pixels; an empty frame when the
// dump is not one.
inline Frame parse_xwd(const std::string& dump) {
  Frame frame;
  // Every fixed header word read below lies within the first 80 bytes, so shorter input returns
  // the empty frame before any read.
  if (dump.size() < 100) return frame;
  const std::uint32_t header_size = big_endian_word(dump, 0);
  const std::uint32_t pixmap_format = big_endian_word(dump, 8);
  const auto width_px = static_cast<int>(big_endian_word(dump, 16));
  const auto height_px = static_cast<int>(big_endian_word(dump, 20));
  const std::uint32_t byte_order = big_endian_word(dump, 28);  // 0: least significant first
  const std::uint32_t bits_per_pixel = big_endian_word(dump, 44);
  const std::uint32_t bytes_per_line = big_endian_word(dump, 48);
  const std::uint32_t red_mask = big_endian_word(dump, 56);
  const std::uint32_t green_mask = big_endian_word(dump, 60);
  const std::uint32_t blue_mask = big_endian_word(dump, 64);
  const std::uint32_t colour_count = big_endian_word(dump, 76);
  constexpr std::uint32_t kZPixmap = 2;
  // Pixel data follows the header and a colour map of 12 bytes per entry. For example, a 100-byte
  // header with 16 colours puts the data at 292.
  const std::size_t data_start = header_size + colour_count * 12u;
  // Only Z-format pixmaps of 24 or 32 bits with nonzero masks whose rows all fit in dump are
  // decoded; anything else gives the empty frame.
  if (pixmap_format != kZPixmap || (bits_per_pixel != 24 && bits_per_pixel != 32) ||
      red_mask == 0 || green_mask == 0 || blue_mask == 0 ||
      data_start + bytes_per_line * static_cast<std::size_t>(height_px) > dump.size()) {
    return frame;
  }
  // Keeps the mask's bits and shifts them down by the mask's trailing zero count, so mask
  // 0x00FF0000 shifts by 16. The zero-mask check above matters because __builtin_ctz(0) is
  // undefined.
  const auto channel = [](std::uint32_t value, std::uint32_t mask) {
    return (value & mask) >> __builtin_ctz(mask);
  };
  frame.width_px = width_px;
  frame.height_px = height_px;
  frame.pixels.resize(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px));
  const std::size_t bytes_per_pixel = bits_per_pixel / 8;
  for (int y = 0; y < height_px; ++y) {
    for (int x = 0; x < width_px; ++x) {
      const std::size_t at =
          data_start + static_cast<std::size_t>(y) * bytes_per_line + x * bytes_per_pixel;
      std::uint32_t value = 0;
      for (std::size_t index = 0; index < bytes_per_pixel; ++index) {
        const auto byte = static_cast<std::uint8_t>(dump[at + index]);
        // With byte_order 0, the bytes 11 22 33 give 0x332211; with any other value they give
        // 0x112233.
        value = byte_order == 0 ? value | static_cast<std::uint32_t>(byte) << (8 * index)
                                : value << 8 | byte;
      }
      frame.pixels[static_cast<std::size_t>(y * width_px + x)] = channel(value, red_mask) << 16 |
                                                                 channel(value, green_mask) << 8 |
                                                                 channel(value, blue_mask);
    }
  }
  return frame;
}

}  // namespace dwellkit::testing

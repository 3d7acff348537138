// The CGA's colours as the monitor shows them: one table for every picture, window and tool.
#pragma once

#include <array>
#include <cstdint>

namespace dwellkit::imaging {

struct Rgb {
  std::uint8_t r, g, b;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen CGA colours as the monitor shows them, by colour number.
// clang-format off
inline constexpr auto kCgaColours = std::to_array<Rgb>({
  //  r     g     b          number
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light gray
    {0x55, 0x55, 0x55},  //  8 dark gray
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
});
// clang-format on

// Colours 1-3 of palette 1 of the four-colour mode; colour 0 is the background colour.
inline constexpr std::array<std::uint8_t, 3> kPalette1Colours{11, 13, 15};

}  // namespace dwellkit::imaging

// Video modes of the virtual PC: the three text modes the console selects and the two CGA
// graphics modes the graphics kernel selects.
#pragma once

#include <cstdint>

namespace dwellkit::platform {

// Numbers as the console's textmode call takes them.
enum class TextMode : std::uint8_t {
  Colour40 = 1,  // 40x25 colour
  Mono80 = 2,    // 80x25 black and white
  Colour80 = 3,  // 80x25 colour
};

// Numbers as the graphics kernel's setgraphmode takes them for the CGA driver.
enum class GraphicsMode : std::uint8_t {
  Cga320Palette1 = 1,  // 320x200, four colours, palette 1
  Cga640 = 4,          // 640x200, two colours
};

inline constexpr int kRows = 25;
inline constexpr int kMaxColumns = 80;

constexpr int columns_of(TextMode mode) {
  return mode == TextMode::Colour40 ? 40 : 80;
}

// Colours by number, as text attributes and the graphics background use them.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

}  // namespace dwellkit::platform

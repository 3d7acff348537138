// Pictures as braille characters, for terminals without a pixel protocol. The 640x200 screen is
// OR-reduced to the 160x100 dots of 80x25 braille cells, each dot standing for 4x2 pixels: thin
// lines and circles stay continuous, which block and sextant symbols do not manage.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics_kernel.h"
#include "platform/video.h"

namespace dwellkit::terminal {

inline constexpr int kBrailleColumns = platform::kMaxColumns;
inline constexpr int kBrailleRows = platform::kRows;

struct BrailleCell {
  std::uint8_t dots = 0;  // bit set per raised dot, as in U+2800 + dots
  // The pixel value most of the cell's lit pixels have (1 in the two-colour mode, 1-3 in the
  // four-colour mode); 0 when none is lit.
  std::uint8_t value = 0;
};

using BrailleScreen = std::array<BrailleCell, kBrailleColumns * kBrailleRows>;

// A dot is raised when any of its pixels differs from pixel value 0 (black, or the background
// colour of the four-colour mode). Either mode keeps 8 screen pixels in a byte, so a byte fills
// one cell column and each of its nibbles one dot.
void to_braille(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                BrailleScreen& screen);

constexpr const BrailleCell& cell_at(const BrailleScreen& screen, int column, int row) {
  return screen[static_cast<std::size_t>(row * kBrailleColumns + column)];
}

// Appends the UTF-8 form of the braille character with these dots (always three bytes).
inline void append_braille(std::string& out, std::uint8_t dots) {
  const char32_t character = 0x2800 + dots;
  out.push_back(static_cast<char>(0xE0 | (character >> 12)));
  out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
}

}  // namespace dwellkit::terminal

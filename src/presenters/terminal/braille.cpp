#include "presenters/terminal/braille.h"

namespace dwellkit::terminal {

namespace {

// Dot bits by dot row within the cell (0-3), for the left and the right dot.
// clang-format off
//                                                  left  right
constexpr std::array<std::array<std::uint8_t, 2>, 4> kDotBits{{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};
// clang-format on

constexpr int kScanLinesPerCell = 8;
constexpr int kScanLinesPerDot = 2;

}  // namespace

void to_braille(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                BrailleScreen& screen) {
  const bool four_colour = mode == platform::GraphicsMode::Cga320Palette1;
  for (int row = 0; row < kBrailleRows; ++row) {
    for (int column = 0; column < kBrailleColumns; ++column) {
      std::uint8_t dots = 0;
      std::array<std::uint8_t, 4> value_counts{};
      for (int line = 0; line < kScanLinesPerCell; ++line) {
        const std::uint8_t byte =
            frame[platform::frame_offset(row * kScanLinesPerCell + line, column)];
        const auto& bits = kDotBits[static_cast<std::size_t>(line / kScanLinesPerDot)];
        if (byte & 0xF0) dots |= bits[0];
        if (byte & 0x0F) dots |= bits[1];
        if (four_colour) {
          for (int shift = 0; shift < 8; shift += 2) ++value_counts[(byte >> shift) & 3];
        }
      }
      std::uint8_t value = 0;
      if (dots != 0) {
        value = 1;
        for (std::uint8_t candidate = 2; four_colour && candidate <= 3; ++candidate) {
          if (value_counts[candidate] > value_counts[value]) value = candidate;
        }
      }
      screen[static_cast<std::size_t>(row * kBrailleColumns + column)] = {dots, value};
    }
  }
}

}  // namespace dwellkit::terminal

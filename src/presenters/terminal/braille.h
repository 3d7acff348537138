// Pictures as braille characters, for terminals without a pixel protocol. The 640x200 screen is
// OR-reduced to the 160x100 dots of 80x25 braille cells, each dot standing for 4x2 pixels: thin
// lines and circles stay continuous, which block and sextant symbols do not manage. A terminal of
// 160x50 cells or more gets the picture at twice the size (320x200 dots of 2x1 pixels); one of
// exactly 24 rows gets it in 96 dot rows, two text rows of the screen sharing one cell row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/picture_text.h"
#include "platform/cp437.h"
#include "platform/graphics_kernel.h"
#include "platform/video.h"

namespace dwellkit::terminal {

inline constexpr int kBrailleColumns = platform::kMaxColumns;
inline constexpr int kBrailleRows = platform::kRows;
inline constexpr int kMaxBrailleColumns = 2 * kBrailleColumns;
inline constexpr int kMaxBrailleRows = 2 * kBrailleRows;

// How the picture's 8x8 text cells map onto braille cells.
struct BrailleLayout {
  int scale = 1;        // 1: a braille cell per text cell; 2: 2x2 braille cells per text cell
  int merged_row = -1;  // at scale 1: text rows merged_row and merged_row + 1 share a cell row
  int columns() const { return kBrailleColumns * scale; }
  int rows() const { return kBrailleRows * scale - (merged_row >= 0 ? 1 : 0); }
  // The braille cell row a text row's first line lands on.
  int row_of_text_row(int text_row) const {
    if (merged_row >= 0 && text_row > merged_row) return text_row - 1;
    return text_row * scale;
  }
};

struct BrailleCell {
  std::uint8_t dots = 0;  // bit set per raised dot, as in U+2800 + dots
  // The pixel value most of the cell's lit pixels have (1 in the two-colour mode, 1-3 in the
  // four-colour mode); 0 when none is lit.
  std::uint8_t value = 0;
};

using BrailleScreen =
    std::array<BrailleCell, std::size_t{kMaxBrailleColumns} * std::size_t{kMaxBrailleRows}>;

// A dot is raised when any of its pixels differs from pixel value 0 (black, or the background
// colour of the four-colour mode). Either mode keeps 8 screen pixels in a byte, so a byte fills
// one cell column (two at scale 2) and each of its nibbles one dot (one cell at scale 2).
// Cells are stored row by row, layout.columns() to a row.
void to_braille(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                BrailleScreen& screen, const BrailleLayout& layout = {});

constexpr const BrailleCell& cell_at(const BrailleScreen& screen, int column, int row,
                                     int columns = kBrailleColumns) {
  return screen[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(column)];
}

// Appends the UTF-8 form of the braille character with these dots (always three bytes).
inline void append_braille(std::string& out, std::uint8_t dots) {
  platform::append_utf8(out, char32_t{0x2800} + dots);
}

// The braille layout for a terminal of this many rows and columns, given the picture's text:
// twice the size from 160x50 cells; at exactly 24 rows, the lowest two neighbouring text rows that
// carry no text merged into one (failing that, a text-free row merged into the one above it), so
// that every text keeps a cell of its own.
BrailleLayout braille_layout_for(int terminal_rows, int terminal_columns,
                                 const std::vector<imaging::TextRun>& runs);

}  // namespace dwellkit::terminal

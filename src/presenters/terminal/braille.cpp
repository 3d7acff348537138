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

// Counts the pixel values (0-3) of one frame-buffer byte where mask picks pixels.
void count_values(std::uint8_t byte, std::uint8_t mask, std::array<std::uint8_t, 4>& counts) {
  for (int shift = 0; shift < 8; shift += 2) {
    if ((mask >> shift) & 3) ++counts[(byte >> shift) & 3];
  }
}

// One braille cell from the scan lines [first_line, first_line + 4 * lines_per_dot) of the given
// bits of one frame-buffer byte column: left_mask and right_mask pick each dot's pixels.
BrailleCell cell_from(const platform::FrameBuffer& frame, bool four_colour, int byte_column,
                      int first_line, int lines_per_dot, std::uint8_t left_mask,
                      std::uint8_t right_mask) {
  std::uint8_t dots = 0;
  std::array<std::uint8_t, 4> value_counts{};
  const std::uint8_t cell_mask = left_mask | right_mask;
  for (int dot_row = 0; dot_row < 4; ++dot_row) {
    const auto& bits = kDotBits[static_cast<std::size_t>(dot_row)];
    for (int line = 0; line < lines_per_dot; ++line) {
      const std::uint8_t byte =
          frame[platform::frame_offset(first_line + dot_row * lines_per_dot + line, byte_column)];
      if (byte & left_mask) dots |= bits[0];
      if (byte & right_mask) dots |= bits[1];
      if (four_colour && (byte & cell_mask)) count_values(byte, cell_mask, value_counts);
    }
  }
  std::uint8_t value = 0;
  if (dots != 0) {
    value = 1;
    for (std::uint8_t candidate = 2; four_colour && candidate <= 3; ++candidate) {
      if (value_counts[candidate] > value_counts[value]) value = candidate;
    }
  }
  return {dots, value};
}

}  // namespace

void to_braille(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                BrailleScreen& screen, const BrailleLayout& layout) {
  const bool four_colour = mode == platform::GraphicsMode::Cga320Palette1;
  const int columns = layout.columns();
  for (int text_row = 0; text_row < kBrailleRows; ++text_row) {
    if (text_row == layout.merged_row + 1 && layout.merged_row >= 0) continue;
    const bool merged = text_row == layout.merged_row;
    for (int sub_row = 0; sub_row < layout.scale; ++sub_row) {
      // At scale 1 a dot is two scan lines (four in the merged row); at scale 2, one.
      const int lines_per_dot = layout.scale == 2 ? 1 : (merged ? 4 : 2);
      const int first_line = text_row * 8 + sub_row * 4;
      const int cell_row = layout.row_of_text_row(text_row) + sub_row;
      BrailleCell* out =
          &screen[static_cast<std::size_t>(cell_row) * static_cast<std::size_t>(columns)];
      for (int byte_column = 0; byte_column < platform::kBytesPerScanLine; ++byte_column) {
        if (layout.scale == 1) {
          *out++ =
              cell_from(frame, four_colour, byte_column, first_line, lines_per_dot, 0xF0, 0x0F);
        } else {
          *out++ = cell_from(frame, four_colour, byte_column, first_line, 1, 0xC0, 0x30);
          *out++ = cell_from(frame, four_colour, byte_column, first_line, 1, 0x0C, 0x03);
        }
      }
    }
  }
}

// The braille layout for a terminal of this many rows and columns, and the picture's text in it:
// twice the size from 160x50 cells; at exactly 24 rows, the two neighbouring text rows that carry
// no text merged into one (the lowest such pair; failing that, a text-free row joins the one
// above it).
BrailleLayout braille_layout_for(int terminal_rows, int terminal_columns,
                                 const std::vector<imaging::TextRun>& runs) {
  BrailleLayout layout;
  if (terminal_rows >= kMaxBrailleRows && terminal_columns >= kMaxBrailleColumns) {
    layout.scale = 2;
    return layout;
  }
  if (terminal_rows != kBrailleRows - 1) return layout;
  std::array<bool, kBrailleRows> has_text{};
  for (const imaging::TextRun& run : runs) {
    if (run.row >= 0 && run.row < kBrailleRows) has_text[static_cast<std::size_t>(run.row)] = true;
  }
  for (int row = kBrailleRows - 2; row >= 0; --row) {
    const auto at = static_cast<std::size_t>(row);
    if (!has_text[at] && !has_text[at + 1]) {
      layout.merged_row = row;
      return layout;
    }
  }
  layout.merged_row = kBrailleRows - 2;
  for (int row = kBrailleRows - 2; row >= 0; --row) {
    if (!has_text[static_cast<std::size_t>(row) + 1]) {
      layout.merged_row = row;
      break;
    }
  }
  return layout;
}

}  // namespace dwellkit::terminal

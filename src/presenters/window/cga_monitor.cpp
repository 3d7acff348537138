/*
 * Turns the virtual PC's display state into a picture and fits that picture to a window.
 * render_source picks one of three renderers from the console and graphics kernel: 8x8 text cells,
 * a 640-pixel mode at one bit per pixel, or a 320-pixel mode at two bits per pixel. All three fill
 * a SourceImage at one pixel per adapter pixel. fit_4_3 then gives the output area, and Scaler
 * copies the source into it by nearest centre, reusing its column map between frames of the same
 * widths.
 */
#include "presenters/window/cga_monitor.h"

#include <algorithm>
#include <cstring>

namespace dwellkit::window {

namespace {

using platform::GraphicsMode;
using platform::kRows;
using platform::TextMode;

constexpr int kCell_px = 8;

// The greys are computed at compile time from the colour palette, so the monochrome text mode
// costs no per-pixel conversion.
constexpr std::array<Rgb, 16> make_greys() {
  std::array<Rgb, 16> greys{};
  for (std::size_t colour = 0; colour < greys.size(); ++colour) {
    greys[colour] = grey_of(kCgaPalette[colour]);
  }
  return greys;
}
constexpr std::array<Rgb, 16> kGreys = make_greys();

void render_text(const platform::TextConsole& console, const platform::Font8x8& font,
                 bool cursor_phase_on, SourceImage& image) {
  const int columns = console.columns();
  // Only the monochrome 80-column mode swaps in the greys; every other text mode indexes the
  // colour palette directly.
  const auto& colours = console.mode() == TextMode::Mono80 ? kGreys : kCgaPalette;
  image.width_px = columns * kCell_px;
  image.height_px = kRows * kCell_px;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const platform::Cell& cell = console.cell(column, row);
      const Rgb foreground = colours[platform::foreground_of(cell.attribute)];
      const Rgb background = colours[platform::background_of(cell.attribute)];
      const auto& glyph = font[cell.code];
      // Rows and columns are 1-based, so cell (1,1) starts at pixel 0 and cell (2,1) starts 8
      // pixels to its right.
      Rgb* cell_origin = &image.pixels[static_cast<std::size_t>(
          ((row - 1) * kCell_px) * image.width_px + (column - 1) * kCell_px)];
      for (int line = 0; line < kCell_px; ++line) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(line)];
        Rgb* out = cell_origin + line * image.width_px;
        for (int bit = 0; bit < kCell_px; ++bit) {
          // The glyph's most significant bit is the leftmost pixel of the line.
          out[bit] = bits & (0x80 >> bit) ? foreground : background;
        }
      }
    }
  }
  // The cursor is drawn over the finished cell, so it hides the glyph's bottom lines for this
  // blink phase.
  if (!console.cursor_visible() || !cursor_phase_on) return;
  const int column = console.cursor_column();
  const int row = console.cursor_row();
  // A cursor placed outside the grid is not drawn, rather than written past the image.
  if (column < 1 || column > columns || row < 1 || row > kRows) return;
  const Rgb colour = colours[platform::foreground_of(console.cell(column, row).attribute)];
  for (int line = kCursorFirstLine_px; line < kCell_px; ++line) {
    Rgb* out = &image.pixels[static_cast<std::size_t>(
        ((row - 1) * kCell_px + line) * image.width_px + (column - 1) * kCell_px)];
    std::fill_n(out, kCell_px, colour);
  }
}

void render_two_colours(const platform::FrameBuffer& frame, SourceImage& image) {
  image.width_px = platform::kScreenWidth_px;
  image.height_px = platform::kScreenHeight_px;
  constexpr Rgb kOff = kCgaPalette[platform::kBlack];
  constexpr Rgb kOn = kCgaPalette[platform::kWhite];
  Rgb* out = image.pixels.data();
  for (int y = 0; y < platform::kScreenHeight_px; ++y) {
    for (int x_byte = 0; x_byte < platform::kBytesPerScanLine; ++x_byte) {
      const std::uint8_t bits = frame[platform::frame_offset(y, x_byte)];
      // One byte is eight pixels, left to right from bit 7; a set bit is white and a clear bit is
      // black.
      for (int bit = 0; bit < 8; ++bit) *out++ = bits & (0x80 >> bit) ? kOn : kOff;
    }
  }
}

void render_four_colours(const platform::FrameBuffer& frame, std::uint8_t background_colour,
                         SourceImage& image) {
  // The image is half the screen width because each byte holds only four pixels.
  image.width_px = platform::kScreenWidth_px / 2;
  image.height_px = platform::kScreenHeight_px;
  // Entry 0 is the chosen background colour, masked to the 16 palette entries; entries 1 to 3 are
  // fixed by palette 1.
  const std::array<Rgb, 4> colours{kCgaPalette[background_colour & 0x0F], kPalette1Colours[0],
                                   kPalette1Colours[1], kPalette1Colours[2]};
  Rgb* out = image.pixels.data();
  for (int y = 0; y < platform::kScreenHeight_px; ++y) {
    for (int x_byte = 0; x_byte < platform::kBytesPerScanLine; ++x_byte) {
      const std::uint8_t bits = frame[platform::frame_offset(y, x_byte)];
      // The first shift is 6, so the byte's top two bits are the leftmost pixel; byte 0b00011011
      // gives colours 0, 1, 2, 3.
      for (int shift = 6; shift >= 0; shift -= 2) *out++ = colours[(bits >> shift) & 3];
    }
  }
}

}  // namespace

void render_source(const platform::TextConsole& console, const platform::GraphicsKernel& graphics,
                   const platform::Font8x8& font, bool cursor_phase_on, SourceImage& image) {
  if (!console.graphics_on()) {
    render_text(console, font, cursor_phase_on, image);
  } else if (graphics.mode() == GraphicsMode::Cga640) {
    render_two_colours(graphics.frame_buffer(), image);
  } else {
    render_four_colours(graphics.frame_buffer(), graphics.background_colour(), image);
  }
}

Viewport fit_4_3(int output_width_px, int output_height_px) {
  Viewport viewport;
  if (output_width_px <= 0 || output_height_px <= 0) return viewport;
  // Compare width:height with 4:3 in whole numbers; the other side is then rounded down.
  if (static_cast<std::int64_t>(output_width_px) * 3 >
      static_cast<std::int64_t>(output_height_px) * 4) {
    viewport.height_px = output_height_px;
    // A 1920x1080 output is wider than 4:3 (5760 > 4320), so its height is kept and its width is
    // 1440, centred at x 240.
    viewport.width_px = static_cast<int>(static_cast<std::int64_t>(output_height_px) * 4 / 3);
  } else {
    viewport.width_px = output_width_px;
    // A 1000x1000 output gets a 1000x750 area, centred at y 125.
    viewport.height_px = static_cast<int>(static_cast<std::int64_t>(output_width_px) * 3 / 4);
  }
  viewport.x_px = (output_width_px - viewport.width_px) / 2;
  viewport.y_px = (output_height_px - viewport.height_px) / 2;
  return viewport;
}

void Scaler::scale(const SourceImage& image, Rgb* pixels, int width_px, int height_px,
                   int pitch_px) {
  if (width_px <= 0 || height_px <= 0) return;
  // The map depends only on the source and output widths; the output height is resolved per row,
  // so it needs no cache.
  if (mapped_source_width_px_ != image.width_px || mapped_output_width_px_ != width_px) {
    column_map_.resize(static_cast<std::size_t>(width_px));
    for (int x = 0; x < width_px; ++x) {
      column_map_[static_cast<std::size_t>(x)] =
          static_cast<std::uint16_t>(source_index(x, width_px, image.width_px));
    }
    mapped_source_width_px_ = image.width_px;
    mapped_output_width_px_ = width_px;
  }
  int previous_source_row = -1;
  const Rgb* previous_row = nullptr;
  for (int y = 0; y < height_px; ++y) {
    Rgb* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch_px;
    const int source_row = source_index(y, height_px, image.height_px);
    // A repeated source row is copied from the output row just written. For example, 200 source
    // rows into 400 output rows gives source rows 0, 0, 1, 1 and so on.
    if (source_row == previous_source_row) {
      std::memcpy(out, previous_row, static_cast<std::size_t>(width_px) * sizeof(Rgb));
    } else {
      const Rgb* in = &image.pixels[static_cast<std::size_t>(source_row * image.width_px)];
      for (int x = 0; x < width_px; ++x) out[x] = in[column_map_[static_cast<std::size_t>(x)]];
      previous_source_row = source_row;
    }
    previous_row = out;
  }
}

WindowSize initial_window_size(int usable_width_px, int usable_height_px) {
  WindowSize size;
  // Factor 1 is the default; if 1280x960 does not fit, the loop never runs. A 2560x1440 area stops
  // after factor 3 and yields 1920x1440.
  for (int factor = 2; 640 * factor <= usable_width_px && 480 * factor <= usable_height_px;
       ++factor) {
    size = {640 * factor, 480 * factor};
  }
  return size;
}

}  // namespace dwellkit::window

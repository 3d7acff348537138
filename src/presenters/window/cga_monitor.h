// What a CGA monitor shows for the virtual PC, as pixels: the text modes drawn from the character
// generator's 8x8 font, the two graphics modes from the frame buffer, and the picture scaled to a
// 4:3 area with every source row and column repeated a whole number of times. No SDL here, so
// tests and benchmarks can compose frames without a display.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/cga_colours.h"
#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"
#include "platform/text_console.h"

namespace dwellkit::window {

// 0x00RRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888 with the alpha byte left 0.
using Rgb = std::uint32_t;

constexpr Rgb packed(const imaging::Rgb& colour) {
  return Rgb{colour.r} << 16 | Rgb{colour.g} << 8 | Rgb{colour.b};
}

// The sixteen CGA colours, by colour number, from the one table every picture uses.
inline constexpr std::array<Rgb, 16> kCgaPalette = [] {
  std::array<Rgb, 16> palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    palette[colour] = packed(imaging::kCgaColours[colour]);
  }
  return palette;
}();

// The grey a black-and-white monitor shows for a colour: its luma (ITU-R BT.601), rounded.
constexpr Rgb grey_of(Rgb colour) {
  const unsigned red = (colour >> 16) & 0xFF;
  const unsigned green = (colour >> 8) & 0xFF;
  const unsigned blue = colour & 0xFF;
  const unsigned luma = (299 * red + 587 * green + 114 * blue + 500) / 1000;
  return luma << 16 | luma << 8 | luma;
}

// Colours 1, 2 and 3 of the four-colour mode's palette 1; colour 0 is the background colour.
inline constexpr std::array<Rgb, 3> kPalette1Colours{kCgaPalette[imaging::kPalette1Colours[0]],
                                                     kCgaPalette[imaging::kPalette1Colours[1]],
                                                     kCgaPalette[imaging::kPalette1Colours[2]]};

// The CGA's 6845 blinks the cursor at a sixteenth of the 60 Hz field rate: eight fields on,
// eight off.
inline constexpr std::uint32_t kCursorBlinkHalfPeriod_ms = 133;
constexpr bool cursor_blink_on(std::uint64_t now_ms) {
  return (now_ms / kCursorBlinkHalfPeriod_ms) % 2 == 0;
}
// The cursor is the cell's two bottom scan lines, in the cell's foreground colour.
inline constexpr int kCursorFirstLine_px = 6;

// The picture the adapter sends to the monitor, one pixel per adapter pixel: 640x200 for the
// 80-column text mode and the two-colour graphics mode, 320x200 for the 40-column text mode and
// the four-colour mode.
struct SourceImage {
  int width_px = platform::kScreenWidth_px;
  int height_px = platform::kScreenHeight_px;
  std::array<Rgb, platform::kScreenWidth_px * platform::kScreenHeight_px> pixels{};

  Rgb at(int x_px, int y_px) const {
    return pixels[static_cast<std::size_t>(y_px * width_px + x_px)];
  }
};

// Draws what the monitor shows now. cursor_phase_on is the blink phase of a visible cursor.
void render_source(const platform::TextConsole& console, const platform::GraphicsKernel& graphics,
                   const platform::Font8x8& font, bool cursor_phase_on, SourceImage& image);

// The largest 4:3 area centred in an output of the given size; the rest stays black.
struct Viewport {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const Viewport&, const Viewport&) = default;
};
Viewport fit_4_3(int output_width_px, int output_height_px);

// The source row (or column) an output row (or column) shows: the one under its centre. Every
// source row then covers a whole number of output rows, the floor or the ceiling of the scale
// factor, spread evenly down the picture.
constexpr int source_index(int output_index, int output_size, int source_size) {
  return static_cast<int>((2 * static_cast<std::int64_t>(output_index) + 1) * source_size /
                          (2 * static_cast<std::int64_t>(output_size)));
}

// Scales source images into a viewport-sized pixel area. Keeps the column map of the last size,
// so a frame costs one column lookup per pixel of each source row and a row copy per repeat.
class Scaler {
 public:
  // pixels: width_px x height_px, rows pitch_px apart.
  void scale(const SourceImage& image, Rgb* pixels, int width_px, int height_px, int pitch_px);

 private:
  std::vector<std::uint16_t> column_map_;
  int mapped_source_width_px_ = 0;
  int mapped_output_width_px_ = 0;
};

// The window's first size: the largest whole multiple of 640x480 that fits in the usable area,
// 640x480 at least.
struct WindowSize {
  int width_px = 640;
  int height_px = 480;
};
WindowSize initial_window_size(int usable_width_px, int usable_height_px);

}  // namespace dwellkit::window

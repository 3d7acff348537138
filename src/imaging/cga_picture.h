// CGA frame-buffer images as pixels: what the monitor shows for a frame buffer in either graphics
// mode, and the frame buffer that best matches a drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "imaging/png_image.h"
#include "platform/graphics_kernel.h"
#include "platform/video.h"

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

constexpr int width_of(platform::GraphicsMode mode) {
  return mode == platform::GraphicsMode::Cga640 ? platform::kScreenWidth_px
                                                : platform::kScreenWidth_px / 2;
}

// The colour number of pixel (x, y) in the mode's own resolution: 0/1 in the two-colour mode,
// 0-3 in the four-colour mode.
int pixel_value(const platform::FrameBuffer& frame, platform::GraphicsMode mode, int x_px,
                int y_px);

// The CGA colour (0-15) a pixel value shows as.
std::uint8_t cga_colour_of(platform::GraphicsMode mode, int value, std::uint8_t background_colour);

// The frame buffer at the mode's own resolution, one image pixel per screen pixel.
Image render_native(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                    std::uint8_t background_colour);

// The frame buffer as a 4:3 monitor shows it at 640x480: 320-pixel modes twice as wide, each of
// the 200 scan lines two or three image rows high, spread evenly.
Image render_monitor(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                     std::uint8_t background_colour);

// The frame buffer for a drawing at the mode's own resolution: two colours by luminance on a black
// screen (light pixels are white), four colours by the nearest of palette 1 with the background
// colour as colour 0. Transparent pixels are taken over the background. Nothing (and why) when the
// drawing has the wrong size.
std::optional<platform::FrameBuffer> frame_from_image(const Image& image,
                                                      platform::GraphicsMode mode,
                                                      std::uint8_t background_colour,
                                                      std::string& error);

}  // namespace dwellkit::imaging

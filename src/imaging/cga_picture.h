// CGA frame-buffer images as pixels: what the monitor shows for a frame buffer in either graphics
// mode, and the frame buffer that best matches a drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "imaging/cga_colours.h"
#include "imaging/image.h"
#include "platform/graphics_kernel.h"
#include "platform/outcome.h"
#include "platform/video.h"

namespace dwellkit::imaging {

constexpr int width_of(platform::GraphicsMode mode) {
  return mode == platform::GraphicsMode::Cga640 ? platform::kScreenWidth_px
                                                : platform::kScreenWidth_px / 2;
}

// The colour number of pixel (x, y) in the mode's own resolution: 0/1 in the two-colour mode,
// 0-3 in the four-colour mode.
int pixel_value(const platform::FrameBuffer& frame, platform::GraphicsMode mode, int x_px,
                int y_px);

// Sets pixel (x, y) in the mode's own resolution to a colour number, as pixel_value reads it.
void set_pixel_value(platform::FrameBuffer& frame, platform::GraphicsMode mode, int x_px, int y_px,
                     int value);

// The CGA colour (0-15) a pixel value shows as.
std::uint8_t cga_colour_of(platform::GraphicsMode mode, int value, std::uint8_t background_colour);

// The frame buffer at the mode's own resolution, one image pixel per screen pixel.
Image render_native(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                    std::uint8_t background_colour);

// The frame buffer as a 4:3 monitor shows it at 640x480: 320-pixel modes twice as wide, each of
// the 200 scan lines two or three image rows high, spread evenly.
Image render_monitor(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                     std::uint8_t background_colour);

inline constexpr int kMonitorWidth_px = 640;
inline constexpr int kMonitorHeight_px = 480;

// render_monitor into a caller's buffer of 640x480 pixels of channels bytes (3: RGB, 4: RGBA with
// opaque alpha), allocating nothing.
void render_monitor_into(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                         std::uint8_t background_colour, int channels,
                         std::span<std::uint8_t> pixels);

// The pixel values (0/1 or 0-3) of the frame buffer at the mode's own resolution, a byte each,
// rows top first, into values (at least width x 200 bytes).
void native_values(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                   std::span<std::uint8_t> values);

// The frame buffer for a drawing at the mode's own resolution: two colours by luminance on a black
// screen (light pixels are white), four colours by the nearest of palette 1 with the background
// colour as colour 0. Transparent pixels are taken over the background. The error says why when
// the drawing has the wrong size.
platform::Outcome<platform::FrameBuffer> frame_from_image(const Image& image,
                                                          platform::GraphicsMode mode,
                                                          std::uint8_t background_colour);

}  // namespace dwellkit::imaging

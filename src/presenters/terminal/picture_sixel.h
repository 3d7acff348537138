// Sixel images of CGA pictures, made from the frame buffer's own pixel values: one colour register
// for each ink, the paper left transparent to show the cells beneath (painted in the picture's
// background colour), and runs of a sixel coded as repeats. A line drawing is mostly paper, so
// this is a small fraction of an image that paints every pixel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics_kernel.h"
#include "platform/video.h"

namespace dwellkit::terminal {

// The picture's pixel values (0/1 in the two-colour mode, 0-3 in the four-colour mode; 0 is the
// paper) scaled to width_px x height_px, rows top first, into values. Each image pixel stands for
// the block of screen pixels it covers; a block with any ink in it shows ink, so a one-pixel line
// survives a picture made smaller.
void scale_values(std::span<const std::uint8_t> native, int native_width_px, int width_px,
                  int height_px, std::vector<std::uint8_t>& values);

// Whether the paper (value 0) is left to the cells beneath or painted in its colour, for a
// terminal whose cells beneath are not in the picture's background colour.
enum class Paper : std::uint8_t { Transparent, Painted };

// Replaces out with the sixel image (DCS ... ST) of values (width_px x height_px, as
// scale_values makes them) in which value v is drawn in colours[v] (0xRRGGBB) with colour
// register v; value 0, the paper, only when painted.
void encode_sixel_image(std::span<const std::uint8_t> values, int width_px, int height_px,
                        std::span<const std::uint32_t> colours, Paper paper, std::string& out);

}  // namespace dwellkit::terminal

// Makes the desktop icon from a decoded picture (dwellkit-pic decode): the drawing cut out of its
// background, set square at the monitor's 4:3 proportions, and scaled to SIZE pixels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "imaging/png_image.h"

namespace {

using dwellkit::imaging::Image;

// Compares image.channels bytes of the pixel at (x_px, y_px) with the same count at other.
bool same_pixel(const Image& image, int x_px, int y_px, const std::uint8_t* other) {
  const std::uint8_t* pixel = image.at(x_px, y_px);
  return std::equal(pixel, pixel + image.channels, other);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make_icon PICTURE.png ICON.png SIZE\n", stderr);
    return 2;
  }
  const int size_px = std::atoi(argv[3]);
  if (size_px <= 0) {
    std::fprintf(stderr, "make_icon: SIZE must be a number of pixels, not '%s'\n", argv[3]);
    return 2;
  }
  const auto picture = dwellkit::imaging::read_png(argv[1]);
  if (!picture) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], picture.error().message.c_str());
    return 1;
  }
  // The drawing's bounds: every pixel that is not the background of the top-left corner.
  const std::uint8_t* background = picture->at(0, 0);
  // The bounds start inverted, so the first pixel that differs from the corner sets all four of
  // them.
  int left = picture->width_px, right = -1, top = picture->height_px, bottom = -1;
  for (int y = 0; y < picture->height_px; ++y) {
    for (int x = 0; x < picture->width_px; ++x) {
      if (same_pixel(*picture, x, y, background)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // If right is still -1, every pixel matched the corner, and the whole picture is used as the
  // drawing.
  if (right < 0) {
    left = top = 0;
    right = picture->width_px - 1;
    bottom = picture->height_px - 1;
  }
  // A picture row is this many columns tall on the 4:3 monitor.
  const double row_height = (picture->width_px * 3.0 / 4.0) / picture->height_px;
  // Widths stay in picture columns and heights are scaled by row_height, which puts both in the
  // same units. For a 320x200 picture, row_height is 240/200 = 1.2, so 100 rows measure 120.
  const double width = right - left + 1;
  const double height = (bottom - top + 1) * row_height;
  // The square adds an 8% margin to the drawing's larger extent, and the origins centre the
  // drawing in it; origin_y is in scaled units, not rows.
  const double side = std::max(width, height) * 1.08;
  const double origin_x = left + width / 2 - side / 2;
  const double origin_y = top * row_height + height / 2 - side / 2;

  Image icon;
  icon.width_px = icon.height_px = size_px;
  icon.channels = 4;
  // The icon starts fully transparent, and samples that fall outside the picture leave it so.
  icon.pixels.assign(static_cast<std::size_t>(size_px * size_px * 4), 0);
  for (int y = 0; y < size_px; ++y) {
    for (int x = 0; x < size_px; ++x) {
      // Each icon pixel takes the nearest picture pixel at its centre. The vertical coordinate is
      // divided by row_height to turn it back into a picture row.
      const int source_x = static_cast<int>(origin_x + (x + 0.5) * side / size_px);
      const int source_y = static_cast<int>((origin_y + (y + 0.5) * side / size_px) / row_height);
      if (source_x < 0 || source_y < 0 || source_x >= picture->width_px ||
          source_y >= picture->height_px) {
        continue;
      }
      const std::uint8_t* pixel = picture->at(source_x, source_y);
      std::uint8_t* out = icon.pixels.data() + (static_cast<std::size_t>(y) * size_px + x) * 4;
      // Only the first three bytes of the source pixel are copied, and alpha is set to opaque.
      std::copy(pixel, pixel + 3, out);
      out[3] = 0xFF;
    }
  }
  // A write failure exits with 1, while bad arguments exit with 2.
  if (const auto written = dwellkit::imaging::write_png(argv[2], icon); !written) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[2], written.error().message.c_str());
    return 1;
  }
  return 0;
}

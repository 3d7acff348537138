// An image as plain pixels, without any file format: what the CGA renderings produce and what the
// PNG reader and writer take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dwellkit::imaging {

// 8-bit RGBA or RGB pixels, rows top first, no padding.
struct Image {
  int width_px = 0;
  int height_px = 0;
  int channels = 3;  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> pixels;

  const std::uint8_t* at(int x_px, int y_px) const {
    return pixels.data() + (static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px) +
                            static_cast<std::size_t>(x_px)) *
                               static_cast<std::size_t>(channels);
  }
};

}  // namespace dwellkit::imaging

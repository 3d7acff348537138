// PNG files in and out, through libpng's simplified interface. Files are written whole or not at
// all: into a temporary file beside the target, then renamed over it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// Reads any PNG as RGBA; nothing (and why in error) when it cannot.
std::optional<Image> read_png(const std::string& path, std::string& error);

// Encodes an image as PNG bytes; nothing (and why in error) when libpng refuses.
std::optional<std::vector<std::uint8_t>> encode_png(const Image& image, std::string& error);

// Writes an image as a PNG file, whole or not at all.
bool write_png(const std::string& path, const Image& image, std::string& error);

// Writes bytes to path through a temporary file in the same directory and a rename, so that a
// failure never leaves a partial file under path.
bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string& error);

}  // namespace dwellkit::imaging

// PNG files in and out, through libpng's simplified interface. Files are written whole or not at
// all: into a temporary file beside the target, then renamed over it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imaging/cga_colours.h"
#include "imaging/image.h"
#include "platform/outcome.h"

namespace dwellkit::imaging {

// Reads any PNG as RGBA; the error says why it cannot.
platform::Outcome<Image> read_png(const std::string& path);

// Encodes an image as PNG bytes; the error says why libpng refuses.
platform::Outcome<std::vector<std::uint8_t>> encode_png(const Image& image);

// Encodes an image of palette indices (one byte a pixel) as a colour-mapped PNG into out, which
// keeps its capacity between calls; the error says why libpng refuses.
platform::Outcome<void> encode_indexed_png(int width_px, int height_px,
                                           std::span<const std::uint8_t> indices,
                                           std::span<const Rgb> palette,
                                           std::vector<std::uint8_t>& out);

// Writes an image as a PNG file, whole or not at all.
platform::Outcome<void> write_png(const std::string& path, const Image& image);

// Writes bytes to path through a temporary file in the same directory and a rename, so that a
// failure never leaves a partial file under path.
platform::Outcome<void> write_file_atomically(const std::string& path,
                                              std::span<const std::uint8_t> bytes);

}  // namespace dwellkit::imaging

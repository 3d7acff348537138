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

namespace dwellkit::imaging {

// Reads any PNG as RGBA; nothing (and why in error) when it cannot.
std::optional<Image> read_png(const std::string& path, std::string& error);

// Encodes an image as PNG bytes; nothing (and why in error) when libpng refuses.
std::optional<std::vector<std::uint8_t>> encode_png(const Image& image, std::string& error);

// Encodes an image of palette indices (one byte a pixel) as a colour-mapped PNG into out, which
// keeps its capacity between calls; false (and why in error) when libpng refuses.
bool encode_indexed_png(int width_px, int height_px, std::span<const std::uint8_t> indices,
                        std::span<const Rgb> palette, std::vector<std::uint8_t>& out,
                        std::string& error);

// Writes an image as a PNG file, whole or not at all.
bool write_png(const std::string& path, const Image& image, std::string& error);

// Writes bytes to path through a temporary file in the same directory and a rename, so that a
// failure never leaves a partial file under path.
bool write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::string& error);

}  // namespace dwellkit::imaging

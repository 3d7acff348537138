// PNG files for code in programs that should not load libpng unless they write a PNG file (the
// headless presenter's screen dumps): libpng's functions come from the dwellkit-png module beside
// the program, opened on first use, or from the program itself when it links them in.
#pragma once

#include <optional>
#include <string>

#include "imaging/image.h"

namespace dwellkit::imaging {

struct PngFunctions {
  std::optional<Image> (*read_png)(const std::string& path, std::string& error);
  bool (*write_png)(const std::string& path, const Image& image, std::string& error);
};

// Nothing when the program neither links them nor finds its module.
const PngFunctions* png_functions();

}  // namespace dwellkit::imaging

// The entry point the module (and a program that links libpng in) provides.
extern "C" const dwellkit::imaging::PngFunctions* dwellkit_png_functions();

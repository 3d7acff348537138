// The PNG functions as the dwellkit-png module offers them, and as programs that link libpng
// in offer them to the code that looks for the module.
#include "imaging/png_image.h"
#include "imaging/png_loader.h"

extern "C" const dwellkit::imaging::PngFunctions* dwellkit_png_functions() {
  static const dwellkit::imaging::PngFunctions functions{&dwellkit::imaging::read_png,
                                                         &dwellkit::imaging::write_png};
  return &functions;
}

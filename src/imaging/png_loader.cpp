/*
 * Finds the PNG functions on the first call and keeps that answer, null included, for every later
 * call, so the module is looked up at most once.
 */
#include "imaging/png_loader.h"

#include "platform/program_module.h"

// Weak: defined only in programs that link the PNG functions in.
extern "C" const dwellkit::imaging::PngFunctions* dwellkit_png_functions() __attribute__((weak));

namespace dwellkit::imaging {

const PngFunctions* png_functions() {
  static const PngFunctions* const functions = []() -> const PngFunctions* {
    // An undefined weak symbol has a null address, so the module is searched only when the program
    // has no definition of its own.
    if (dwellkit_png_functions != nullptr) return dwellkit_png_functions();
    using Entry = const PngFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(
        platform::program_module_symbol("dwellkit-png.so", "dwellkit_png_functions"));
    return entry != nullptr ? entry() : nullptr;
  }();
  return functions;
}

}  // namespace dwellkit::imaging

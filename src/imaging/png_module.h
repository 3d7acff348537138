// PNG writing and encoding for the executables, through the PNG module: libpng is loaded by the
// first call, so runs that make no PNG never map it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/png_image.h"
#include "platform/module_entry.h"
#include "platform/outcome.h"

namespace dwellkit::png_module {

inline constexpr const char* kPngModule = "dwellkit-png.so";

// As imaging::write_png and imaging::encode_png; when the module cannot be loaded they fail
// with a NotInstalled error.
platform::Outcome<void> write_png(const std::string& path, const imaging::Image& image);
platform::Outcome<std::vector<std::uint8_t>> encode_png(const imaging::Image& image);

// The module's entry points.
using WriteEntry = bool(const std::string& path, const imaging::Image& image, std::string& error);
using EncodeEntry = bool(const imaging::Image& image, std::vector<std::uint8_t>& bytes,
                         std::string& error);
inline constexpr const char* kWriteEntry = "dwellkit_png_write";
inline constexpr const char* kEncodeEntry = "dwellkit_png_encode";

}  // namespace dwellkit::png_module

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::png_module::WriteEntry dwellkit_png_write;
extern "C" DWELLKIT_MODULE_ENTRY dwellkit::png_module::EncodeEntry dwellkit_png_encode;

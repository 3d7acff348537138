// The PNG module: imaging's libpng code behind two C entry points.
#include "imaging/png_module.h"

extern "C" bool dwellkit_png_write(const std::string& path, const dwellkit::imaging::Image& image,
                                   std::string& error) {
  return dwellkit::imaging::write_png(path, image, error);
}

extern "C" bool dwellkit_png_encode(const dwellkit::imaging::Image& image,
                                    std::vector<std::uint8_t>& bytes, std::string& error) {
  auto encoded = dwellkit::imaging::encode_png(image, error);
  if (!encoded) return false;
  bytes = std::move(*encoded);
  return true;
}

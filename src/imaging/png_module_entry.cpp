// The PNG module: imaging's libpng code behind two C entry points.
#include "imaging/png_module.h"

// Calls imaging::write_png; the Outcome's message is copied into error only on failure, and the
// return value says which.
extern "C" bool dwellkit_png_write(const std::string& path, const dwellkit::imaging::Image& image,
                                   std::string& error) {
  const dwellkit::platform::Outcome<void> written = dwellkit::imaging::write_png(path, image);
  if (!written) error = written.error().message;
  return written.ok();
}

extern "C" bool dwellkit_png_encode(const dwellkit::imaging::Image& image,
                                    std::vector<std::uint8_t>& bytes, std::string& error) {
  dwellkit::platform::Outcome<std::vector<std::uint8_t>> encoded =
      dwellkit::imaging::encode_png(image);
  if (!encoded) {
    error = encoded.error().message;
    return false;
  }
  // The caller's vector is replaced by the encoded bytes; on failure it is left as it was.
  bytes = std::move(*encoded);
  return true;
}

#include "imaging/png_image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace dwellkit::imaging {

using platform::failure;

platform::Outcome<Image> read_png(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    std::string message = png.message;
    png_image_free(&png);
    return failure(std::move(message));
  }
  // The header is read; nothing the size of the image is yet. A picture is at most 640x200, so
  // a file that declares far more is refused here rather than allocated.
  constexpr png_uint_32 kMaxSide_px = 4096;
  if (png.width > kMaxSide_px || png.height > kMaxSide_px) {
    std::string message = "it declares " + std::to_string(png.width) + "x" +
                          std::to_string(png.height) + " pixels; at most " +
                          std::to_string(kMaxSide_px) + "x" + std::to_string(kMaxSide_px) +
                          " are read";
    png_image_free(&png);
    return failure(std::move(message));
  }
  png.format = PNG_FORMAT_RGBA;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), 4, {}};
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    std::string message = png.message;
    png_image_free(&png);
    return failure(std::move(message));
  }
  return image;
}

namespace {

// Compresses png's image into out, reusing out's capacity. When that is too small libpng says how
// much is needed and the second try fits; an empty buffer's first try only measures.
platform::Outcome<void> write_into(png_image& png, const void* pixels, const void* colour_map,
                                   std::vector<std::uint8_t>& out) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const png_alloc_size_t offered = out.capacity();
    png_alloc_size_t size = offered;
    out.resize(offered);
    const bool written = png_image_write_to_memory(&png, offered == 0 ? nullptr : out.data(), &size,
                                                   0, pixels, 0, colour_map);
    if (written && offered != 0) {
      out.resize(size);
      return {};
    }
    // A size that did not grow means the write failed for another reason, which png says.
    if (size <= offered) return failure(png.message);
    out.reserve(size);
  }
  return failure("the PNG did not fit the size libpng asked for");
}

}  // namespace

platform::Outcome<std::vector<std::uint8_t>> encode_png(const Image& image) {
  if (image.width_px <= 0 || image.height_px <= 0 || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<std::size_t>(image.width_px) *
                                 static_cast<std::size_t>(image.height_px) *
                                 static_cast<std::size_t>(image.channels)) {
    return failure("not a whole image");
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width_px);
  png.height = static_cast<png_uint_32>(image.height_px);
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes;
  if (platform::Outcome<void> written = write_into(png, image.pixels.data(), nullptr, bytes);
      !written) {
    return written.error();
  }
  return bytes;
}

platform::Outcome<void> encode_indexed_png(int width_px, int height_px,
                                           std::span<const std::uint8_t> indices,
                                           std::span<const Rgb> palette,
                                           std::vector<std::uint8_t>& out) {
  if (width_px <= 0 || height_px <= 0 || palette.empty() || palette.size() > 256 ||
      indices.size() != static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px)) {
    return failure("not a whole image");
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width_px);
  png.height = static_cast<png_uint_32>(height_px);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(palette.size());
  // Rgb is three bytes, as libpng's RGB colour-map entries are.
  static_assert(sizeof(Rgb) == 3);
  return write_into(png, indices.data(), palette.data(), out);
}

platform::Outcome<void> write_png(const std::string& path, const Image& image) {
  const platform::Outcome<std::vector<std::uint8_t>> bytes = encode_png(image);
  if (!bytes) return bytes.error();
  return write_file_atomically(path, *bytes);
}

platform::Outcome<void> write_file_atomically(const std::string& path,
                                              std::span<const std::uint8_t> bytes) {
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return failure(std::strerror(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  const int write_errno = done < bytes.size() ? (errno != 0 ? errno : EIO) : 0;
  // mkstemp makes the file private; a picture is as readable as any file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor, 0666 & ~mask);
  const bool closed = ::close(descriptor) == 0;
  if (write_errno != 0 || !closed) {
    const int reason = write_errno != 0 ? write_errno : errno;
    ::unlink(temporary.c_str());
    return failure(std::strerror(reason));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return failure(std::strerror(reason));
  }
  return {};
}

}  // namespace dwellkit::imaging

// Feeds arbitrary picture files to the in-place expansion: the first two bytes are the file's
// length field, the rest its encoded bytes. Checks that nothing outside the buffer is touched
// (ASan), that the buffer below the expanded image keeps what it held, and that any complete
// image encodes and expands back to itself.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "program/pictures/picture_format.h"

using dwellkit::program::kPictureImageSize;

namespace {

// What the buffer held before the load: an old picture's bytes, here one value throughout.
constexpr std::uint8_t kHeldBefore = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t length = static_cast<std::size_t>(data[0] | data[1] << 8);
  // Exactly the buffer's size on the heap, so any stray access lands in a redzone.
  const auto buffer = std::make_unique<std::uint8_t[]>(kPictureImageSize);
  std::memset(buffer.get(), kHeldBefore, kPictureImageSize);
  const std::size_t content = std::min(size - 2, kPictureImageSize);
  std::copy_n(data + 2, content, buffer.get());
  const std::span<std::uint8_t, kPictureImageSize> image(buffer.get(), kPictureImageSize);

  const auto expansion = dwellkit::program::expand_in_place(image, length);

  if (expansion.image_start > kPictureImageSize) std::abort();
  const std::size_t read_in = std::max(content, std::min(length, kPictureImageSize));
  static const auto held = [] {
    std::array<std::uint8_t, kPictureImageSize> bytes;
    bytes.fill(kHeldBefore);
    return bytes;
  }();
  if (read_in < expansion.image_start &&
      std::memcmp(buffer.get() + read_in, held.data(), expansion.image_start - read_in) != 0) {
    std::abort();
  }
  if (expansion.end == dwellkit::program::ExpansionEnd::Complete && expansion.image_start == 0) {
    std::array<std::uint8_t, kPictureImageSize> tokens{};
    const auto encoding = dwellkit::program::encode_picture(image, tokens);
    if (encoding.fault != dwellkit::program::EncodeFault::None) std::abort();
    std::array<std::uint8_t, kPictureImageSize> again{};
    std::copy_n(tokens.begin(), encoding.length, again.begin());
    dwellkit::program::expand_in_place(again, encoding.length);
    if (std::memcmp(again.data(), buffer.get(), kPictureImageSize) != 0) std::abort();
  }
  return 0;
}

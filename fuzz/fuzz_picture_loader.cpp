// Feeds arbitrary picture files to the in-place expansion: the first two bytes are the file's
// length field, the rest its encoded bytes. Checks that nothing outside the buffer is touched
// (ASan), that the buffer below the expanded image keeps what it held, and that any complete
// image encodes and expands back to itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "program/pictures/picture_format.h"

using dwellkit::program::kPictureImageSize;

namespace {

std::uint8_t held_before(std::size_t at) {
  return static_cast<std::uint8_t>(at * 7 + 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t length = static_cast<std::size_t>(data[0] | data[1] << 8);
  // Exactly the buffer's size on the heap, so any stray access lands in a redzone.
  const auto buffer = std::make_unique<std::uint8_t[]>(kPictureImageSize);
  for (std::size_t at = 0; at < kPictureImageSize; ++at) buffer[at] = held_before(at);
  const std::size_t content = std::min(size - 2, kPictureImageSize);
  std::copy_n(data + 2, content, buffer.get());
  const std::span<std::uint8_t, kPictureImageSize> image(buffer.get(), kPictureImageSize);

  const auto expansion = dwellkit::program::expand_in_place(image, length);

  if (expansion.image_start > kPictureImageSize) std::abort();
  const std::size_t read_in = std::max(content, std::min(length, kPictureImageSize));
  for (std::size_t at = read_in; at < expansion.image_start; ++at) {
    if (buffer[at] != held_before(at)) std::abort();
  }
  if (expansion.end == dwellkit::program::ExpansionEnd::Complete && expansion.image_start == 0) {
    std::array<std::uint8_t, kPictureImageSize> tokens{};
    const auto encoding = dwellkit::program::encode_picture(image, tokens);
    if (encoding.fault != dwellkit::program::EncodeFault::None) std::abort();
    std::array<std::uint8_t, kPictureImageSize> again{};
    std::copy_n(tokens.begin(), encoding.length, again.begin());
    dwellkit::program::expand_in_place(again, encoding.length);
    if (!std::equal(again.begin(), again.end(), buffer.get())) std::abort();
  }
  return 0;
}

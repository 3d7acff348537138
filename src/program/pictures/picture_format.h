// The picture file format without files: expanding encoded tokens in place, and encoding an image
// into tokens. The loader, the picture tool, the tests and the fuzzer share these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics_kernel.h"

namespace dwellkit::program {

inline constexpr std::size_t kPictureImageSize = platform::kFrameBufferSize;
inline constexpr std::size_t kPictureHeaderSize = 2;
// A zero-run token stands for at most this many zero bytes.
inline constexpr std::size_t kMaxZeroRun = 255;

using PictureImage = std::span<std::uint8_t, kPictureImageSize>;
using ConstPictureImage = std::span<const std::uint8_t, kPictureImageSize>;

// Why an expansion ended.
enum class ExpansionEnd : std::uint8_t {
  Complete,      // every token was expanded
  PastTheStart,  // the next token would have written below byte 0: the tokens stand for more
                 // than 16384 bytes
  Overtakes,     // the next token would have overwritten encoded bytes not yet read
};

struct Expansion {
  ExpansionEnd end = ExpansionEnd::Complete;
  // The first byte the expansion wrote; the bytes below it keep what the buffer held.
  std::size_t image_start = kPictureImageSize;
  // Encoded bytes [0, unread_end) were not expanded (0 when the expansion was complete).
  std::size_t unread_end = 0;
};

// Expands the encoded_length bytes at the start of buffer in place, from the end backwards, into
// the image that ends at the buffer's last byte. A token that would write outside the buffer or
// over encoded bytes not yet read is not expanded, and nothing below it is: what was expanded
// until then stays in the buffer. Never touches memory outside buffer; allocates nothing.
// encoded_length above 16384 is taken as 16384.
Expansion expand_in_place(PictureImage buffer, std::size_t encoded_length);

enum class EncodeFault : std::uint8_t {
  None,
  // A zero run so short, so early, that its two token bytes would overtake the image bytes they
  // stand for: the backwards in-place expansion would overwrite tokens it has not read.
  Overtakes,
};

struct Encoding {
  EncodeFault fault = EncodeFault::None;
  std::size_t length = 0;  // encoded bytes written to the output (the file's L)
  // With Overtakes: the image offset of the zero run that breaks the condition.
  std::size_t fault_offset = 0;
};

// Encodes an image as a literal for every non-zero byte and each maximal run of zero bytes as
// counts of at most 255. The output has room for any image the format can hold (at most 16384
// token bytes); an image it cannot hold is refused with Overtakes.
Encoding encode_picture(ConstPictureImage image, PictureImage tokens);

}  // namespace dwellkit::program

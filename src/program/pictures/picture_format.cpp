#include "program/pictures/picture_format.h"

#include <algorithm>
#include <cstring>

namespace dwellkit::program {

namespace {

// Zeroes exactly [at, at + count) with a few fixed-size stores instead of a library call: a picture
// holds a thousand or more short runs, and the call would cost more than the stores.
inline void zero_fill(std::uint8_t* at, std::size_t count) {
  if (count >= 16) {
    for (std::size_t done = 0; done + 16 <= count; done += 16) std::memset(at + done, 0, 16);
    std::memset(at + count - 16, 0, 16);
  } else if (count >= 8) {
    std::memset(at, 0, 8);
    std::memset(at + count - 8, 0, 8);
  } else if (count >= 4) {
    std::memset(at, 0, 4);
    std::memset(at + count - 4, 0, 4);
  } else if (count >= 2) {
    std::memset(at, 0, 2);
    std::memset(at + count - 2, 0, 2);
  } else if (count == 1) {
    at[0] = 0;
  }
}

}  // namespace

Expansion expand_in_place(PictureImage buffer, std::size_t encoded_length) {
  std::uint8_t* const bytes = buffer.data();
  encoded_length = std::min(encoded_length, kPictureImageSize);
  // Positions are kept one above the byte they name, so that "nothing left" is 0, not -1.
  // The write end never falls below the read end: a literal moves both down by one, and a run is
  // only expanded when it ends at or above its own first byte. So a literal always lands at or
  // above the byte it was read from, and only runs need checking.
  std::size_t read_end = encoded_length;
  std::size_t write_end = kPictureImageSize;
  Expansion result;
  while (read_end > 0) {
    const std::uint8_t byte = bytes[read_end - 1];
    if (byte != 0) {
      bytes[--write_end] = byte;
      --read_end;
      continue;
    }
    if (read_end == 1) break;  // a zero with no count before it stands for nothing
    const std::size_t token_start = read_end - 2;
    const std::size_t count = bytes[token_start];
    if (count > write_end) {
      result.end = ExpansionEnd::PastTheStart;
      break;
    }
    // The run may overwrite its own two bytes (the count is already read), nothing below them.
    if (write_end - count < token_start) {
      result.end = ExpansionEnd::Overtakes;
      break;
    }
    write_end -= count;
    zero_fill(bytes + write_end, count);
    read_end = token_start;
  }
  result.image_start = write_end;
  result.unread_end = result.end == ExpansionEnd::Complete ? 0 : read_end;
  return result;
}

Encoding encode_picture(ConstPictureImage image, PictureImage tokens) {
  Encoding result;
  std::size_t image_done = 0;  // image bytes the tokens written so far stand for
  std::size_t length = 0;
  while (image_done < kPictureImageSize) {
    const std::uint8_t byte = image[image_done];
    if (byte != 0) {
      tokens[length++] = byte;
      ++image_done;
      continue;
    }
    const std::size_t run_start = image_done;
    std::size_t run_end = run_start;
    while (run_end < kPictureImageSize && image[run_end] == 0) ++run_end;
    while (image_done < run_end) {
      const std::size_t count = std::min(run_end - image_done, kMaxZeroRun);
      // The in-place condition at the boundary after this token; it also keeps the output
      // within 16384 bytes.
      if (length + 2 > image_done + count) {
        result.fault = EncodeFault::Overtakes;
        result.fault_offset = run_start;
        result.length = length;
        return result;
      }
      tokens[length++] = static_cast<std::uint8_t>(count);
      tokens[length++] = 0;
      image_done += count;
    }
  }
  result.length = length;
  return result;
}

}  // namespace dwellkit::program

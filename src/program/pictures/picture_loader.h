// The picture file format and its loader. A picture file is a 2-byte little-endian count L, then
// L bytes of tokens that expand, read from the end backwards, into a 16384-byte CGA image: a
// non-zero byte stands for itself; a zero byte is the second byte of a zero run whose count is the
// byte before it.
//
// Files the format does not allow are never read or written past the picture buffer:
// - L above 16384, or a file shorter than 2 + L bytes: nothing is read into the buffer, which is
//   shown unchanged, as for a missing file.
// - Tokens that stand for more than 16384 bytes, or that would overwrite encoded bytes not yet
//   read: the expansion stops before that token; the bytes it already expanded at the end of the
//   buffer stay, and the buffer is shown as it stands.
// Every other file (L up to 16384, all of it present, tokens that never overwrite encoded bytes
// not yet read), short expansions and count-0 runs included, expands exactly as the plain
// backwards expansion does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/graphics_kernel.h"
#include "program/pictures/picture_format.h"
#include "program/session.h"

namespace dwellkit::program {

enum class LoadOutcome : std::uint8_t {
  NotOpened,       // no such file, or it could not be opened
  Empty,           // L is 0, or fewer than 2 bytes could be read
  LengthTooLarge,  // L above 16384
  FileTooShort,    // fewer than L encoded bytes follow the count
  Expanded,        // the tokens were expanded (see the expansion for how far)
};

struct PictureLoad {
  LoadOutcome outcome = LoadOutcome::NotOpened;
  std::size_t encoded_length = 0;  // L as the file states it
  Expansion expansion;             // with Expanded only
};

// Reads the file at path into the buffer and expands it there.
// Allocates nothing.
PictureLoad read_picture_file(const char* path, PictureImage buffer);

// Copies a file name into PictureName, cut to its 12 characters and ended by a zero.
void set_picture_name(PictureStore& store, std::string_view file_name);

// Reads the file named in session.pictures.PictureName into PictureBuffer, expands it in place and
// copies the buffer to the frame buffer, whatever happened. Reports nothing.
void load_picture(Session& session);

}  // namespace dwellkit::program

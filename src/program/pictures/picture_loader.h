// The picture file format and its loader. A picture file is a 2-byte little-endian count L, then
// L bytes of tokens that expand, read from the end backwards, into a 16384-byte CGA image: a
// non-zero byte stands for itself; a zero byte is the second byte of a zero run whose count is the
// byte before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics_kernel.h"
#include "program/session.h"

namespace dwellkit::program {

// Reads the file named in session.pictures.PictureName into PictureBuffer, expands it in place and
// copies the buffer to the frame buffer, whatever happened. Reports nothing.
void load_picture(Session& session);

}  // namespace dwellkit::program

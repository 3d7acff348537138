// The state that lives for the whole run, handed to every screen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/graphics_kernel.h"
#include "platform/pc.h"
#include "program/pictures/picture_files.h"

namespace dwellkit::program {

// The picture loader's working storage: the name of the file to load and the buffer that receives
// its encoded bytes and then the expanded image. Zeroed at start-up, never cleared again.
struct PictureStore {
  std::array<char, 13> PictureName{};
  std::array<std::uint8_t, platform::kFrameBufferSize> PictureBuffer{};
};

class CheckRecord;

struct Session {
  platform::Pc& pc;
  PictureStore& pictures;
  // The householder's record, when the program runs with it; null keeps every screen faithful.
  CheckRecord* record = nullptr;
  // Why the companion could not be started, when it is there and would not run (errno); 0 when
  // it was not found.
  int companion_start_error = 0;
};

// Program-wide graphics settings.
inline constexpr int kGraphicsDriver = platform::GraphicsKernel::kCgaDriver;
inline constexpr platform::GraphicsMode kPictureMode = platform::GraphicsMode::Cga640;
inline constexpr platform::GraphicsMode kTitlePictureMode = platform::GraphicsMode::Cga320Palette1;
inline constexpr std::string_view kTitlePictureFile = "house.pic";
static_assert(is_picture_file(kTitlePictureFile));
inline constexpr const char* kDriverDirectory = " ";

}  // namespace dwellkit::program

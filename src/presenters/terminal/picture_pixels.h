// Pictures through a terminal's pixel protocol (kitty, sixel, iTerm2), encoded by libchafa.
// Only this file and its implementation know libchafa.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics_kernel.h"
#include "platform/video.h"
#include "presenters/options.h"

namespace dwellkit::terminal {

enum class PixelProtocol : std::uint8_t { None, Kitty, Sixel, Iterm2 };

// The protocol to draw pictures with: the one --graphics= names, or with auto the best one
// libchafa finds in the environment (kitty, then iTerm2, then sixel); None means braille symbols.
// environment is a null-terminated array of NAME=VALUE strings, as environ.
PixelProtocol choose_pixel_protocol(GraphicsProtocol option, char** environment);

struct CellSize {
  int width_px = 8;
  int height_px = 16;
};

// Turns frame buffers into the escape sequences of one protocol, for a picture covering a given
// block of cells. Keeps libchafa's terminal description and canvas between pictures.
class PixelEncoder {
 public:
  // Sixel images are drawn at the terminal's own pixel size, so cell_size must be the real one;
  // kitty and iTerm2 images are scaled by the terminal to the cells they are given.
  PixelEncoder(PixelProtocol protocol, CellSize cell_size);
  ~PixelEncoder();
  PixelEncoder(const PixelEncoder&) = delete;
  PixelEncoder& operator=(const PixelEncoder&) = delete;

  PixelProtocol protocol() const { return protocol_; }

  // The escape sequence that draws the picture as the monitor shows it (4:3) over columns x rows
  // cells, from the cursor position. Empty when the protocol is None.
  const std::string& encode(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                            std::uint8_t background_colour, int columns, int rows);

 private:
  struct Chafa;
  PixelProtocol protocol_;
  CellSize cell_size_;
  std::unique_ptr<Chafa> chafa_;
  std::string output_;
};

}  // namespace dwellkit::terminal

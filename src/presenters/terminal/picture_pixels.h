// Pictures through a terminal's pixel protocol. kitty and iTerm2 receive the picture as a small
// PNG at its own resolution and scale it to the cells they are given; sixel images are encoded by
// libchafa from the picture as the monitor shows it (4:3). Only the implementation knows libchafa.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics_kernel.h"
#include "platform/video.h"
#include "presenters/options.h"
#include "presenters/terminal/terminal_query.h"

namespace dwellkit::terminal {

enum class PixelProtocol : std::uint8_t { None, Kitty, Sixel, Iterm2 };

// What libchafa finds in the environment alone (kitty, then iTerm2, then sixel).
// environment is a null-terminated array of NAME=VALUE strings, as environ.
PixelProtocol protocol_from_environment(char** environment);

// The protocol to draw pictures with: the one --graphics= names; with auto, what the terminal
// answered (kitty, then sixel), else the environment's hints. Inside tmux or screen, whose
// answers are their own and which pass no graphics, auto means braille symbols (None).
PixelProtocol choose_pixel_protocol(GraphicsProtocol option, char** environment,
                                    const TerminalAnswers& answers = {});

struct CellSize {
  int width_px = 8;
  int height_px = 16;
};

// Turns frame buffers into the escape sequences of one protocol, for a picture covering a given
// block of cells. Keeps its buffers, libchafa's canvas and the last picture's monitor view
// between calls, so an unchanged picture is not prepared again.
class PixelEncoder {
 public:
  // Sixel images are drawn at the terminal's own pixel size, so cell_size must be the real one.
  PixelEncoder(PixelProtocol protocol, CellSize cell_size);
  ~PixelEncoder();
  PixelEncoder(const PixelEncoder&) = delete;
  PixelEncoder& operator=(const PixelEncoder&) = delete;

  PixelProtocol protocol() const { return protocol_; }

  // The escape sequence that draws the picture over columns x rows cells from the cursor
  // position. Empty when the protocol is None.
  const std::string& encode(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                            std::uint8_t background_colour, int columns, int rows);

 private:
  struct Chafa;
  struct Picture {
    platform::FrameBuffer frame{};
    platform::GraphicsMode mode = platform::GraphicsMode::Cga640;
    std::uint8_t background_colour = 0;
    bool valid = false;
  };
  bool prepare(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
               std::uint8_t background_colour);
  void encode_png_protocol(int columns, int rows);
  void encode_sixel(int columns, int rows);

  PixelProtocol protocol_;
  CellSize cell_size_;
  std::unique_ptr<Chafa> chafa_;
  Picture prepared_;
  std::vector<std::uint8_t> pixels_;  // the monitor view (sixel) or pixel values (PNG)
  std::vector<std::uint8_t> png_;
  std::string output_;
};

}  // namespace dwellkit::terminal

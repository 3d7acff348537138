// Pictures through a terminal's pixel protocol (kitty, sixel, iTerm2): which one to use, and the
// encoders, which a module opened at run time provides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics_kernel.h"
#include "platform/video.h"
#include "presenters/terminal/graphics_protocol.h"
#include "presenters/terminal/terminal_query.h"

namespace dwellkit::terminal {

enum class PixelProtocol : std::uint8_t { None, Kitty, Sixel, Iterm2 };

using EnvironmentProbe = PixelProtocol (*)(char** environment);

// What libchafa finds in the environment, asked through the module only when the environment
// names a terminal program at all; None without one, or without the module.
PixelProtocol protocol_from_environment(char** environment);

// The protocol to draw pictures with: the one --graphics= names; with auto, what the terminal
// answered (kitty, then sixel), else what probe finds in the environment's hints. Inside tmux or
// screen, whose answers are their own and which pass no graphics, auto means braille symbols
// (None). environment is a null-terminated array of NAME=VALUE strings, as environ.
PixelProtocol choose_pixel_protocol(GraphicsProtocol option, char** environment,
                                    const TerminalAnswers& answers = {},
                                    EnvironmentProbe probe = protocol_from_environment);

struct CellSize {
  int width_px = 8;
  int height_px = 16;
};

// Turns frame buffers into the escape sequences of one protocol, for a picture covering a given
// block of cells.
class PixelEncoder {
 public:
  virtual ~PixelEncoder() = default;
  virtual PixelProtocol protocol() const = 0;
  // The escape sequence that draws the picture over columns x rows cells from the cursor
  // position. Empty when the protocol is None.
  virtual const std::string& encode(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                                    std::uint8_t background_colour, int columns, int rows) = 0;
};

// The encoders live in a module of their own (dwellkit-pixels.so beside the program), opened on
// first use, so that libchafa, glib and libpng are loaded only when a pixel protocol is used.
// Nothing when the protocol is None or the module cannot be opened: pictures are then braille.
// Sixel images are drawn at the terminal's own pixel size, so cell_size must be the real one.
// why_not, when given, says why a protocol other than None got no encoder.
std::unique_ptr<PixelEncoder> open_pixel_encoder(PixelProtocol protocol, CellSize cell_size,
                                                 std::string* why_not = nullptr);

// The --graphics value that draws as protocol does (braille symbols for None).
GraphicsProtocol graphics_protocol_of(PixelProtocol protocol);

}  // namespace dwellkit::terminal

// The pixel-protocol encoders: the body of the dwellkit-pixels module, the only code that knows
// libchafa, which it opens only to read the environment. kitty and iTerm2 receive the picture as
// a small PNG at its own resolution and scale it to the cells they are given; sixel images are
// made from the pixel values at the cells' own pixel size, stretched to 4:3 as the monitor shows
// the picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/module_entry.h"
#include "presenters/terminal/picture_pixels.h"

namespace dwellkit::terminal {

// What libchafa finds in the environment alone (kitty, then iTerm2, then sixel).
PixelProtocol chafa_protocol_from_environment(char** environment);

// Keeps its buffers and the last picture's pixel values (and for sixel, those at the image's size)
// between calls, so an unchanged picture is not prepared again.
class ProtocolPixelEncoder final : public PixelEncoder {
 public:
  ProtocolPixelEncoder(PixelProtocol protocol, CellSize cell_size);
  ~ProtocolPixelEncoder() override;
  ProtocolPixelEncoder(const ProtocolPixelEncoder&) = delete;
  ProtocolPixelEncoder& operator=(const ProtocolPixelEncoder&) = delete;

  PixelProtocol protocol() const override { return protocol_; }
  void paint_paper(bool painted) override { paper_painted_ = painted; }
  const std::string& encode(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                            std::uint8_t background_colour, int columns, int rows) override;

 private:
  struct Picture {
    platform::FrameBuffer frame{};
    platform::GraphicsMode mode = platform::GraphicsMode::Cga640;
    std::uint8_t background_colour = 0;
    bool valid = false;
  };
  void prepare(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
               std::uint8_t background_colour);
  void encode_png_protocol(int columns, int rows);
  void encode_sixel(int columns, int rows);

  PixelProtocol protocol_;
  CellSize cell_size_;
  Picture prepared_;
  std::vector<std::uint8_t> pixels_;  // the picture's pixel values at its own resolution
  std::vector<std::uint8_t> scaled_;  // the same at the sixel image's size
  int scaled_width_px_ = 0;
  int scaled_height_px_ = 0;
  bool paper_painted_ = false;
  std::vector<std::uint8_t> png_;
  std::string output_;
};

}  // namespace dwellkit::terminal

// The module's entry points, looked up by name once it is opened.
extern "C" {
DWELLKIT_MODULE_ENTRY dwellkit::terminal::PixelEncoder* dwellkit_pixels_open_encoder(
    int protocol, int cell_width_px, int cell_height_px);
DWELLKIT_MODULE_ENTRY int dwellkit_pixels_protocol_from_environment(char** environment);
}

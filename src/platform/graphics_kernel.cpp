/*
 * Carries out the graphics calls over one CGA frame buffer. initgraph loads the driver's font; the
 * kernel counts as initialised only while a font is held. enter_mode clears the buffer and the
 * captions, and records the console's text mode once so that restorecrtmode can return to it. plot
 * writes pixels into the interleaved scan-line banks. outtextxy draws through plot and records up
 * to kMaxCaptions captions, which copy_to_frame_buffer and enter_mode discard.
 */
#include "platform/graphics_kernel.h"

#include <algorithm>
#include <string>

#include "platform/program_exit.h"

namespace dwellkit::platform {

void GraphicsKernel::initgraph(int driver, GraphicsMode mode, std::string_view driver_directory) {
  // Any other driver number leaves the kernel as it was.
  if (driver != kCgaDriver) return;
  std::optional<Font8x8> font;
  // A directory of blanks names no directory.
  if (driver_directory.find_first_not_of(' ') != std::string_view::npos) {
    std::string path(driver_directory);
    if (path.back() != '/') path.push_back('/');
    path.append(kCgaDriverFileName);
    font = read_cga_driver(path.c_str());
  }
  // Also reached when the named directory holds no readable driver file.
  if (!font) font = read_cga_driver(std::string(kCgaDriverFileName).c_str());
  if (!font) return;
  font_ = font;
  // Cleared so that enter_mode records the console's current text mode afresh.
  remembered_text_mode_.reset();
  enter_mode(mode);
}

void GraphicsKernel::enter_mode(GraphicsMode mode) {
  // Kept across later setgraphmode calls, so restorecrtmode returns to the mode from before the
  // first one.
  if (!remembered_text_mode_) remembered_text_mode_ = console_.mode();
  console_.enter_graphics();
  mode_ = mode;
  drawing_colour_ = 1;
  background_colour_ = 0;
  frame_buffer_.fill(0);
  caption_count_ = 0;
}

void GraphicsKernel::setgraphmode(GraphicsMode mode) {
  if (!initialised()) {
    console_.cputs(kNotInitialisedMessage);
    console_.cputs("\r\n");
    // Recorded before the throw so that presenters and tests can tell why the program ended.
    ended_the_program_ = true;
    throw ProgramExit{1};
  }
  enter_mode(mode);
}

void GraphicsKernel::restorecrtmode() {
  if (!remembered_text_mode_) return;
  console_.leave_graphics(*remembered_text_mode_);
  remembered_text_mode_.reset();
}

void GraphicsKernel::closegraph() {
  if (console_.graphics_on()) restorecrtmode();
  remembered_text_mode_.reset();
  font_.reset();
}

void GraphicsKernel::copy_to_frame_buffer(std::span<const std::uint8_t, kFrameBufferSize> image) {
  std::copy(image.begin(), image.end(), frame_buffer_.begin());
  caption_count_ = 0;
}

void GraphicsKernel::plot(int x_px, int y_px, std::uint8_t colour) {
  if (y_px < 0 || y_px >= kScreenHeight_px || x_px < 0) return;
  if (mode_ == GraphicsMode::Cga640) {
    if (x_px >= kScreenWidth_px) return;
    auto& byte = frame_buffer_[frame_offset(y_px, x_px / 8)];
    // One bit a pixel, leftmost in the high bit: x 10 is byte 1, bit 0x20, set for an odd colour.
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x_px % 8));
    byte = static_cast<std::uint8_t>(colour & 1 ? byte | bit : byte & ~bit);
    return;
  }
  // The other mode has two bits a pixel, four a byte: x 5 is byte 1, shift 4.
  if (x_px >= kScreenWidth_px / 2) return;
  auto& byte = frame_buffer_[frame_offset(y_px, x_px / 4)];
  const int shift = 6 - 2 * (x_px % 4);
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

void GraphicsKernel::outtextxy(int x_px, int y_px, std::string_view text) {
  if (!initialised() || !console_.graphics_on()) return;
  const Font8x8& font = *font_;
  int glyph_x_px = x_px;
  for (char code : text) {
    const auto& glyph = font[static_cast<std::uint8_t>(code)];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Only set bits are drawn, so the pixels behind a glyph keep their colour.
        if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) {
          plot(glyph_x_px + column, y_px + row, drawing_colour_);
        }
      }
    }
    glyph_x_px += 8;
  }
  // Texts past kMaxCaptions are drawn but not recorded, and each caption keeps at most 80
  // characters.
  if (caption_count_ < kMaxCaptions) {
    Caption& caption = captions_[caption_count_++];
    caption.x_px = x_px;
    caption.y_px = y_px;
    caption.length = static_cast<std::uint8_t>(std::min(text.size(), caption.text.size() - 1));
    std::copy_n(text.begin(), caption.length, caption.text.begin());
  }
}

}  // namespace dwellkit::platform

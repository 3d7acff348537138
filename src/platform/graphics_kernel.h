// The graphics kernel of the virtual PC with its CGA driver: the 16384-byte CGA frame buffer, the
// two CGA modes, the remembered text mode, and text drawn in the driver's 8x8 font.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/cga_driver.h"
#include "platform/text_console.h"
#include "platform/video.h"

namespace dwellkit::platform {

inline constexpr std::size_t kFrameBufferSize = 16384;
inline constexpr int kScreenWidth_px = 640;
inline constexpr int kScreenHeight_px = 200;
inline constexpr int kBytesPerScanLine = 80;
inline constexpr std::size_t kOddBankOffset = 8192;

using FrameBuffer = std::array<std::uint8_t, kFrameBufferSize>;

// Offset of the byte that holds scan line y, byte column x_byte (0..79).
constexpr std::size_t frame_offset(int y_px, int x_byte) {
  return (y_px & 1 ? kOddBankOffset : 0) + static_cast<std::size_t>(y_px / 2) * kBytesPerScanLine +
         static_cast<std::size_t>(x_byte);
}

inline constexpr std::string_view kNotInitialisedMessage =
    "BGI Error: graphics not initialized (use 'initgraph')";

// A caption drawn with outtextxy since the last picture was loaded; presenters that cannot show
// the pixels legibly write these texts as characters instead.
struct Caption {
  int x_px = 0;
  int y_px = 0;
  std::array<char, 81> text{};
  std::uint8_t length = 0;
  std::string_view view() const { return {text.data(), length}; }
};

class GraphicsKernel {
 public:
  static constexpr std::size_t kMaxCaptions = 8;
  static constexpr int kCgaDriver = 1;

  explicit GraphicsKernel(TextConsole& console) : console_(console) {}

  // --- The kernel calls ----------------------------------------------------------------------
  // Looks for the driver file in driver_directory, then in the current directory. The result is
  // not reported; a kernel that did not start fails at the first setgraphmode.
  void initgraph(int driver, GraphicsMode mode, std::string_view driver_directory);
  // Throws ProgramExit{1} after writing the kernel's message when initgraph did not succeed.
  void setgraphmode(GraphicsMode mode);
  void restorecrtmode();
  void setbkcolor(int colour) { background_colour_ = static_cast<std::uint8_t>(colour & 0x0F); }
  void outtextxy(int x_px, int y_px, std::string_view text);
  void closegraph();

  // Replaces the whole frame buffer, as the picture loader's block copy does; earlier captions
  // go with it.
  void copy_to_frame_buffer(std::span<const std::uint8_t, kFrameBufferSize> image);

  // --- What presenters and tests read --------------------------------------------------------
  bool initialised() const { return font_.has_value(); }
  // Whether setgraphmode ended the program because the kernel never started.
  bool ended_the_program() const { return ended_the_program_; }
  bool graphics_on() const { return console_.graphics_on(); }
  GraphicsMode mode() const { return mode_; }
  std::optional<TextMode> remembered_text_mode() const { return remembered_text_mode_; }
  std::uint8_t background_colour() const { return background_colour_; }
  const FrameBuffer& frame_buffer() const { return frame_buffer_; }
  std::span<const Caption> captions() const { return {captions_.data(), caption_count_}; }
  // The driver's font, when it loaded.
  const std::optional<Font8x8>& font() const { return font_; }
  // Lets a test or tool use a font without a driver file on disk.
  void install_font(const Font8x8& font) { font_ = font; }

 private:
  void enter_mode(GraphicsMode mode);
  void plot(int x_px, int y_px, std::uint8_t colour);

  TextConsole& console_;
  std::optional<Font8x8> font_;
  bool ended_the_program_ = false;
  std::optional<TextMode> remembered_text_mode_;
  GraphicsMode mode_ = GraphicsMode::Cga640;
  std::uint8_t drawing_colour_ = 1;
  std::uint8_t background_colour_ = 0;
  FrameBuffer frame_buffer_{};
  std::array<Caption, kMaxCaptions> captions_{};
  std::size_t caption_count_ = 0;
};

}  // namespace dwellkit::platform

#include "imaging/cga_picture.h"

namespace dwellkit::imaging {

using platform::GraphicsMode;

namespace {

constexpr int kMonitorHeight_px = 480;

int distance_squared(int r, int g, int b, Rgb colour) {
  const int dr = r - colour.r;
  const int dg = g - colour.g;
  const int db = b - colour.b;
  return dr * dr + dg * dg + db * db;
}

void set_pixel_value(platform::FrameBuffer& frame, GraphicsMode mode, int x_px, int y_px,
                     int value) {
  if (mode == GraphicsMode::Cga640) {
    auto& byte = frame[platform::frame_offset(y_px, x_px / 8)];
    if (value != 0) byte = static_cast<std::uint8_t>(byte | (0x80 >> (x_px % 8)));
    return;
  }
  auto& byte = frame[platform::frame_offset(y_px, x_px / 4)];
  byte = static_cast<std::uint8_t>(byte | (value & 3) << (6 - 2 * (x_px % 4)));
}

}  // namespace

int pixel_value(const platform::FrameBuffer& frame, GraphicsMode mode, int x_px, int y_px) {
  if (mode == GraphicsMode::Cga640) {
    return frame[platform::frame_offset(y_px, x_px / 8)] >> (7 - x_px % 8) & 1;
  }
  return frame[platform::frame_offset(y_px, x_px / 4)] >> (6 - 2 * (x_px % 4)) & 3;
}

std::uint8_t cga_colour_of(GraphicsMode mode, int value, std::uint8_t background_colour) {
  if (mode == GraphicsMode::Cga640) return value != 0 ? platform::kWhite : platform::kBlack;
  return value == 0 ? static_cast<std::uint8_t>(background_colour & 0x0F)
                    : kPalette1Colours[static_cast<std::size_t>(value - 1)];
}

Image render_native(const platform::FrameBuffer& frame, GraphicsMode mode,
                    std::uint8_t background_colour) {
  const int width_px = width_of(mode);
  Image image{width_px, platform::kScreenHeight_px, 3, {}};
  image.pixels.reserve(static_cast<std::size_t>(width_px) * platform::kScreenHeight_px * 3);
  for (int y = 0; y < platform::kScreenHeight_px; ++y) {
    for (int x = 0; x < width_px; ++x) {
      const Rgb colour =
          kCgaColours[cga_colour_of(mode, pixel_value(frame, mode, x, y), background_colour)];
      image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b});
    }
  }
  return image;
}

Image render_monitor(const platform::FrameBuffer& frame, GraphicsMode mode,
                     std::uint8_t background_colour) {
  const Image native = render_native(frame, mode, background_colour);
  const int column_repeat = platform::kScreenWidth_px / native.width_px;
  Image image{platform::kScreenWidth_px, kMonitorHeight_px, 3, {}};
  image.pixels.reserve(static_cast<std::size_t>(platform::kScreenWidth_px) * kMonitorHeight_px * 3);
  for (int row = 0; row < kMonitorHeight_px; ++row) {
    const int y = row * platform::kScreenHeight_px / kMonitorHeight_px;
    for (int x = 0; x < platform::kScreenWidth_px; ++x) {
      const std::uint8_t* pixel = native.at(x / column_repeat, y);
      image.pixels.insert(image.pixels.end(), pixel, pixel + 3);
    }
  }
  return image;
}

std::optional<platform::FrameBuffer> frame_from_image(const Image& image, GraphicsMode mode,
                                                      std::uint8_t background_colour,
                                                      std::string& error) {
  const int width_px = width_of(mode);
  if (image.width_px != width_px || image.height_px != platform::kScreenHeight_px) {
    error = "the image is " + std::to_string(image.width_px) + "x" +
            std::to_string(image.height_px) + " pixels; this mode needs " +
            std::to_string(width_px) + "x" + std::to_string(platform::kScreenHeight_px);
    return std::nullopt;
  }
  const Rgb screen = mode == GraphicsMode::Cga640 ? kCgaColours[platform::kBlack]
                                                  : kCgaColours[background_colour & 0x0F];
  platform::FrameBuffer frame{};
  for (int y = 0; y < image.height_px; ++y) {
    for (int x = 0; x < image.width_px; ++x) {
      const std::uint8_t* pixel = image.at(x, y);
      const int alpha = image.channels == 4 ? pixel[3] : 255;
      auto over_screen = [alpha](int channel, int below) {
        return (channel * alpha + below * (255 - alpha) + 127) / 255;
      };
      const int r = over_screen(pixel[0], screen.r);
      const int g = over_screen(pixel[1], screen.g);
      const int b = over_screen(pixel[2], screen.b);
      int value = 0;
      if (mode == GraphicsMode::Cga640) {
        value = (299 * r + 587 * g + 114 * b) / 1000 >= 128 ? 1 : 0;
      } else {
        int best_distance = distance_squared(r, g, b, screen);
        for (int candidate = 1; candidate <= 3; ++candidate) {
          const int distance = distance_squared(
              r, g, b, kCgaColours[kPalette1Colours[static_cast<std::size_t>(candidate - 1)]]);
          if (distance < best_distance) {
            best_distance = distance;
            value = candidate;
          }
        }
      }
      set_pixel_value(frame, mode, x, y, value);
    }
  }
  return frame;
}

}  // namespace dwellkit::imaging

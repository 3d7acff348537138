/*
 * Converts between a CGA frame buffer and RGB pixels. pixel_value and set_pixel_value find a pixel
 * through frame_offset: eight one-bit pixels per byte in Cga640, four two-bit pixels otherwise,
 * leftmost in the high bits. cga_colour_of turns a value into an index into kCgaColours. The
 * renderers build images from those values, and render_monitor_into decodes whole bytes per scan
 * line. frame_from_image goes the other way, blending each drawing pixel over the screen colour
 * and picking the nearest value.
 */
#include "imaging/cga_picture.h"

#include <cstring>

namespace dwellkit::imaging {

using platform::GraphicsMode;

namespace {

// Comparing squared RGB distances gives the same order as true distances, with no root and no
// floating point; the largest is 3 x 255 squared, well inside an int.
int distance_squared(int r, int g, int b, Rgb colour) {
  const int dr = r - colour.r;
  const int dg = g - colour.g;
  const int db = b - colour.b;
  return dr * dr + dg * dg + db * db;
}

// A pixel of an image as the screen shows it: its alpha over the screen's colour.
Rgb over_screen(const std::uint8_t* pixel, int channels, Rgb screen) {
  const int alpha = channels == 4 ? pixel[3] : 255;
  const auto blend = [alpha](int channel, int below) {
    // The +127 rounds to nearest instead of truncating, e.g. channel 255, alpha 128, over 0:
    // (32640 + 127) / 255 = 128; with alpha 255 the channel comes back unchanged.
    return static_cast<std::uint8_t>((channel * alpha + below * (255 - alpha) + 127) / 255);
  };
  return {blend(pixel[0], screen.r), blend(pixel[1], screen.g), blend(pixel[2], screen.b)};
}

// The pixel value a colour is drawn with: in two colours, white when it is light; in four, the
// nearest of the screen's colour and palette 1, the earlier on a tie.
int value_for(GraphicsMode mode, Rgb colour, Rgb screen) {
  if (mode == GraphicsMode::Cga640) {
    // Integer luma weights summing to 1000, e.g. light gray 0xAA gives 170 and so 1, dark gray
    // 0x55 gives 85 and so 0.
    return (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000 >= 128 ? 1 : 0;
  }
  // Starting from value 0, the screen colour, and replacing only on strictly smaller distance
  // keeps the lower value on a tie.
  int value = 0;
  int best_distance = distance_squared(colour.r, colour.g, colour.b, screen);
  for (int candidate = 1; candidate <= 3; ++candidate) {
    const int distance =
        distance_squared(colour.r, colour.g, colour.b,
                         kCgaColours[kPalette1Colours[static_cast<std::size_t>(candidate - 1)]]);
    if (distance < best_distance) {
      best_distance = distance;
      value = candidate;
    }
  }
  return value;
}

}  // namespace

int pixel_value(const platform::FrameBuffer& frame, GraphicsMode mode, int x_px, int y_px) {
  if (mode == GraphicsMode::Cga640) {
    // Byte x/8 of the line, leftmost pixel in bit 7, e.g. x 10 is bit 5 of byte 1.
    return frame[platform::frame_offset(y_px, x_px / 8)] >> (7 - x_px % 8) & 1;
  }
  // Byte x/4, leftmost pixel in bits 7-6, e.g. x 6 shifts by 6 - 2*2 = 2, bits 3-2 of byte 1.
  return frame[platform::frame_offset(y_px, x_px / 4)] >> (6 - 2 * (x_px % 4)) & 3;
}

std::uint8_t cga_colour_of(GraphicsMode mode, int value, std::uint8_t background_colour) {
  if (mode == GraphicsMode::Cga640) return value != 0 ? platform::kWhite : platform::kBlack;
  // The mask keeps the background a valid index into the sixteen colours; in this mode value must
  // be 0 to 3.
  return value == 0 ? static_cast<std::uint8_t>(background_colour & 0x0F)
                    : kPalette1Colours[static_cast<std::size_t>(value - 1)];
}

void set_pixel_value(platform::FrameBuffer& frame, GraphicsMode mode, int x_px, int y_px,
                     int value) {
  if (mode == GraphicsMode::Cga640) {
    auto& byte = frame[platform::frame_offset(y_px, x_px / 8)];
    const auto bit = static_cast<std::uint8_t>(0x80 >> (x_px % 8));
    // Any nonzero value sets the bit, zero clears it.
    byte = static_cast<std::uint8_t>(value != 0 ? byte | bit : byte & ~bit);
    return;
  }
  auto& byte = frame[platform::frame_offset(y_px, x_px / 4)];
  const int shift = 6 - 2 * (x_px % 4);
  // The pixel's two bits are cleared before value & 3 is or-ed in, so a value above 3 keeps only
  // its low two bits and never reaches the neighbouring pixel.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (value & 3) << shift);
}

Image render_native(const platform::FrameBuffer& frame, GraphicsMode mode,
                    std::uint8_t background_colour) {
  const int width_px = width_of(mode);
  Image image{width_px, platform::kScreenHeight_px, 3, {}};
  image.pixels.resize(static_cast<std::size_t>(width_px) * platform::kScreenHeight_px * 3);
  // All four values are looked up once; in Cga640 values 2 and 3 map to white like 1, since
  // cga_colour_of treats any nonzero value that way.
  std::array<Rgb, 4> colours{};
  for (int value = 0; value < 4; ++value) {
    colours[static_cast<std::size_t>(value)] =
        kCgaColours[cga_colour_of(mode, value, background_colour)];
  }
  std::uint8_t* out = image.pixels.data();
  for (int y = 0; y < platform::kScreenHeight_px; ++y) {
    for (int x = 0; x < width_px; ++x) {
      const Rgb& colour = colours[static_cast<std::size_t>(pixel_value(frame, mode, x, y))];
      *out++ = colour.r;
      *out++ = colour.g;
      *out++ = colour.b;
    }
  }
  return image;
}

void native_values(const platform::FrameBuffer& frame, GraphicsMode mode,
                   std::span<std::uint8_t> values) {
  const int width_px = width_of(mode);
  // A span smaller than width x height is left untouched.
  if (values.size() < static_cast<std::size_t>(width_px) * platform::kScreenHeight_px) return;
  std::uint8_t* out = values.data();
  for (int y = 0; y < platform::kScreenHeight_px; ++y) {
    // Decodes whole frame bytes per scan line instead of calling pixel_value per pixel.
    for (int x_byte = 0; x_byte < platform::kBytesPerScanLine; ++x_byte) {
      const std::uint8_t bits = frame[platform::frame_offset(y, x_byte)];
      if (mode == GraphicsMode::Cga640) {
        for (int bit = 7; bit >= 0; --bit) *out++ = (bits >> bit) & 1;
      } else {
        for (int shift = 6; shift >= 0; shift -= 2) *out++ = (bits >> shift) & 3;
      }
    }
  }
}

namespace {

// Each frame-buffer byte is eight screen pixels in either mode: eight one-bit pixels, or four
// two-bit pixels each twice as wide. Rows the monitor repeats are copied whole.
template <int kChannels>
void render_monitor_rows(const platform::FrameBuffer& frame, GraphicsMode mode,
                         const std::array<std::array<std::uint8_t, 4>, 4>& colours,
                         std::uint8_t* pixels) {
  constexpr std::size_t kRowBytes = std::size_t{platform::kScreenWidth_px} * kChannels;
  std::array<std::uint8_t, 8> values{};
  int last_y = -1;
  for (int row = 0; row < kMonitorHeight_px; ++row) {
    std::uint8_t* out = pixels + static_cast<std::size_t>(row) * kRowBytes;
    const int y = row * platform::kScreenHeight_px / kMonitorHeight_px;
    // A repeated scan line copies the row just written; row 0 never comes here because last_y
    // starts at -1.
    if (y == last_y) {
      std::memcpy(out, out - kRowBytes, kRowBytes);
      continue;
    }
    last_y = y;
    const std::uint8_t* line = &frame[platform::frame_offset(y, 0)];
    for (int x_byte = 0; x_byte < platform::kBytesPerScanLine; ++x_byte) {
      const std::uint8_t bits = line[x_byte];
      for (int pixel = 0; pixel < 8; ++pixel) {
        values[static_cast<std::size_t>(pixel)] =
            mode == GraphicsMode::Cga640
                ? static_cast<std::uint8_t>((bits >> (7 - pixel)) & 1)
                : static_cast<std::uint8_t>((bits >> (6 - 2 * (pixel / 2))) & 3);
      }
      for (std::uint8_t value : values) {
        // Copies kChannels of the four colour bytes, so RGB output leaves the alpha byte out.
        std::memcpy(out, colours[value].data(), kChannels);
        out += kChannels;
      }
    }
  }
}

}  // namespace

void render_monitor_into(const platform::FrameBuffer& frame, GraphicsMode mode,
                         std::uint8_t background_colour, int channels,
                         std::span<std::uint8_t> pixels) {
  const std::size_t row_bytes = static_cast<std::size_t>(platform::kScreenWidth_px) * channels;
  // A channel count other than 3 or 4, or a buffer under 640x480 pixels, leaves pixels untouched.
  if ((channels != 3 && channels != 4) || pixels.size() < row_bytes * kMonitorHeight_px) return;
  std::array<std::array<std::uint8_t, 4>, 4> colours{};
  for (int value = 0; value < 4; ++value) {
    const Rgb& colour = kCgaColours[cga_colour_of(mode, value, background_colour)];
    colours[static_cast<std::size_t>(value)] = {colour.r, colour.g, colour.b, 0xFF};
  }
  // The channel count becomes a template argument, so the inner copies have a constant size.
  if (channels == 4) {
    render_monitor_rows<4>(frame, mode, colours, pixels.data());
  } else {
    render_monitor_rows<3>(frame, mode, colours, pixels.data());
  }
}

Image render_monitor(const platform::FrameBuffer& frame, GraphicsMode mode,
                     std::uint8_t background_colour) {
  Image image{platform::kScreenWidth_px, kMonitorHeight_px, 3, {}};
  image.pixels.resize(static_cast<std::size_t>(platform::kScreenWidth_px) * kMonitorHeight_px * 3);
  render_monitor_into(frame, mode, background_colour, 3, image.pixels);
  return image;
}

platform::Outcome<platform::FrameBuffer> frame_from_image(const Image& image, GraphicsMode mode,
                                                          std::uint8_t background_colour) {
  const int width_px = width_of(mode);
  if (image.width_px != width_px || image.height_px != platform::kScreenHeight_px) {
    return platform::failure("the image is " + std::to_string(image.width_px) + "x" +
                             std::to_string(image.height_px) + " pixels; this mode needs " +
                             std::to_string(width_px) + "x" +
                             std::to_string(platform::kScreenHeight_px));
  }
  // Blends over the colour value 0 shows: black in Cga640, the background colour in four-colour
  // mode.
  const Rgb screen = mode == GraphicsMode::Cga640 ? kCgaColours[platform::kBlack]
                                                  : kCgaColours[background_colour & 0x0F];
  platform::FrameBuffer frame{};
  for (int y = 0; y < image.height_px; ++y) {
    for (int x = 0; x < image.width_px; ++x) {
      // over_screen reads an alpha byte only when the image has four channels.
      const Rgb colour = over_screen(image.at(x, y), image.channels, screen);
      set_pixel_value(frame, mode, x, y, value_for(mode, colour, screen));
    }
  }
  return frame;
}

}  // namespace dwellkit::imaging

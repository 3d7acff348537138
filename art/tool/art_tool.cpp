// The picture artwork tool: turns a rasterised line drawing into a CGA-ready image with its labels
// set in the driver's 8x8 font, and lays the finished picture files out on one review sheet.
//
//   dwellkit-art stamp RASTER.png LABELS FONT.bgi OUT.png [--mode=1]
//   dwellkit-art sheet OUT.png FONT.bgi PICTURE... (name.pic or name.png; ":1" after it: mode 1)
//
// The drawings are black on white, as on paper; the screen shows them as light lines on the dark
// background. Nothing is dithered: every pixel becomes the nearest screen colour.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cga_driver.h"

namespace {

using dwellkit::platform::Font8x8;

struct Rgb {
  std::uint8_t r, g, b;
};

// CGA colours as the monitor shows them.
constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kBlue{0x00, 0x00, 0xAA};
// Palette 1 of the 320x200 mode on the blue background the title picture sets.
constexpr auto kPalette1 =
    std::to_array<Rgb>({kBlue, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, kWhite});

enum class Mode { two_colour, four_colour };

struct ModeGeometry {
  int width_px;
  int height_px;
};

constexpr ModeGeometry geometry(Mode mode) {
  return mode == Mode::two_colour ? ModeGeometry{640, 200} : ModeGeometry{320, 200};
}

// One pixel value per screen pixel: 0/1 in the two-colour mode, 0..3 in the four-colour mode.
struct Indexed {
  Mode mode = Mode::two_colour;
  std::vector<std::uint8_t> pixels;
  std::uint8_t& at(int x_px, int y_px) {
    return pixels[static_cast<std::size_t>(y_px * geometry(mode).width_px + x_px)];
  }
  std::uint8_t at(int x_px, int y_px) const {
    return pixels[static_cast<std::size_t>(y_px * geometry(mode).width_px + x_px)];
  }
};

struct RgbaImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> rgba;
};

std::optional<RgbaImage> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    std::cerr << path << ": " << image.message << '\n';
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage result{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    std::cerr << path << ": " << image.message << '\n';
    return std::nullopt;
  }
  return result;
}

bool write_png(const std::string& path, int width_px, int height_px, bool grey,
               const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_px);
  image.height = static_cast<png_uint_32>(height_px);
  image.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    std::cerr << path << ": " << image.message << '\n';
    return false;
  }
  return true;
}

// Composites a drawing pixel over white paper and returns its luminance.
int paper_luminance(const std::uint8_t* rgba) {
  const int alpha = rgba[3];
  auto over_white = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
  return (299 * over_white(rgba[0]) + 587 * over_white(rgba[1]) + 114 * over_white(rgba[2])) / 1000;
}

std::uint8_t nearest_palette1(const std::uint8_t* rgba) {
  // Transparent parts of the title picture are the blue background.
  const int alpha = rgba[3];
  auto over_blue = [alpha](int c, int bg) { return (c * alpha + bg * (255 - alpha)) / 255; };
  const int r = over_blue(rgba[0], kBlue.r);
  const int g = over_blue(rgba[1], kBlue.g);
  const int b = over_blue(rgba[2], kBlue.b);
  std::uint8_t best = 0;
  int best_distance = 1 << 30;
  for (std::size_t i = 0; i < kPalette1.size(); ++i) {
    const int dr = r - kPalette1[i].r, dg = g - kPalette1[i].g, db = b - kPalette1[i].b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best_distance = distance, best = static_cast<std::uint8_t>(i);
  }
  return best;
}

std::optional<Indexed> quantise(const RgbaImage& raster, Mode mode, const std::string& path) {
  const ModeGeometry size = geometry(mode);
  if (raster.width_px != size.width_px || raster.height_px != size.height_px) {
    std::cerr << path << ": " << raster.width_px << "x" << raster.height_px << ", expected "
              << size.width_px << "x" << size.height_px << '\n';
    return std::nullopt;
  }
  Indexed result{mode, std::vector<std::uint8_t>(static_cast<std::size_t>(size.width_px) *
                                                 static_cast<std::size_t>(size.height_px))};
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    const std::uint8_t* pixel = &raster.rgba[i * 4];
    result.pixels[i] =
        mode == Mode::two_colour ? (paper_luminance(pixel) < 128 ? 1 : 0) : nearest_palette1(pixel);
  }
  return result;
}

struct Label {
  int x_px;
  int y_px;
  std::string text;
  int line;
};

// A label file holds one label a line: "X Y TEXT", X and Y the top-left corner of the first
// character in screen pixels. Blank lines and lines starting with '#' are skipped.
std::optional<std::vector<Label>> read_labels(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot read\n";
    return std::nullopt;
  }
  std::vector<Label> labels;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Label label{0, 0, {}, number};
    if (!(fields >> label.x_px >> label.y_px) || fields.get() != ' ' ||
        !std::getline(fields, label.text) || label.text.empty()) {
      std::cerr << path << ":" << number << ": expected \"X Y TEXT\"\n";
      return std::nullopt;
    }
    labels.push_back(std::move(label));
  }
  return labels;
}

// Sets a label as outtextxy would, on a cleared box one pixel wider all round so it stays
// readable where it crosses a line of the drawing.
bool stamp_label(Indexed& image, const Font8x8& font, const Label& label, const std::string& path) {
  const ModeGeometry size = geometry(image.mode);
  const int width_px = static_cast<int>(label.text.size()) * 8;
  // Text on the character grid can be read back from the frame buffer cell by cell.
  if (label.x_px % 8 != 0 || label.y_px % 8 != 0) {
    std::cerr << path << ":" << label.line << ": label \"" << label.text << "\" at (" << label.x_px
              << ", " << label.y_px << ") is off the 8-pixel grid\n";
    return false;
  }
  if (label.x_px < 0 || label.y_px < 0 || label.x_px + width_px > size.width_px ||
      label.y_px + 8 > size.height_px) {
    std::cerr << path << ":" << label.line << ": label \"" << label.text
              << "\" does not fit on the screen\n";
    return false;
  }
  const std::uint8_t ink = image.mode == Mode::two_colour ? 1 : 3;
  for (int y = std::max(0, label.y_px - 1); y < std::min(size.height_px, label.y_px + 9); ++y) {
    for (int x = std::max(0, label.x_px - 1);
         x < std::min(size.width_px, label.x_px + width_px + 1); ++x) {
      image.at(x, y) = 0;
    }
  }
  for (std::size_t i = 0; i < label.text.size(); ++i) {
    const auto& glyph = font[static_cast<std::uint8_t>(label.text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) {
          image.at(label.x_px + static_cast<int>(i) * 8 + column, label.y_px + row) = ink;
        }
      }
    }
  }
  return true;
}

bool write_indexed(const Indexed& image, const std::string& path) {
  const ModeGeometry size = geometry(image.mode);
  if (image.mode == Mode::two_colour) {
    std::vector<std::uint8_t> grey(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), grey.begin(),
                   [](std::uint8_t v) { return static_cast<std::uint8_t>(v ? 255 : 0); });
    return write_png(path, size.width_px, size.height_px, true, grey);
  }
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint8_t v : image.pixels) {
    rgb.insert(rgb.end(), {kPalette1[v].r, kPalette1[v].g, kPalette1[v].b});
  }
  return write_png(path, size.width_px, size.height_px, false, rgb);
}

std::optional<Font8x8> read_font(const std::string& path) {
  std::optional<Font8x8> font = dwellkit::platform::read_cga_driver(path.c_str());
  if (!font) std::cerr << path << ": not a CGA driver file\n";
  return font;
}

int stamp(const std::string& raster_path, const std::string& labels_path,
          const std::string& font_path, const std::string& out_path, Mode mode) {
  const std::optional<RgbaImage> raster = read_png(raster_path);
  if (!raster) return 1;
  std::optional<Indexed> image = quantise(*raster, mode, raster_path);
  const std::optional<std::vector<Label>> labels = read_labels(labels_path);
  const std::optional<Font8x8> font = read_font(font_path);
  if (!image || !labels || !font) return 1;
  for (const Label& label : *labels) {
    if (!stamp_label(*image, *font, label, labels_path)) return 1;
  }
  return write_indexed(*image, out_path) ? 0 : 1;
}

// --- the review sheet ----------------------------------------------------------------------------

constexpr std::size_t kImageSize = 16384;

// Expands a picture file; nothing (with the reason on stderr) when the file is not valid.
std::optional<std::array<std::uint8_t, kImageSize>> expand_picture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() < 2) {
    std::cerr << path << ": too short\n";
    return std::nullopt;
  }
  const std::size_t length = file[0] | (file[1] << 8);
  if (length > kImageSize || file.size() < 2 + length) {
    std::cerr << path << ": bad length\n";
    return std::nullopt;
  }
  std::array<std::uint8_t, kImageSize> image{};
  std::size_t write = kImageSize;
  for (std::size_t read = length; read-- > 0;) {
    const std::uint8_t byte = file[2 + read];
    if (byte != 0) {
      if (write == 0) break;
      image[--write] = byte;
      continue;
    }
    if (read == 0) break;
    const std::size_t count = file[2 + --read];
    if (count > write) break;
    write -= count;
  }
  if (write != 0) {
    std::cerr << path << ": does not expand to exactly " << kImageSize << " bytes\n";
    return std::nullopt;
  }
  return image;
}

int frame_pixel(const std::array<std::uint8_t, kImageSize>& image, Mode mode, int x_px, int y_px) {
  const std::size_t offset = (y_px & 1 ? 8192u : 0u) + static_cast<std::size_t>(y_px / 2) * 80u;
  if (mode == Mode::two_colour) return (image[offset + x_px / 8] >> (7 - x_px % 8)) & 1;
  return (image[offset + x_px / 4] >> (6 - 2 * (x_px % 4))) & 3;
}

struct SheetEntry {
  std::string name;
  Indexed image;
};

std::optional<SheetEntry> load_sheet_entry(std::string argument) {
  Mode mode = Mode::two_colour;
  if (argument.ends_with(":1")) {
    mode = Mode::four_colour;
    argument.resize(argument.size() - 2);
  }
  const ModeGeometry size = geometry(mode);
  SheetEntry entry{argument.substr(argument.find_last_of('/') + 1), Indexed{mode, {}}};
  if (argument.ends_with(".png")) {
    const std::optional<RgbaImage> raster = read_png(argument);
    if (!raster) return std::nullopt;
    std::optional<Indexed> image = quantise(*raster, mode, argument);
    if (!image) return std::nullopt;
    // A finished image is light on dark already: undo the paper inversion of the drawings.
    if (mode == Mode::two_colour) {
      for (auto& v : image->pixels) v ^= 1;
    }
    entry.image = std::move(*image);
    return entry;
  }
  const auto frame = expand_picture(argument);
  if (!frame) return std::nullopt;
  entry.image.pixels.resize(static_cast<std::size_t>(size.width_px * size.height_px));
  for (int y = 0; y < size.height_px; ++y) {
    for (int x = 0; x < size.width_px; ++x) {
      entry.image.at(x, y) = static_cast<std::uint8_t>(frame_pixel(*frame, mode, x, y));
    }
  }
  return entry;
}

int sheet(const std::string& out_path, const std::vector<std::string>& inputs,
          const std::string& font_path) {
  const std::optional<Font8x8> font = read_font(font_path);
  if (!font) return 1;
  std::vector<SheetEntry> entries;
  for (const std::string& input : inputs) {
    std::optional<SheetEntry> entry = load_sheet_entry(input);
    if (!entry) return 1;
    entries.push_back(std::move(*entry));
  }
  const int columns = std::min(3, static_cast<int>(entries.size()));
  constexpr int kCellWidth_px = 640, kCellHeight_px = 480, kTitle_px = 24, kGap_px = 16;
  const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
  const int width_px = columns * kCellWidth_px + (columns + 1) * kGap_px;
  const int height_px = rows * (kTitle_px + kCellHeight_px) + (rows + 1) * kGap_px;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_px * height_px) * 3, 0x40);
  auto put = [&](int x, int y, Rgb colour) {
    std::uint8_t* p = &rgb[static_cast<std::size_t>(y * width_px + x) * 3];
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
  };
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const SheetEntry& entry = entries[n];
    const int left = kGap_px + static_cast<int>(n % columns) * (kCellWidth_px + kGap_px);
    const int top =
        kGap_px + static_cast<int>(n / columns) * (kTitle_px + kCellHeight_px + kGap_px);
    // The file name at twice the font size above its picture.
    for (std::size_t i = 0; i < entry.name.size(); ++i) {
      const auto& glyph = (*font)[static_cast<std::uint8_t>(entry.name[i])];
      for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
          if (glyph[static_cast<std::size_t>(row / 2)] & (0x80 >> (column / 2))) {
            put(left + static_cast<int>(i) * 16 + column, top + row, kWhite);
          }
        }
      }
    }
    // The monitor's stretch to 4:3: each output row shows the scan line it falls on.
    const ModeGeometry size = geometry(entry.image.mode);
    for (int y = 0; y < kCellHeight_px; ++y) {
      const int source_y = y * size.height_px / kCellHeight_px;
      for (int x = 0; x < kCellWidth_px; ++x) {
        const int source_x = x * size.width_px / kCellWidth_px;
        const std::uint8_t v = entry.image.at(source_x, source_y);
        const Rgb colour =
            entry.image.mode == Mode::two_colour ? (v ? kWhite : kBlack) : kPalette1[v];
        put(left + x, top + kTitle_px + y, colour);
      }
    }
  }
  return write_png(out_path, width_px, height_px, false, rgb) ? 0 : 1;
}

void usage() {
  std::cerr << "usage: dwellkit-art stamp RASTER.png LABELS FONT.bgi OUT.png [--mode=1]\n"
               "       dwellkit-art sheet OUT.png FONT.bgi PICTURE[:1]...\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 5 && args[0] == "stamp" && (args.size() == 5 || args[5] == "--mode=1")) {
    return stamp(args[1], args[2], args[3], args[4],
                 args.size() == 6 ? Mode::four_colour : Mode::two_colour);
  }
  if (args.size() >= 4 && args[0] == "sheet") {
    return sheet(args[1], {args.begin() + 3, args.end()}, args[2]);
  }
  usage();
  return 2;
}

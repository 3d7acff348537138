// The picture artwork tool: turns a rasterised line drawing into a CGA-ready image with its labels
// set in the driver's 8x8 font, and lays the finished picture files out on one review sheet.
//
//   dwellkit-art stamp RASTER.png LABELS FONT.bgi OUT.png [--mode=1]
//   dwellkit-art sheet OUT.png FONT.bgi PICTURE... (name.pic or name.png; ":1" after it: mode 1)
//
// The drawings are black on white, as on paper; the screen shows them as light lines on the dark
// background. Nothing is dithered: every pixel becomes the nearest screen colour. Colours, PNG
// files, the picture codec and the text drawing are the program's own, so what the tool makes is
// what the program shows.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"
#include "platform/text_console.h"
#include "program/pictures/picture_format.h"
#include "program/pictures/picture_loader.h"

namespace {

using dwellkit::platform::FrameBuffer;
using dwellkit::platform::GraphicsMode;
namespace imaging = dwellkit::imaging;
namespace platform = dwellkit::platform;

// The title picture sets this background colour before it is shown.
constexpr std::uint8_t kTitleBackground = platform::kBlue;

// The PNG at path; none, after saying why, when it cannot be read.
std::optional<imaging::Image> load_png(const std::string& path) {
  platform::Outcome<imaging::Image> image = imaging::read_png(path);
  if (!image) {
    std::cerr << path << ": " << image.error().message << '\n';
    return std::nullopt;
  }
  return std::move(*image);
}

// Writes image as the PNG at path; false, after saying why, when it cannot.
bool save_png(const std::string& path, const imaging::Image& image) {
  const platform::Outcome<void> written = imaging::write_png(path, image);
  if (written) return true;
  std::cerr << path << ": " << written.error().message << '\n';
  return false;
}

// A drawing on paper as the screen shows it: each pixel over white paper, its light turned into
// dark, so that ink becomes the lit colour of the two-colour mode.
imaging::Image paper_to_screen(const imaging::Image& drawing) {
  imaging::Image screen{drawing.width_px, drawing.height_px, 3, {}};
  screen.pixels.reserve(drawing.pixels.size() / 4 * 3);
  for (int y = 0; y < drawing.height_px; ++y) {
    for (int x = 0; x < drawing.width_px; ++x) {
      const std::uint8_t* pixel = drawing.at(x, y);
      const int alpha = drawing.channels == 4 ? pixel[3] : 255;
      for (int channel = 0; channel < 3; ++channel) {
        const int over_white = (pixel[channel] * alpha + 255 * (255 - alpha)) / 255;
        screen.pixels.push_back(static_cast<std::uint8_t>(255 - over_white));
      }
    }
  }
  return screen;
}

std::optional<FrameBuffer> frame_of(const imaging::Image& image, GraphicsMode mode,
                                    const std::string& path) {
  const platform::Outcome<FrameBuffer> frame =
      imaging::frame_from_image(image, mode, kTitleBackground);
  if (!frame) {
    std::cerr << path << ": " << frame.error().message << '\n';
    return std::nullopt;
  }
  return *frame;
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

// The graphics kernel in a mode, to draw text as the program's outtextxy does.
struct Kernel {
  platform::TextConsole console;
  platform::GraphicsKernel graphics{console};

  Kernel(const platform::Font8x8& font, GraphicsMode mode) {
    graphics.install_font(font);
    graphics.setgraphmode(mode);
  }
};

// Whether a label stands on the character grid inside the screen; says why not on stderr.
bool label_fits(const Label& label, GraphicsMode mode, const std::string& path) {
  const int width_px = static_cast<int>(label.text.size()) * 8;
  // Text on the character grid can be read back from the frame buffer cell by cell.
  if (label.x_px % 8 != 0 || label.y_px % 8 != 0) {
    std::cerr << path << ":" << label.line << ": label \"" << label.text << "\" at (" << label.x_px
              << ", " << label.y_px << ") is off the 8-pixel grid\n";
    return false;
  }
  if (label.x_px < 0 || label.y_px < 0 || label.x_px + width_px > imaging::width_of(mode) ||
      label.y_px + 8 > platform::kScreenHeight_px) {
    std::cerr << path << ":" << label.line << ": label \"" << label.text
              << "\" does not fit on the screen\n";
    return false;
  }
  return true;
}

// Clears a box one pixel wider all round than the label, so that it stays readable where it
// crosses a line of the drawing.
void clear_box(FrameBuffer& frame, GraphicsMode mode, const Label& label) {
  const int right_px = label.x_px + static_cast<int>(label.text.size()) * 8 + 1;
  for (int y = std::max(0, label.y_px - 1);
       y < std::min(platform::kScreenHeight_px, label.y_px + 9); ++y) {
    for (int x = std::max(0, label.x_px - 1); x < std::min(imaging::width_of(mode), right_px);
         ++x) {
      imaging::set_pixel_value(frame, mode, x, y, 0);
    }
  }
}

std::optional<platform::Font8x8> read_font(const std::string& path) {
  std::optional<platform::Font8x8> font = platform::read_cga_driver(path.c_str());
  if (!font) std::cerr << path << ": not a CGA driver file\n";
  return font;
}

int stamp(const std::string& raster_path, const std::string& labels_path,
          const std::string& font_path, const std::string& out_path, GraphicsMode mode) {
  const std::optional<imaging::Image> raster = load_png(raster_path);
  if (!raster) return 1;
  std::optional<FrameBuffer> frame = frame_of(
      mode == GraphicsMode::Cga640 ? paper_to_screen(*raster) : *raster, mode, raster_path);
  const std::optional<std::vector<Label>> labels = read_labels(labels_path);
  const std::optional<platform::Font8x8> font = read_font(font_path);
  if (!frame || !labels || !font) return 1;
  for (const Label& label : *labels) {
    if (!label_fits(label, mode, labels_path)) return 1;
    clear_box(*frame, mode, label);
  }
  Kernel kernel(*font, mode);
  kernel.graphics.copy_to_frame_buffer(*frame);
  for (const Label& label : *labels) kernel.graphics.outtextxy(label.x_px, label.y_px, label.text);
  return save_png(out_path,
                  imaging::render_native(kernel.graphics.frame_buffer(), mode, kTitleBackground))
             ? 0
             : 1;
}

// --- the review sheet ----------------------------------------------------------------------------

// Expands a picture file with the program's codec; nothing (with the reason on stderr) when the
// file is not a whole, valid picture.
std::optional<FrameBuffer> expand_picture(const std::string& path) {
  using dwellkit::program::LoadOutcome;
  FrameBuffer frame{};
  const dwellkit::program::PictureLoad load =
      dwellkit::program::read_picture_file(path.c_str(), frame);
  if (load.outcome != LoadOutcome::Expanded) {
    std::cerr << path << ": not a picture file (missing, empty, or its length is wrong)\n";
    return std::nullopt;
  }
  if (load.expansion.end != dwellkit::program::ExpansionEnd::Complete ||
      load.expansion.image_start != 0) {
    std::cerr << path << ": does not expand to exactly " << dwellkit::program::kPictureImageSize
              << " bytes\n";
    return std::nullopt;
  }
  return frame;
}

struct SheetEntry {
  std::string name;
  imaging::Image monitor;  // 640x480, as the monitor shows it
};

std::optional<SheetEntry> load_sheet_entry(std::string argument) {
  GraphicsMode mode = GraphicsMode::Cga640;
  if (argument.ends_with(":1")) {
    mode = GraphicsMode::Cga320Palette1;
    argument.resize(argument.size() - 2);
  }
  std::optional<FrameBuffer> frame;
  if (argument.ends_with(".png")) {
    // A finished image is light on dark already.
    const std::optional<imaging::Image> image = load_png(argument);
    if (image) frame = frame_of(*image, mode, argument);
  } else {
    frame = expand_picture(argument);
  }
  if (!frame) return std::nullopt;
  return SheetEntry{argument.substr(argument.find_last_of('/') + 1),
                    imaging::render_monitor(*frame, mode, kTitleBackground)};
}

int sheet(const std::string& out_path, const std::vector<std::string>& inputs,
          const std::string& font_path) {
  const std::optional<platform::Font8x8> font = read_font(font_path);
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
  imaging::Image sheet{columns * kCellWidth_px + (columns + 1) * kGap_px,
                       rows * (kTitle_px + kCellHeight_px) + (rows + 1) * kGap_px,
                       3,
                       {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width_px * sheet.height_px) * 3, 0x40);
  auto put = [&](int x, int y, const std::uint8_t* rgb) {
    std::copy_n(rgb, 3, &sheet.pixels[static_cast<std::size_t>(y * sheet.width_px + x) * 3]);
  };
  const imaging::Rgb& white = imaging::kCgaColours[platform::kWhite];
  const std::uint8_t title_ink[3] = {white.r, white.g, white.b};
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const SheetEntry& entry = entries[n];
    const int left = kGap_px + static_cast<int>(n % columns) * (kCellWidth_px + kGap_px);
    const int top =
        kGap_px + static_cast<int>(n / columns) * (kTitle_px + kCellHeight_px + kGap_px);
    // The file name at twice the font size above its picture, drawn by the kernel.
    Kernel kernel(*font, GraphicsMode::Cga640);
    kernel.graphics.outtextxy(0, 0, entry.name);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < std::min(kCellWidth_px, static_cast<int>(entry.name.size()) * 16); ++x) {
        if (imaging::pixel_value(kernel.graphics.frame_buffer(), GraphicsMode::Cga640, x / 2,
                                 y / 2) != 0) {
          put(left + x, top + y, title_ink);
        }
      }
    }
    for (int y = 0; y < kCellHeight_px; ++y) {
      for (int x = 0; x < kCellWidth_px; ++x)
        put(left + x, top + kTitle_px + y, entry.monitor.at(x, y));
    }
  }
  return save_png(out_path, sheet) ? 0 : 1;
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
                 args.size() == 6 ? GraphicsMode::Cga320Palette1 : GraphicsMode::Cga640);
  }
  if (args.size() >= 4 && args[0] == "sheet") {
    return sheet(args[1], {args.begin() + 3, args.end()}, args[2]);
  }
  usage();
  return 2;
}

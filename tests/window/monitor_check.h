// What a CGA monitor must show for a screen of the virtual PC, worked out here from the cells, the
// font and the frame buffer without the presenter's code, and compared with pixels read back from
// a window.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cga_driver.h"
#include "presenters/headless/headless.h"

namespace dwellkit::testing {

// The sixteen colours as the CGA's RGBI monitor shows them.
// clang-format off
inline constexpr std::array<std::uint32_t, 16> kMonitorColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// clang-format on

// Pixels read back from a window: 0x00RRGGBB, row by row.
struct Frame {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x_px, int y_px) const {
    return pixels[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(width_px) +
                  static_cast<std::size_t>(x_px)];
  }
};

// Where the picture stands in a frame.
struct PictureArea {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
};

inline int source_width_px(const headless::Snapshot& screen) {
  if (screen.graphics_on) {
    return screen.graphics_mode == platform::GraphicsMode::Cga640 ? 640 : 320;
  }
  return screen.columns() * 8;
}

// Colour of the monitor pixel (x, y) of a colour screen, 0 <= y < 200.
inline std::uint32_t expected_source_pixel(const headless::Snapshot& screen,
                                           const platform::Font8x8& font, int x_px, int y_px) {
  if (!screen.graphics_on) {
    const platform::Cell& cell = screen.cell(x_px / 8 + 1, y_px / 8 + 1);
    const bool lit = (font[cell.code][static_cast<std::size_t>(y_px % 8)] & (0x80 >> (x_px % 8)));
    return kMonitorColours[lit ? cell.attribute & 0x0F : (cell.attribute >> 4) & 0x07];
  }
  // Even scan lines in the first 8 KB, odd ones in the second, 80 bytes each.
  const std::size_t line_start = (y_px % 2) * 8192 + static_cast<std::size_t>(y_px / 2) * 80;
  if (screen.graphics_mode == platform::GraphicsMode::Cga640) {
    const std::uint8_t byte = screen.frame_buffer[line_start + static_cast<std::size_t>(x_px / 8)];
    return byte & (0x80 >> (x_px % 8)) ? 0xFFFFFF : 0x000000;
  }
  const std::uint8_t byte = screen.frame_buffer[line_start + static_cast<std::size_t>(x_px / 4)];
  const int value = (byte >> (6 - 2 * (x_px % 4))) & 3;
  constexpr std::array<std::uint32_t, 4> kPalette1{0, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  return value == 0 ? kMonitorColours[screen.background_colour & 0x0F] : kPalette1[value];
}

// Checks every monitor pixel at the middle of the output block it must cover, and that outside
// the picture area everything is black. Returns a description of the first few faults.
inline std::string compare_with_screen(const Frame& frame, const PictureArea& area,
                                       const headless::Snapshot& screen,
                                       const platform::Font8x8& font) {
  std::ostringstream faults;
  int fault_count = 0;
  const auto fault = [&](const std::string& what) {
    if (++fault_count <= 5) faults << what << "\n";
  };
  if (area.x_px < 0 || area.y_px < 0 || area.x_px + area.width_px > frame.width_px ||
      area.y_px + area.height_px > frame.height_px ||
      frame.pixels.size() !=
          static_cast<std::size_t>(frame.width_px) * static_cast<std::size_t>(frame.height_px)) {
    return "the frame does not hold the picture area";
  }
  const int width_px = source_width_px(screen);
  for (int y = 0; y < 200; ++y) {
    // 2y+1 half rows scaled: the middle of source row y in output rows.
    const int out_y = area.y_px + (2 * y + 1) * area.height_px / 400;
    for (int x = 0; x < width_px; ++x) {
      const int out_x = area.x_px + (2 * x + 1) * area.width_px / (2 * width_px);
      const std::uint32_t want = expected_source_pixel(screen, font, x, y);
      const std::uint32_t got = frame.at(out_x, out_y);
      if (want != got) {
        std::ostringstream line;
        line << "monitor pixel (" << x << "," << y << ") at (" << out_x << "," << out_y
             << "): want " << std::hex << want << " got " << got;
        fault(line.str());
      }
    }
  }
  for (int y = 0; y < frame.height_px; ++y) {
    for (int x = 0; x < frame.width_px; ++x) {
      const bool inside = x >= area.x_px && x < area.x_px + area.width_px && y >= area.y_px &&
                          y < area.y_px + area.height_px;
      if (!inside && frame.at(x, y) != 0) {
        fault("letterbox pixel (" + std::to_string(x) + "," + std::to_string(y) + ") not black");
      }
    }
  }
  if (fault_count > 5) faults << "... " << fault_count << " faults in all\n";
  return faults.str();
}

inline platform::Font8x8 staged_font() {
  // ctest runs in the program directory, where the driver file is staged.
  const auto font = platform::read_cga_driver("cga.bgi");
  if (!font) ADD_FAILURE() << "cga.bgi missing from the program directory";
  return font.value_or(platform::Font8x8{});
}

}  // namespace dwellkit::testing

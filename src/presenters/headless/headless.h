// What the headless presenter reads and records: key scripts, and the snapshot of the screen at
// a key wait.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics_kernel.h"
#include "platform/outcome.h"
#include "platform/pc.h"
#include "platform/text_console.h"

namespace dwellkit::headless {

// Parses a key script: characters as typed, named keys in angle brackets (<F9>, <Up>, <Esc>,
// <Ctrl-C>, <Alt-x>), and << for a literal <. Returns the PC codes, extended keys as two codes;
// an error when the script names an unknown key or leaves a bracket open.
platform::Outcome<std::vector<std::uint8_t>> parse_key_script(std::string_view script);

// What the monitor showed at one key wait.
struct Snapshot {
  bool graphics_on = false;
  platform::TextMode text_mode = platform::TextMode::Colour80;
  platform::GraphicsMode graphics_mode = platform::GraphicsMode::Cga640;
  std::uint8_t background_colour = 0;
  std::array<platform::Cell, platform::kMaxColumns * platform::kRows> cells{};
  int cursor_column = 1;
  int cursor_row = 1;
  bool cursor_visible = true;
  platform::FrameBuffer frame_buffer{};
  std::vector<platform::Caption> captions;

  int columns() const { return platform::columns_of(text_mode); }
  const platform::Cell& cell(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * platform::kMaxColumns + column - 1)];
  }
  // The codes of a row from column, count characters (to the end of the row when omitted).
  std::string text(int column, int row, int count = -1) const;
  // The row as Unicode text (UTF-8), as a person reads it.
  std::string row_unicode(int row) const;
  // 25 lines of Unicode text: the text screen, or the captions at their cells in graphics.
  std::string to_text() const;
};

Snapshot take_snapshot(const platform::Pc& pc);

}  // namespace dwellkit::headless

/*
 * Turns a key script into keyboard codes and captures the virtual PC's screen. parse_key_script
 * copies plain characters, reads "<<" as one '<', looks up "<name>" keys, and puts a 0 before an
 * extended key's code. take_snapshot copies the console grid, cursor, modes, frame buffer and
 * captions. to_text prints the text rows as UTF-8 through code page 437 or, in graphics, places
 * the captions on an 80x25 grid.
 */
#include "presenters/headless/headless.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace dwellkit::headless {

platform::Outcome<std::vector<std::uint8_t>> parse_key_script(std::string_view script) {
  std::vector<std::uint8_t> codes;
  for (std::size_t at = 0; at < script.size(); ++at) {
    const char character = script[at];
    if (character != '<') {
      codes.push_back(static_cast<std::uint8_t>(character));
      continue;
    }
    if (at + 1 < script.size() && script[at + 1] == '<') {
      codes.push_back('<');
      ++at;
      continue;
    }
    // find starts at the '<' itself, which is never '>', so "<F1>" at 0 gives close 3 and the name
    // "F1".
    const std::size_t close = script.find('>', at);
    if (close == std::string_view::npos) {
      return platform::failure("unclosed '<' in the key script");
    }
    const std::string_view name = script.substr(at + 1, close - at - 1);
    const auto key = platform::key_by_name(name);
    if (!key) return platform::failure("unknown key <" + std::string(name) + ">");
    if (key->extended) codes.push_back(0);
    codes.push_back(key->code);
    at = close;
  }
  return codes;
}

std::string Snapshot::text(int column, int row, int count) const {
  std::string codes;
  // A negative count means to the row's end; otherwise the end is clamped, so column 78 with count
  // 5 on 80 columns stops at 80.
  const int last = count < 0 ? columns() : std::min(columns(), column + count - 1);
  for (int at = column; at <= last; ++at) codes.push_back(static_cast<char>(cell(at, row).code));
  return codes;
}

std::string Snapshot::row_unicode(int row) const {
  std::string line;
  for (int column = 1; column <= columns(); ++column) {
    platform::append_utf8(line, platform::kCp437ToUnicode[cell(column, row).code]);
  }
  return line;
}

std::string Snapshot::to_text() const {
  std::string out;
  if (!graphics_on) {
    for (int row = 1; row <= platform::kRows; ++row) {
      out += row_unicode(row);
      out.push_back('\n');
    }
    return out;
  }
  // The picture itself goes to the PNG; the text shows where each caption stands.
  std::array<std::array<char, platform::kMaxColumns>, platform::kRows> grid{};
  for (auto& line : grid) line.fill(' ');
  for (const platform::Caption& caption : captions) {
    // Captions go by 8-pixel character cells: x 100, y 17 lands in column 12, row 2 (0-based), and
    // characters past the grid are dropped.
    const int row = caption.y_px / 8;
    int column = caption.x_px / 8;
    for (char character : caption.view()) {
      if (row < platform::kRows && column < platform::kMaxColumns) {
        grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = character;
      }
      ++column;
    }
  }
  for (const auto& line : grid) {
    out.append(line.data(), line.size());
    out.push_back('\n');
  }
  return out;
}

Snapshot take_snapshot(const platform::Pc& pc) {
  Snapshot snapshot;
  const platform::TextConsole& console = pc.console();
  const platform::GraphicsKernel& graphics = pc.graphics();
  snapshot.graphics_on = console.graphics_on();
  snapshot.text_mode = console.mode();
  snapshot.graphics_mode = graphics.mode();
  snapshot.background_colour = graphics.background_colour();
  for (int row = 1; row <= platform::kRows; ++row) {
    // All 80 columns are copied even in 40-column mode, so the snapshot also holds cells the
    // screen does not show.
    for (int column = 1; column <= platform::kMaxColumns; ++column) {
      snapshot.cells[static_cast<std::size_t>((row - 1) * platform::kMaxColumns + column - 1)] =
          console.cell(column, row);
    }
  }
  snapshot.cursor_column = console.cursor_column();
  snapshot.cursor_row = console.cursor_row();
  snapshot.cursor_visible = console.cursor_visible();
  snapshot.frame_buffer = graphics.frame_buffer();
  snapshot.captions.assign(graphics.captions().begin(), graphics.captions().end());
  return snapshot;
}

}  // namespace dwellkit::headless

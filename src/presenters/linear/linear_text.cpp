#include "presenters/linear/linear_text.h"

#include <algorithm>

#include "platform/cp437.h"

namespace dwellkit::linear {

namespace {

// Lines, corners, crossings and shading: how a screen is drawn, not what it says.
bool is_drawing(std::uint8_t code) {
  return code >= 176 && code <= 223;
}

void drop_trailing_blanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

}  // namespace

std::string readable_row(std::span<const std::uint8_t> codes) {
  std::string row;
  for (std::uint8_t code : codes) {
    // Code 0 is an empty cell; the codes of the other glyphs below 32 are shapes, read as such.
    if (code == 0 || is_drawing(code)) {
      row.push_back(' ');
    } else {
      platform::append_utf8(row, platform::kCp437ToUnicode[code]);
    }
  }
  drop_trailing_blanks(row);
  return row;
}

std::vector<std::string> picture_lines(std::vector<PlacedText> texts) {
  constexpr int kRowHeight_px = 8;
  std::ranges::stable_sort(texts, [](const PlacedText& a, const PlacedText& b) {
    const int row_a = a.y_px / kRowHeight_px;
    const int row_b = b.y_px / kRowHeight_px;
    return row_a != row_b ? row_a < row_b : a.x_px < b.x_px;
  });
  std::vector<std::string> lines;
  int line_row = -1;
  for (PlacedText& text : texts) {
    drop_trailing_blanks(text.text);
    const std::size_t start = text.text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::string_view words = std::string_view(text.text).substr(start);
    const int row = text.y_px / kRowHeight_px;
    if (row == line_row && !lines.empty()) {
      lines.back().append("   ").append(words);
    } else {
      lines.emplace_back(words);
      line_row = row;
    }
  }
  return lines;
}

std::vector<std::string> ScreenReader::lines_for(const ReadableScreen& screen) {
  // A picture replaces the whole screen, so it is read whole unless it is the one just read.
  if (screen.kind == ReadableScreen::Kind::Picture && previous_ == screen) return {};
  const bool whole = !previous_ || previous_->kind != screen.kind ||
                     screen.kind == ReadableScreen::Kind::Picture ||
                     previous_->rows.size() != screen.rows.size();
  std::vector<std::string> lines;
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    const std::string& text = screen.rows[row];
    if (text.empty()) continue;
    if (whole || previous_->rows[row] != text) lines.push_back(text);
  }
  previous_ = screen;
  return lines;
}

}  // namespace dwellkit::linear

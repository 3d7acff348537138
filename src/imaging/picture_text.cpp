/*
 * Reads text back out of a two-colour frame buffer by matching each 8x8 cell against the font.
 * GlyphTable packs each printable glyph's eight rows into one 64-bit key, keeps only keys that
 * name a single character, and sorts them for binary search. recognise_text walks the cell grid
 * and joins matches into TextRuns. LabelReader rebuilds its table only when the kernel's font
 * changes, and caption_text adds the kernel's captions at cell positions.
 */
#include "imaging/picture_text.h"

#include <algorithm>

namespace dwellkit::imaging {

namespace {

using platform::GraphicsMode;

constexpr int kCellColumns = platform::kBytesPerScanLine;
// Cells are eight scan lines high.
constexpr int kCellRows = platform::kScreenHeight_px / 8;

std::uint64_t rows_of(const std::array<std::uint8_t, platform::kGlyphHeight_px>& glyph) {
  std::uint64_t rows = 0;
  // The top glyph row ends in the highest byte, the same order recognise_text builds its keys in.
  for (std::uint8_t row : glyph) rows = rows << 8 | row;
  return rows;
}

}  // namespace

GlyphTable::GlyphTable(const platform::Font8x8& font) {
  // One slot for each printable character from '!' to '~'; space is left out.
  std::array<Entry, 94> candidates{};
  for (int code = '!'; code <= '~'; ++code) {
    // An underscore or a bar is a line in a drawing as often as it is text.
    const bool line = code == '_' || code == '|';
    // Key 0 drops _ and | below, as it does any blank glyph, so they are never recognised.
    candidates[static_cast<std::size_t>(code - '!')] = {
        line ? 0 : rows_of(font[static_cast<std::size_t>(code)]), static_cast<char>(code)};
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Entry& a, const Entry& b) { return a.rows < b.rows; });
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // The sort puts equal keys side by side, so checking both neighbours drops every key shared by
    // two or more glyphs and each match names one character.
    const bool shared = (i > 0 && candidates[i - 1].rows == candidates[i].rows) ||
                        (i + 1 < candidates.size() && candidates[i + 1].rows == candidates[i].rows);
    if (candidates[i].rows != 0 && !shared) entries_[count_++] = candidates[i];
  }
}

std::optional<char> GlyphTable::find(std::uint64_t rows) const {
  const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(count_);
  const auto found =
      std::lower_bound(entries_.begin(), end, rows,
                       [](const Entry& entry, std::uint64_t key) { return entry.rows < key; });
  if (found == end || found->rows != rows) return std::nullopt;
  return found->code;
}

void recognise_text(const platform::FrameBuffer& frame, GraphicsMode mode, const GlyphTable& glyphs,
                    std::vector<TextRun>& runs) {
  // Only the two-colour mode stores one glyph row per byte.
  if (mode != GraphicsMode::Cga640) return;
  for (int row = 0; row < kCellRows; ++row) {
    TextRun* open = nullptr;
    int open_end = -2;  // the column after the open run's last character
    for (int column = 0; column < kCellColumns; ++column) {
      std::uint64_t rows = 0;
      for (int line = 0; line < 8; ++line) {
        rows = rows << 8 | frame[platform::frame_offset(row * 8 + line, column)];
      }
      // A blank cell leaves the open run as it is: matches at columns 4, 5 and 7 give one run with
      // a space before the third character, while a match two blanks on starts a new run.
      if (rows == 0) continue;
      const std::optional<char> code = glyphs.find(rows);
      // A non-blank cell with no match ends the open run.
      if (!code) {
        open = nullptr;
        continue;
      }
      if (open != nullptr && column == open_end + 1) {
        open->text.push_back(' ');
      } else if (open == nullptr || column != open_end) {
        // New runs are appended after any runs already in the vector.
        open = &runs.emplace_back(TextRun{column, row, {}});
      }
      open->text.push_back(*code);
      open_end = column + 1;
    }
  }
}

void LabelReader::read(const platform::GraphicsKernel& graphics, std::vector<TextRun>& runs) {
  if (!graphics.font()) return;
  // The table is rebuilt only when the font pointer changes.
  if (font_ != graphics.font()) {
    font_ = graphics.font();
    glyphs_.emplace(*font_);
  }
  recognise_text(graphics.frame_buffer(), graphics.mode(), *glyphs_, runs);
}

void caption_text(const platform::GraphicsKernel& graphics, std::vector<TextRun>& runs) {
  // Columns are 4 pixels wide in Cga320Palette1 and 8 otherwise, rows 8 high, e.g. x 36 is column
  // 9 there and 4 in other modes.
  const int pixels_per_column = graphics.mode() == GraphicsMode::Cga320Palette1 ? 4 : 8;
  for (const platform::Caption& caption : graphics.captions()) {
    runs.push_back(
        {caption.x_px / pixels_per_column, caption.y_px / 8, std::string(caption.view())});
  }
}

}  // namespace dwellkit::imaging

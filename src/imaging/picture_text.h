// Text inside a picture, as characters a presenter can show or read out beside the picture: the
// captions the kernel drew since the picture was loaded, and the labels drawn into the picture
// itself in the driver's 8x8 font on the character grid, read back from the frame buffer alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"

namespace dwellkit::imaging {

// The printable glyphs of a font (letters, digits, punctuation), to look up an 8x8 cell by its
// eight bytes. Blank glyphs, glyphs two codes share, and the underscore and bar (lines as often
// as text) are left out, so a match is exact.
class GlyphTable {
 public:
  explicit GlyphTable(const platform::Font8x8& font);
  // The character whose glyph has exactly these rows, if any.
  std::optional<char> find(std::uint64_t rows) const;

 private:
  struct Entry {
    std::uint64_t rows;
    char code;
  };
  std::array<Entry, 94> entries_{};
  std::size_t count_ = 0;
};

// A run of text at a cell of the 80x25 screen area.
struct TextRun {
  int column = 0;
  int row = 0;
  std::string text;
};

// Every 8x8 cell of a two-colour picture whose bytes equal a glyph of the table, as runs along
// each cell row; one blank cell between two runs joins them with a space. The four-colour mode's
// cells are two screen cells wide and hold no text this way: nothing for it. Appends to runs.
void recognise_text(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                    const GlyphTable& glyphs, std::vector<TextRun>& runs);

// The labels of the picture on show, read with the font the kernel draws text in; the glyph
// table is built again only when that font changes. Appends to runs; nothing without a font.
class LabelReader {
 public:
  void read(const platform::GraphicsKernel& graphics, std::vector<TextRun>& runs);

 private:
  std::optional<platform::Font8x8> font_;
  std::optional<GlyphTable> glyphs_;
};

// The captions drawn with outtextxy since the last picture load, at cell (x/8, y/8) of the 640-
// pixel screen (x/4 in the four-colour mode's 320 pixels). Appends to runs.
void caption_text(const platform::GraphicsKernel& graphics, std::vector<TextRun>& runs);

}  // namespace dwellkit::imaging

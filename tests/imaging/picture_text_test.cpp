// Text inside pictures read back from the frame buffer: every label of every committed picture,
// and nothing else of its drawing.
#include "imaging/picture_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pictures/picture_fixtures.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using imaging::TextRun;
using platform::GraphicsMode;

// The character recognised at each cell, ' ' where none.
std::vector<std::string> cells_of(const std::vector<TextRun>& runs) {
  // 25 rows of 80 spaces. Each run's text overwrites the cells it was read at, so the result can
  // be compared row by row with the labels.
  std::vector<std::string> rows(25, std::string(80, ' '));
  for (const TextRun& run : runs) {
    rows[static_cast<std::size_t>(run.row)].replace(static_cast<std::size_t>(run.column),
                                                    run.text.size(), run.text);
  }
  return rows;
}

TEST(PictureText, EveryLabelOfEveryPictureReadsBackAndNothingElseDoes) {
  const imaging::GlyphTable glyphs(staged_font());
  std::size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(DWELLKIT_SOURCE_DIR) / "art")) {
    // Only .labels files drive the loop. Each names its picture by stem, whose bytes are read from
    // data/<name>.pic.
    if (entry.path().extension() != ".labels") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++pictures;
    const platform::FrameBuffer frame =
        expanded_picture(read_bytes(fs::path(DWELLKIT_SOURCE_DIR) / "data" / (name + ".pic")));
    std::vector<TextRun> runs;
    imaging::recognise_text(frame, GraphicsMode::Cga640, glyphs, runs);
    std::vector<std::string> expected(25, std::string(80, ' '));
    for (const Label& label : labels_of(entry.path())) {
      // Labels are placed in pixels and mapped to cells by integer division: x 100, y 40 lands at
      // column 12, row 5.
      expected[static_cast<std::size_t>(label.y_px / 8)].replace(
          static_cast<std::size_t>(label.x_px / 8), label.text.size(), label.text);
    }
    const std::vector<std::string> found = cells_of(runs);
    for (std::size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(found[row], expected[row]) << "cell row " << row;
    }
  }
  // Every drawing has its label file: a picture without one would escape this check.
  std::size_t drawings = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(DWELLKIT_SOURCE_DIR) / "art")) {
    if (entry.path().extension() == ".svg") ++drawings;
  }
  // Compares counts only: there must be as many .labels files as .svg drawings, though the names
  // are not matched.
  EXPECT_EQ(pictures, drawings);
  EXPECT_GE(pictures, 21u);
}

TEST(PictureText, OnlyWholeGlyphsOnTheGridAreCharacters) {
  const platform::Font8x8 font = staged_font();
  const imaging::GlyphTable glyphs(font);
  auto draw = [&](platform::FrameBuffer& frame, int x_px, int y_px, char code) {
    for (int row = 0; row < 8; ++row) {
      const std::uint8_t bits =
          font[static_cast<std::uint8_t>(code)][static_cast<std::size_t>(row)];
      for (int column = 0; column < 8; ++column) {
        // The glyph's leftmost pixel is its row byte's top bit.
        if (bits & (0x80 >> column)) {
          const int x = x_px + column;
          // Pixel x lands in byte x / 8 of its scan line with mask 0x80 >> (x % 8); x 17 gives
          // byte 2, mask 0x40.
          frame[platform::frame_offset(y_px + row, x / 8)] |=
              static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
      }
    }
  };
  struct Case {
    const char* what;
    int x_px, y_px;
    const char* text;
    // Each expected run is written as its cell column and row, then its text.
    std::vector<std::string> runs;  // "column,row:text"
  };
  const std::vector<Case> cases{
      {"a word on the grid", 16, 8, "AB1", {"2,1:AB1"}},
      {"one blank cell joins words", 0, 0, "T P", {"0,0:T P"}},
      {"two blank cells part them", 0, 0, "T  P", {"0,0:T", "3,0:P"}},
      {"off the grid by a pixel", 17, 8, "AB", {}},
      {"a scan line lower", 16, 9, "AB", {}},
      {"underscore and bar are lines", 0, 0, "_|", {}},
  };
  for (const Case& c : cases) {
    platform::FrameBuffer frame{};
    for (int i = 0; c.text[i] != '\0'; ++i) draw(frame, c.x_px + 8 * i, c.y_px, c.text[i]);
    std::vector<TextRun> runs;
    imaging::recognise_text(frame, GraphicsMode::Cga640, glyphs, runs);
    std::vector<std::string> found;
    for (const TextRun& run : runs) {
      found.push_back(std::to_string(run.column) + "," + std::to_string(run.row) + ":" + run.text);
    }
    EXPECT_EQ(found, c.runs) << c.what;
  }
  // A glyph with one pixel more is a drawing, not a character.
  platform::FrameBuffer frame{};
  draw(frame, 0, 0, 'A');
  frame[platform::frame_offset(7, 0)] |= 0x01;
  std::vector<TextRun> runs;
  imaging::recognise_text(frame, GraphicsMode::Cga640, glyphs, runs);
  EXPECT_TRUE(runs.empty());
  // The four-colour mode's cells are two screen cells wide: no text is read there.
  imaging::recognise_text(filled(0xFF), GraphicsMode::Cga320Palette1, glyphs, runs);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace dwellkit::testing

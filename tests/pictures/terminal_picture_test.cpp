// Pictures in a real terminal: tmux panes run the program and the picture tool in the program
// directory, read back as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_fixtures.h"
#include "terminal/tmux_pane.h"

namespace dwellkit::testing {
namespace {

bool has_braille(const std::string& text) {
  // U+2801 to U+28FF: E2 A0 81 ... E2 A3 BF
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) == 0xE2 &&
        (static_cast<unsigned char>(text[at + 1]) & 0xFC) == 0xA0) {
      return true;
    }
  }
  return false;
}

class TerminalPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalPictures, AChainShowsBrailleWithReadableCaptionsAndReturnsToItsTextScreen) {
  TmuxPane pane("./dwellkit d", 80, 25);
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.wait_for_text("TROUBLE")) << pane.capture();
  pane.send_keys("CCCCV");
  ASSERT_TRUE(pane.wait_for_text("(V) VIEW RECEPTICLE SCHEMATIC")) << pane.capture();
  std::vector<std::string> rows = rows_of(pane.capture());
  ASSERT_GE(rows.size(), 2u);
  // Captions at (1,1) and (1,9): cells (0,0) and (0,1).
  EXPECT_EQ(rows[0].rfind("(R) RETURN TO ELECTRICAL MENU", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("(V) VIEW RECEPTICLE SCHEMATIC", 0), 0u) << rows[1];
  EXPECT_TRUE(has_braille(pane.capture())) << pane.capture();

  // Neither x nor the mini-menu's Q belongs to this picture; V still leads on from it.
  pane.send_keys("xQ");
  pane.send_keys("v");
  ASSERT_TRUE(pane.wait_for_text("(E) ELECTRICAL MAINTENANCE MENU")) << pane.capture();
  const std::string second = pane.capture();
  rows = rows_of(second);
  ASSERT_GE(rows.size(), 22u);
  // Captions at (40,161) and (40,169): cells (5,20) and (5,21).
  EXPECT_EQ(rows[20].substr(0, 23), "     (R) RETURN TO MAIN") << second;
  EXPECT_EQ(rows[21].substr(0, 36), "     (E) ELECTRICAL MAINTENANCE MENU") << second;
  EXPECT_EQ(second.find("RECEPTICLE"), std::string::npos) << second;
  EXPECT_TRUE(has_braille(second));

  pane.send_keys("e");
  ASSERT_TRUE(pane.wait_for_text("(Q) QUIT PROGRAM")) << pane.capture();
  const std::string menu = pane.capture();
  EXPECT_FALSE(has_braille(menu)) << menu;
  // The 40-column mini-menu stands in the middle of the 80 columns.
  EXPECT_NE(menu.find(std::string(24, ' ') + "(E) REPEAT ELECTRICAL REPAIR"), std::string::npos)
      << menu;
}

// Every label of the electrical schematic as text in the pane, where the picture has it: cell
// (x/8, y/8) at 80x25; at 160x50 the picture is twice the size, its labels at doubled cells; in
// a pane one row short the rows below the two merged ones move up by one, all text kept.
TEST_F(TerminalPictures, LabelsOfTheSchematicReadAsTextAtEverySize) {
  const std::vector<Label> labels =
      labels_of(std::filesystem::path(DWELLKIT_SOURCE_DIR) / "art" / "elart.labels");
  ASSERT_EQ(labels.size(), 12u);
  struct Size {
    int columns, rows, scale;
  };
  for (const Size size : {Size{80, 25, 1}, Size{160, 50, 2}, Size{80, 24, 1}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    TmuxPane pane("./dwellkit --graphics=symbols d", size.columns, size.rows);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.wait_for_text("TROUBLE")) << pane.capture();
    pane.send_keys("CCCCV");
    // Whether the text stands at (column, row) of a capture; columns count characters, and
    // braille takes three bytes of UTF-8, text one.
    const auto stands_at = [](const std::vector<std::string>& rows, const std::string& text,
                              int column, int row) {
      if (row < 0 || row >= static_cast<int>(rows.size())) return false;
      const std::string& line = rows[static_cast<std::size_t>(row)];
      std::size_t at = 0;
      for (int i = 0; i < column && at < line.size(); ++i) {
        at += static_cast<unsigned char>(line[at]) >= 0xE0 ? 3 : 1;
      }
      return line.compare(at, text.size(), text) == 0;
    };
    // The labels not found, and how far up each found one moved.
    const auto look = [&](const std::string& capture, std::vector<int>& moved_up) {
      const std::vector<std::string> rows = rows_of(capture);
      std::string absent;
      moved_up.clear();
      for (const Label& label : labels) {
        const int column = label.x_px / 8 * size.scale;
        const int row = label.y_px / 8 * size.scale;
        if (stands_at(rows, label.text, column, row)) {
          moved_up.push_back(0);
        } else if (size.rows < 25 && stands_at(rows, label.text, column, row - 1)) {
          moved_up.push_back(1);
        } else {
          absent += label.text + "; ";
        }
      }
      return absent;
    };
    std::vector<int> moved_up;
    // The screen is complete once the caption and every label are there.
    wait_until([&] {
      const std::string capture = pane.capture();
      return capture.find("(V) VIEW RECEPTICLE SCHEMATIC") != std::string::npos &&
             look(capture, moved_up).empty();
    });
    const std::string capture = pane.capture();
    EXPECT_EQ(look(capture, moved_up), "") << capture;
    EXPECT_TRUE(has_braille(capture));
    // One place where rows merge: every label below it moved up, none above it.
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = 0; j < labels.size() && i < moved_up.size() && j < moved_up.size();
           ++j) {
        if (labels[i].y_px / 8 < labels[j].y_px / 8) {
          EXPECT_LE(moved_up[i], moved_up[j]) << capture;
        }
      }
    }
  }
}

TEST_F(TerminalPictures, ToolShowsAPictureUntilAKey) {
  ScratchDirectory directory;
  platform::FrameBuffer image{};
  for (int x_byte = 0; x_byte < 80; ++x_byte) image[platform::frame_offset(100, x_byte)] = 0xFF;
  write_file("line.pic", picture_file_of(image));
  struct Case {
    const char* options;
    bool braille;
  };
  for (const Case& c : {Case{"--graphics=symbols", true}, Case{"--mode=1 --background=4", true},
                        Case{"--graphics=kitty", false}}) {
    const std::string command = std::string(DWELLKIT_PICTURE_TOOL) + " show line.pic " + c.options +
                                "; echo status=$? >status; sleep 30";
    std::filesystem::remove("status");
    TmuxPane pane(command, 80, 25);
    ASSERT_TRUE(pane.started());
    if (c.braille) {
      // Scan line 100 is dot row 50: the third dot row of cell row 12, in every column.
      ASSERT_TRUE(wait_until([&] {
        const auto rows = rows_of(pane.capture());
        return rows.size() > 12 && rows[12].find("\u2824\u2824\u2824") != std::string::npos;
      })) << c.options
          << "\n"
          << pane.capture();
    } else {
      ASSERT_TRUE(wait_until([&] { return pane.display("#{alternate_on}") == "1"; }));
    }
    pane.send_keys("z");
    // The shell creates the file before echo writes to it: wait for the whole line.
    ASSERT_TRUE(wait_until([] {
      const Bytes written = read_bytes("status");
      return !written.empty() && written.back() == '\n';
    })) << c.options;
    EXPECT_EQ(read_bytes("status"), (Bytes{'s', 't', 'a', 't', 'u', 's', '=', '0', '\n'}))
        << c.options;
  }
}

}  // namespace
}  // namespace dwellkit::testing

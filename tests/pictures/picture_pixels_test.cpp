/*
 * Tests how a terminal pixel protocol is chosen and what each ProtocolPixelEncoder writes. The
 * choose helper turns a list of "NAME=value" strings into a null-terminated pointer array and
 * passes it to choose_pixel_protocol with the terminal's answers and the chafa environment lookup.
 * The first two tests run tables of option, environment and answers against the protocol expected.
 * The last two encode pictures and check each encoder's leading escape sequence, its size and that
 * the None encoder writes nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "pictures/picture_fixtures.h"
#include "presenters/terminal/pixel_encoder.h"

namespace dwellkit::testing {
namespace {

using terminal::PixelProtocol;

// Builds the environment in the shape of a process environment: pointers to the given strings,
// ended by a null pointer, with no count passed alongside. Answers default to an empty
// TerminalAnswers, so cases without them test the environment alone.
PixelProtocol choose(GraphicsProtocol option, std::initializer_list<const char*> variables,
                     terminal::TerminalAnswers answers = {}) {
  std::vector<char*> environment;
  for (const char* variable : variables) environment.push_back(const_cast<char*>(variable));
  // The terminating null is the only end marker the chooser is given.
  environment.push_back(nullptr);
  return terminal::choose_pixel_protocol(option, environment.data(), answers,
                                         terminal::chafa_protocol_from_environment);
}

TEST(PixelProtocols, AutoTakesWhatTheEnvironmentNamesAndOptionsForceTheirOwn) {
  struct Case {
    GraphicsProtocol option;
    std::initializer_list<const char*> environment;
    PixelProtocol chosen;
  };
  // Under Auto, TERM or TERM_PROGRAM decides (kitty, foot, iTerm.app). Any other option returns
  // its own protocol whatever TERM says, even dumb or an empty environment. Symbols gives None
  // even under kitty.
  for (const Case& c : {
           Case{GraphicsProtocol::Auto, {"TERM=xterm-kitty"}, PixelProtocol::Kitty},
           Case{GraphicsProtocol::Auto, {"TERM=foot"}, PixelProtocol::Sixel},
           Case{GraphicsProtocol::Auto, {"TERM_PROGRAM=iTerm.app"}, PixelProtocol::Iterm2},
           // xterm may have sixels, but nothing in the environment says so.
           Case{GraphicsProtocol::Auto, {"TERM=xterm-256color"}, PixelProtocol::None},
           Case{GraphicsProtocol::Auto, {"TERM=screen"}, PixelProtocol::None},
           Case{GraphicsProtocol::Symbols, {"TERM=xterm-kitty"}, PixelProtocol::None},
           Case{GraphicsProtocol::Sixel, {"TERM=xterm-256color"}, PixelProtocol::Sixel},
           Case{GraphicsProtocol::Kitty, {"TERM=dumb"}, PixelProtocol::Kitty},
           Case{GraphicsProtocol::Iterm2, {}, PixelProtocol::Iterm2},
       }) {
    EXPECT_EQ(choose(c.option, c.environment), c.chosen) << *c.environment.begin();
  }
}

TEST(PixelProtocols, AutoTakesWhatTheTerminalAnsweredExceptInsideAMultiplexer) {
  // The three flags follow the variable names: nothing has only the first set, sixel adds the
  // second, and kitty_and_sixel adds the third.
  const terminal::TerminalAnswers sixel{true, true, false};
  const terminal::TerminalAnswers kitty_and_sixel{true, true, true};
  const terminal::TerminalAnswers nothing{true, false, false};
  struct Case {
    const char* what;
    GraphicsProtocol option;
    std::initializer_list<const char*> environment;
    terminal::TerminalAnswers answers;
    PixelProtocol chosen;
  };
  // A terminal answer outranks TERM: plain xterm gets Sixel. Kitty wins when both are offered. An
  // answer offering neither falls back to the TERM hints (foot gives Sixel). Under tmux or screen
  // the result is None, whatever the answers claim, and the Symbols option still forces None.
  for (const Case& c : {
           Case{"xterm -ti vt340",
                GraphicsProtocol::Auto,
                {"TERM=xterm"},
                sixel,
                PixelProtocol::Sixel},
           Case{"kitty first",
                GraphicsProtocol::Auto,
                {"TERM=xterm"},
                kitty_and_sixel,
                PixelProtocol::Kitty},
           Case{"no answer: the hints",
                GraphicsProtocol::Auto,
                {"TERM=foot"},
                nothing,
                PixelProtocol::Sixel},
           Case{"tmux",
                GraphicsProtocol::Auto,
                {"TERM=tmux-256color", "TMUX=/tmp/t,1,0"},
                kitty_and_sixel,
                PixelProtocol::None},
           Case{"screen", GraphicsProtocol::Auto, {"TERM=screen"}, sixel, PixelProtocol::None},
           Case{"the option decides",
                GraphicsProtocol::Symbols,
                {"TERM=xterm"},
                sixel,
                PixelProtocol::None},
       }) {
    EXPECT_EQ(choose(c.option, c.environment, c.answers), c.chosen) << c.what;
  }
}

// kitty and iTerm2 get a PNG of the picture at its own resolution: a few kilobytes, where the
// same picture as raw pixels is hundreds.
TEST(PixelProtocols, KittyAndIterm2GetEveryPictureAsASmallPng) {
  for (PixelProtocol protocol : {PixelProtocol::Kitty, PixelProtocol::Iterm2}) {
    // One encoder per protocol is reused for every picture, with 8x8-pixel cells.
    terminal::ProtocolPixelEncoder encoder(protocol, {8, 8});
    for (const auto& entry : std::filesystem::directory_iterator(DWELLKIT_RUN_DIR)) {
      if (entry.path().extension() != ".pic") continue;
      SCOPED_TRACE(entry.path().filename().string());
      const Bytes file = read_bytes(entry.path());
      ASSERT_GE(file.size(), 2u);
      const platform::FrameBuffer frame = expanded_picture(file);
      // house.pic is the one four-colour picture; every other .pic is drawn in the 640-wide
      // two-colour mode.
      const auto mode = entry.path().filename() == "house.pic"
                            ? platform::GraphicsMode::Cga320Palette1
                            : platform::GraphicsMode::Cga640;
      // The 80 and 25 are the cell columns and rows the image covers; they reappear as c=80,r=25
      // in the kitty sequence below.
      const std::string& bytes = encoder.encode(frame, mode, platform::kBlue, 80, 25);
      // 20 KiB is far below raw pixel size, so passing shows the picture went out as compressed
      // PNG.
      EXPECT_LE(bytes.size(), 20u * 1024u);
      const std::string_view introducer = protocol == PixelProtocol::Kitty
                                              ? "\033_Ga=T,f=100,t=d,q=2,C=1,c=80,r=25,m="
                                              : "\033]1337;File=inline=1;size=";
      // rfind with position 0 can only match at the start, so this checks the output begins with
      // the introducer.
      EXPECT_EQ(bytes.rfind(introducer, 0), 0u) << bytes.substr(0, 40);
      // "iVBORw0KGgo" is the PNG signature in base64.
      EXPECT_NE(bytes.find("iVBORw0KGgo"), std::string::npos);
    }
  }
}

// Each protocol's output must contain its own introducer: DCS for sixel, APC G for kitty and OSC
// 1337 File= for iTerm2. Encoding an all-zero frame must give different bytes, so the encoder
// really depends on the pixels.
TEST(PixelProtocols, EachEncoderWritesItsOwnImageSequence) {
  struct Case {
    PixelProtocol protocol;
    std::string_view introducer;
  };
  for (const Case& c : {Case{PixelProtocol::Sixel, "\033P"}, Case{PixelProtocol::Kitty, "\033_G"},
                        Case{PixelProtocol::Iterm2, "\033]1337;File="}}) {
    terminal::ProtocolPixelEncoder encoder(c.protocol, {8, 16});
    ASSERT_EQ(encoder.protocol(), c.protocol);
    const std::string drawing =
        encoder.encode(line_drawing(), platform::GraphicsMode::Cga640, 0, 80, 25);
    EXPECT_NE(drawing.find(c.introducer), std::string::npos) << static_cast<int>(c.protocol);
    const std::string black =
        encoder.encode(platform::FrameBuffer{}, platform::GraphicsMode::Cga640, 0, 80, 25);
    EXPECT_NE(black, drawing) << static_cast<int>(c.protocol);
  }
  // A None encoder, even with an empty cell size, produces an empty string for any frame.
  terminal::ProtocolPixelEncoder none(PixelProtocol::None, {});
  EXPECT_TRUE(none.encode(line_drawing(), platform::GraphicsMode::Cga640, 0, 80, 25).empty());
}

}  // namespace
}  // namespace dwellkit::testing

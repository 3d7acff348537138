#include "presenters/terminal/picture_pixels.h"

#include <gtest/gtest.h>

#include <array>

#include "pictures/picture_fixtures.h"

namespace dwellkit::testing {
namespace {

using terminal::PixelProtocol;

PixelProtocol choose(GraphicsProtocol option, std::initializer_list<const char*> variables) {
  std::vector<char*> environment;
  for (const char* variable : variables) environment.push_back(const_cast<char*>(variable));
  environment.push_back(nullptr);
  return terminal::choose_pixel_protocol(option, environment.data());
}

TEST(PixelProtocols, AutoTakesWhatTheEnvironmentNamesAndOptionsForceTheirOwn) {
  struct Case {
    GraphicsProtocol option;
    std::initializer_list<const char*> environment;
    PixelProtocol chosen;
  };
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

TEST(PixelProtocols, EachEncoderWritesItsOwnImageSequence) {
  struct Case {
    PixelProtocol protocol;
    std::string_view introducer;
  };
  for (const Case& c : {Case{PixelProtocol::Sixel, "\033P"}, Case{PixelProtocol::Kitty, "\033_G"},
                        Case{PixelProtocol::Iterm2, "\033]1337;File="}}) {
    terminal::PixelEncoder encoder(c.protocol, {8, 16});
    ASSERT_EQ(encoder.protocol(), c.protocol);
    const std::string drawing =
        encoder.encode(line_drawing(), platform::GraphicsMode::Cga640, 0, 80, 25);
    EXPECT_NE(drawing.find(c.introducer), std::string::npos) << static_cast<int>(c.protocol);
    const std::string black =
        encoder.encode(platform::FrameBuffer{}, platform::GraphicsMode::Cga640, 0, 80, 25);
    EXPECT_NE(black, drawing) << static_cast<int>(c.protocol);
  }
  terminal::PixelEncoder none(PixelProtocol::None, {});
  EXPECT_TRUE(none.encode(line_drawing(), platform::GraphicsMode::Cga640, 0, 80, 25).empty());
}

}  // namespace
}  // namespace dwellkit::testing

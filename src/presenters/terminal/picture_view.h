// What the terminal shows while a graphics mode owns the screen: the frame buffer over the
// 80x25 screen area, with each caption's text as real characters where it was drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/pc.h"
#include "presenters/terminal/graphics_protocol.h"
#include "presenters/terminal/picture_pixels.h"
#include "presenters/terminal/screen_area.h"

namespace dwellkit::terminal {

// The encoder for a protocol at this terminal's cell size; nothing, with why_not saying why when
// given, when there is none for it.
std::unique_ptr<PixelEncoder> open_encoder_for(PixelProtocol protocol,
                                               std::string* why_not = nullptr);

// The graphics screen as one terminal shows it, with what it keeps from frame to frame: the
// pixel protocol chosen and the picture last sent through it, the picture's text and the font's
// glyph table, the braille cells. One per terminal host.
class PictureView {
 public:
  // What was learnt of the terminal when it was asked, as the --graphics value that draws the
  // same way; a program started by a hand-over is told it and need not ask again.
  using ProtocolLearnt = std::function<void(GraphicsProtocol)>;

  // Pictures drawn as the --graphics option says. With auto the terminal is asked what it can
  // draw once: early (ask_early) when the first screen shows, else when the first picture is
  // drawn; the picture waits for the answer until 100 ms after the question went out. Keys typed
  // meanwhile are kept for take_typed, in their order. Any other option is honoured with the
  // encoder opened for it, or in braille when there is none.
  PictureView(GraphicsProtocol protocol, std::unique_ptr<PixelEncoder> chosen,
              ProtocolLearnt learnt);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;
  PictureView(PictureView&&) = delete;
  PictureView& operator=(PictureView&&) = delete;

  // Draws the graphics screen of pc over every cell of the area with put_code / put_character.
  // The caller refreshes the screen afterwards and has hidden the cursor. A drawer that sends
  // images through a pixel protocol of its own may refresh curses first and then write them;
  // area.repainted says when they must be sent again.
  // The picture's text (captions, and labels drawn in the driver's font on the character grid)
  // is written as characters over the braille. terminal_rows and terminal_columns are the
  // terminal's size: from 160x50 the braille picture is drawn twice the size, centred; at
  // exactly 24 rows it is reduced to 24 rows (96 dot rows), its text at the matching cells.
  void draw(const ScreenArea& area, const platform::Pc& pc, int terminal_rows = kAreaRows,
            int terminal_columns = kAreaColumns);

  // Sends the question with auto, once, before any picture needs the answer; never inside tmux
  // or screen, off a terminal, or on the Linux console, which would print part of it.
  void ask_early();
  // The question went out early and its reply may still come: input is read through
  // take_replies, not curses, which would take the reply for keys.
  bool replies_awaited() const;
  // Waits at most wait_ms (-1: while replies are awaited) for input and reads it, keeping the
  // replies and the keys for take_typed. False when nothing came in time or the wait was
  // interrupted.
  bool take_replies(int wait_ms);
  // The bytes typed while the terminal was asked, read past curses: for the caller to decode
  // before anything curses reads after them.
  std::string take_typed();

  // Takes away an image a pixel protocol keeps apart from the text (kitty's), when the screen
  // goes back to text.
  void leave();

 private:
  struct State;
  // The frame last sent and the braille cells are too large for the stack the host lives on.
  std::unique_ptr<State> state_;
};

}  // namespace dwellkit::terminal

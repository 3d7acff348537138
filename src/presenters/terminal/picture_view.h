// What the terminal shows while a graphics mode owns the screen: the frame buffer over the
// 80x25 screen area, with each caption's text as real characters where it was drawn.
#pragma once

#include "platform/pc.h"
#include "presenters/options.h"
#include "presenters/terminal/screen_area.h"

namespace dwellkit::terminal {

// Draws the graphics screen of pc over every cell of the area with put_code / put_character.
// The caller refreshes the screen afterwards and has hidden the cursor. A drawer that sends
// images through a pixel protocol of its own may refresh curses first and then write them;
// area.repainted says when they must be sent again.
void draw_graphics_screen(const ScreenArea& area, const platform::Pc& pc,
                          GraphicsProtocol protocol);

// Takes away an image a pixel protocol keeps apart from the text (kitty's), when the screen goes
// back to text.
void leave_graphics_screen();

}  // namespace dwellkit::terminal

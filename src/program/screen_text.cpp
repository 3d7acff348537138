#include "program/screen_text.h"

namespace dwellkit::program {

void write_text(platform::TextConsole& console, const ScreenText& text) {
  if (text.colour != ScreenText::kColourInForce) console.textcolor(text.colour);
  console.gotoxy(text.column, text.row);
  console.cputs(text.text);
}

void write_texts(platform::TextConsole& console, std::span<const ScreenText> texts) {
  for (const ScreenText& text : texts) write_text(console, text);
}

void draw_framed_screen(platform::TextConsole& console, std::span<const FrameRun> frame,
                        std::span<const ScreenText> texts) {
  console.clrscr();
  console.textmode(platform::TextMode::Colour40);
  console.textbackground(platform::Colour::kBlack);
  console.hide_cursor();
  draw_frame_runs(console, frame);
  write_texts(console, texts);
}

}  // namespace dwellkit::program

/*
 * Draws ScreenText entries on the console. Each entry changes the colour only when it carries one,
 * moves the cursor to its position, then writes its text.
 */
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

}  // namespace dwellkit::program

// The end menu of every guide section: one drawer over each section's MiniMenu.
#include "platform/pc.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

void draw_mini_menu(Session& session, SectionId id) {
  const MiniMenu& menu = section_of(id).end_menu;
  platform::TextConsole& console = session.pc.console();
  // Selecting the mode first and clearing after it gives a black screen whatever the start-up
  // colours, because the mode set blanks the screen in those colours.
  if (menu.selects_mode) console.textmode(platform::TextMode::Colour40);
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  console.hide_cursor();
  write_texts(console, menu.lines);
}

}  // namespace dwellkit::program

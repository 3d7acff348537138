// The end menu of every guide section: one drawer and one key loop over each section's MiniMenu.
#include "platform/pc.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screens.h"

namespace dwellkit::program {

Screen show_mini_menu(Session& session, SectionId id) {
  const MiniMenu& menu = section_of(id).end_menu;
  // A section without content yet has no letter to wait for.
  if (menu.letters.empty()) return Screen::main_menu();
  platform::TextConsole& console = session.pc.console();
  // Selecting the mode first and clearing after it gives a black screen whatever the start-up
  // colours, because the mode set blanks the screen in those colours.
  if (menu.selects_mode) console.textmode(platform::TextMode::Colour40);
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  console.hide_cursor();
  write_texts(console, menu.lines);
  for (;;) {
    const std::uint8_t letter = platform::toupper(session.pc.getch());
    for (const KeyTarget& entry : menu.letters) {
      if (platform::toupper(static_cast<std::uint8_t>(entry.letter)) == letter) return entry.target;
    }
  }
}

}  // namespace dwellkit::program

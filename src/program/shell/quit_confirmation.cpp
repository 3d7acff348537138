// The one screen from which the user ends the program.
#include "platform/pc.h"
#include "program/screens.h"

namespace dwellkit::program {

Screen show_quit_confirmation(Session& session) {
  platform::Pc& pc = session.pc;
  platform::TextConsole& console = pc.console();
  // No mode is selected: the question keeps the width of the screen before it.
  console.clrscr();
  console.gotoxy(1, 1);
  console.textcolor(platform::Colour::kLightRed);
  console.hide_cursor();
  console.gotoxy(1, 1);
  console.cputs("Are you sure you want to exit program ?");
  console.gotoxy(1, 2);
  console.cputs("(Y)ES / (N)O ");
  const std::uint8_t answer = platform::toupper(pc.getch());
  if (answer != 'Y') return Screen::main_menu();
  pc.graphics().closegraph();
  console.textmode(platform::TextMode::Mono80);
  return Screen::exit(1);
}

}  // namespace dwellkit::program

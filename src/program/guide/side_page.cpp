// A plain text page reached from a page key; any key leaves it.
#include "platform/pc.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screens.h"

namespace dwellkit::program {

Screen show_side_page(Session& session, SectionId id, std::uint8_t index) {
  const GuideSection& section = section_of(id);
  if (index >= section.side_pages.size()) return Screen::main_menu();
  const SidePage& page = section.side_pages[index];
  platform::TextConsole& console = session.pc.console();
  // The page keeps the mode of the page that opened it.
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  console.hide_cursor();
  write_texts(console, page.texts);
  session.pc.getch();
  return page.any_key_target;
}

}  // namespace dwellkit::program

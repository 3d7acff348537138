// A plain text page reached from a page key; any key leaves it.
#include "platform/pc.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

void draw_side_page(Session& session, SectionId id, std::uint8_t index) {
  const SidePage& page = section_of(id).side_pages[index];
  platform::TextConsole& console = session.pc.console();
  // The page keeps the mode of the page that opened it.
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  console.hide_cursor();
  write_texts(console, page.texts);
}

}  // namespace dwellkit::program

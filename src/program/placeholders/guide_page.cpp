// Placeholder until this screen is built: it leads to the main menu, so every way into it
// already goes somewhere. Delete this file when the screen's own module defines the function.
#include "program/screens.h"

namespace dwellkit::program {

Screen show_guide_page(Session&, SectionId, std::uint8_t) { return Screen::main_menu(); }

}  // namespace dwellkit::program

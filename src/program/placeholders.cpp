// Screens whose content is not built yet lead to the main menu, so every letter of the menu
// already goes somewhere. Each function moves to its own module when its screen is built.
#include "program/screens.h"

namespace dwellkit::program {

Screen show_title_sequence(Session&) { return Screen::main_menu(); }
Screen show_help_pages(Session&) { return Screen::main_menu(); }
Screen show_handover(Session&, char) { return Screen::main_menu(); }
Screen show_guide_page(Session&, SectionId, std::uint8_t) { return Screen::main_menu(); }
Screen show_side_page(Session&, SectionId, std::uint8_t) { return Screen::main_menu(); }
Screen show_mini_menu(Session&, SectionId) { return Screen::main_menu(); }
Screen show_picture_step(Session&, SectionId, std::uint8_t) { return Screen::main_menu(); }
Screen print_section_check_list(Session&, SectionId) { return Screen::main_menu(); }

}  // namespace dwellkit::program

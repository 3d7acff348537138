// One function per screen kind: each draws its screen, reads its keys and returns the next screen.
#pragma once

#include <cstdint>

#include "program/screen.h"
#include "program/session.h"

namespace dwellkit::program {

Screen show_title_sequence(Session& session);                                  // shell/
Screen show_help_pages(Session& session);                                      // shell/
Screen show_quit_confirmation(Session& session);                               // shell/
Screen show_main_menu(Session& session);                                       // menu/
Screen dispatch_letter(char letter);                                           // menu/
Screen show_handover(Session& session, char letter);                           // menu/
Screen show_guide_page(Session& session, SectionId section, std::uint8_t page);      // guide/
Screen show_side_page(Session& session, SectionId section, std::uint8_t index);     // guide/
Screen show_mini_menu(Session& session, SectionId section);                          // guide/
Screen show_picture_step(Session& session, SectionId section, std::uint8_t step);   // pictures/
Screen print_section_check_list(Session& session, SectionId section);               // guide/

}  // namespace dwellkit::program

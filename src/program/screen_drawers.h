// One drawer per screen kind: each draws its screen and returns; the navigation loop (program.h)
// waits for the key and asks next_screen (navigation.h) where it leads. A few screens do
// something when they are left, after the key: those are the leave_ functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "program/screen.h"
#include "program/screen_text.h"
#include "program/session.h"

namespace dwellkit::program {

inline constexpr std::uint8_t kHelpPageCount = 10;

// shell/
void draw_title_sequence(Session& session);
// The disclaimer's notice without its key prompt, for reading it out; and whether the console
// shows it (rather than the title box, the other text screen of the title sequence).
std::span<const ScreenText> disclaimer_notice();
bool shows_disclaimer(const platform::TextConsole& console);
void draw_help_page(Session& session, std::uint8_t page);
void print_help(Session& session);
void draw_quit_confirmation(Session& session);
void leave_program(Session& session);  // after the quit is confirmed

// menu/
void draw_main_menu(Session& session);
std::span<const KeyTarget> main_menu_keys();
bool is_handover_topic(char letter);
void draw_handover(Session& session, char letter);
void start_companion(Session& session, char letter);  // returns only when it could not start
void draw_handover_failed(Session& session, char letter);

// menu/: the companion's way back, the mirror of the hand-over. The companion replaces itself with
// the main program in the current directory and passes the user's choice as its first argument;
// the launcher's environment brings it back on the same kind of screen.
inline constexpr const char* kMainProgramPath = "./dwellkit";
inline constexpr const char* kMainProgramName = "dwellkit";
// The process status when the main program could not be started, as a shell reports a command
// it cannot find.
inline constexpr std::uint8_t kHandBackFailedStatus = 127;
bool is_hand_back_letter(char letter);
void hand_back(Session& session, char letter);  // returns only when it could not start
void draw_hand_back_failed(Session& session, char letter);

// guide/
void draw_guide_page(Session& session, SectionId section, std::uint8_t page);
// With a record: the page's check box as the record has it.
void draw_check(Session& session, SectionId section, std::uint8_t page);
// The same page on a console of its own, for reading a page's text without a PC.
void draw_guide_page_on(platform::TextConsole& console, SectionId section, std::uint8_t page);
void draw_side_page(Session& session, SectionId section, std::uint8_t index);
void draw_mini_menu(Session& session, SectionId section);
void print_section_check_list(Session& session, SectionId section);

// pictures/
void draw_picture_step(Session& session, SectionId section, std::uint8_t step);
void leave_picture(Session& session, const Screen& next);

}  // namespace dwellkit::program

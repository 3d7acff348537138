/*
 * Runs the navigation loop: run_program sets up a session and the graphics system, then navigate
 * shows one screen after another until an Exit screen. show_screen draws each screen through
 * draw_screen, waits for a key when the screen's kind reads keys, and then calls leave_screen,
 * which does what leaving that screen asks for, such as starting the companion or ending the
 * program. While the loop runs, a narrator of the screen on show is registered with the PC, and it
 * is removed however navigate ends.
 */
#include "program/program.h"

#include "program/navigation.h"
#include "program/reading/narration.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

namespace {

void draw_screen(Session& session, const Screen& screen) {
  switch (screen.kind) {
    case ScreenKind::TitleSequence:
      return draw_title_sequence(session);
    case ScreenKind::HelpPage:
      return draw_help_page(session, screen.index);
    case ScreenKind::PrintHelp:
      return print_help(session);
    case ScreenKind::MainMenu:
      return draw_main_menu(session);
    case ScreenKind::Handover:
      return draw_handover(session, screen.letter);
    case ScreenKind::HandoverFailed:
      return draw_handover_failed(session, screen.letter);
    case ScreenKind::QuitConfirmation:
      return draw_quit_confirmation(session);
    case ScreenKind::GuidePage:
      return draw_guide_page(session, screen.section, screen.index);
    case ScreenKind::SidePage:
      return draw_side_page(session, screen.section, screen.index);
    case ScreenKind::MiniMenu:
      return draw_mini_menu(session, screen.section);
    case ScreenKind::Picture:
      return draw_picture_step(session, screen.section, screen.index);
    // The Screen that print_section_check_list returns is dropped here; what follows is chosen by
    // show_screen.
    case ScreenKind::PrintCheckList:
      print_section_check_list(session, screen.section);
      return;
    case ScreenKind::HandBack:
      return hand_back(session, screen.letter);
    case ScreenKind::HandBackFailed:
      return draw_hand_back_failed(session, screen.letter);
    case ScreenKind::Exit:
      return;
  }
}

// This runs after a key has chosen next but before next is drawn, so a picture can keep the
// graphics mode for a following picture, and a hand-over starts only once its key is pressed.
void leave_screen(Session& session, const Screen& screen, const Screen& next) {
  switch (screen.kind) {
    case ScreenKind::Picture:
      return leave_picture(session, next);
    case ScreenKind::Handover:
      return start_companion(session, screen.letter);
    case ScreenKind::HandoverFailed:
      session.pc.console().clrscr();
      return;
    case ScreenKind::QuitConfirmation:
      if (next.kind == ScreenKind::Exit) leave_program(session);
      return;
    default:
      return;
  }
}

// A guide page with the record: the space bar records the page's tasks (or takes today's record
// back) and the page stays; every other key is the page's own.
Screen wait_on_recorded_page(Session& session, const Screen& screen) {
  constexpr std::uint8_t kSpace = ' ';
  for (;;) {
    const std::uint8_t code = session.pc.getch();
    // A space that toggle_today refuses falls through to next_screen, so any binding the page
    // itself gives the space bar still applies.
    if (code == kSpace && session.record->toggle_today(letter_of(screen.section), screen.index)) {
      draw_check(session, screen.section, screen.index);
      continue;
    }
    if (const auto next = next_screen(screen, code)) return *next;
  }
}

}  // namespace

Screen wait_for_next(platform::Pc& pc, const Screen& screen) {
  for (;;) {
    if (const auto next = next_screen(screen, pc.getch())) return *next;
  }
}

Screen show_screen(Session& session, Screen screen) {
  if (screen.kind == ScreenKind::Exit) return screen;
  if (!screen_exists(screen)) {
    // A picture the section does not have leaves any graphics mode for the main menu.
    if (screen.kind == ScreenKind::Picture) leave_picture(session, Screen::main_menu());
    return Screen::main_menu();
  }
  draw_screen(session, screen);
  // Screens that read no keys skip leave_screen; next_screen with code 0 must give their next
  // screen, since the result is dereferenced without a check.
  if (!waits_for_key(screen.kind)) return *next_screen(screen, 0);
  const Screen next = session.record != nullptr && screen.kind == ScreenKind::GuidePage
                          ? wait_on_recorded_page(session, screen)
                          : wait_for_next(session.pc, screen);
  leave_screen(session, screen, next);
  return next;
}

void start_up(platform::Pc& pc) {
  pc.console().hide_cursor();
  pc.graphics().initgraph(kGraphicsDriver, kPictureMode, kDriverDirectory);
  pc.graphics().restorecrtmode();
}

int navigate(Session& session, Screen& screen) {
  // A reading presenter asks for the words of the screen on show; the others never do.
  const ScreenNarrator narrator(screen);
  session.pc.set_narrator(&narrator);
  // Clears the narrator pointer when navigate ends, also by an exception, and does so before
  // narrator, which lives in this frame and is declared earlier, is destroyed.
  struct Forget {
    platform::Pc& pc;
    ~Forget() { pc.set_narrator(nullptr); }
  } forget{session.pc};
  while (screen.kind != ScreenKind::Exit) screen = show_screen(session, screen);
  return screen.exit_status;
}

int run_program(platform::Pc& pc, std::optional<char> preset, CheckRecord* record) {
  PictureStore pictures{};
  Session session{pc, pictures, record};
  start_up(pc);
  Screen screen = first_screen(preset);
  return navigate(session, screen);
}

}  // namespace dwellkit::program

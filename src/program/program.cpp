#include "program/program.h"

#include "program/screens.h"

namespace dwellkit::program {

Screen show_screen(Session& session, Screen screen) {
  switch (screen.kind) {
    case ScreenKind::TitleSequence:
      return show_title_sequence(session);
    case ScreenKind::HelpPages:
      return show_help_pages(session);
    case ScreenKind::MainMenu:
      return show_main_menu(session);
    case ScreenKind::Handover:
      return show_handover(session, static_cast<char>(screen.index));
    case ScreenKind::QuitConfirmation:
      return show_quit_confirmation(session);
    case ScreenKind::GuidePage:
      return show_guide_page(session, screen.section, screen.index);
    case ScreenKind::SidePage:
      return show_side_page(session, screen.section, screen.index);
    case ScreenKind::MiniMenu:
      return show_mini_menu(session, screen.section);
    case ScreenKind::Picture:
      return show_picture_step(session, screen.section, screen.index);
    case ScreenKind::PrintCheckList:
      return print_section_check_list(session, screen.section);
    case ScreenKind::Exit:
      break;
  }
  return screen;
}

int run_program(platform::Pc& pc, std::optional<char> preset) {
  PictureStore pictures{};
  Session session{pc, pictures};

  pc.console().hide_cursor();
  pc.graphics().initgraph(kGraphicsDriver, kPictureMode, kDriverDirectory);
  pc.graphics().restorecrtmode();

  Screen screen = preset ? dispatch_letter(*preset) : Screen::title_sequence();
  while (screen.kind != ScreenKind::Exit) screen = show_screen(session, screen);
  return screen.index;
}

}  // namespace dwellkit::program

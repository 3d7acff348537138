// Every screen of the program is a value of this type; the navigation loop moves from one to the
// next, and next_screen (navigation.h) says where a key leads. A screen never calls another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

#include "platform/pc.h"
#include "program/find_letter.h"
#include "program/topics.h"

namespace dwellkit::program {

enum class ScreenKind : std::uint8_t {
  TitleSequence,     // title box, house picture, disclaimer
  HelpPage,          // one of the help pages; index = the page
  PrintHelp,         // printing the help file, then the first help page again
  MainMenu,          // drawn, waiting for a letter
  Handover,          // insert-disk prompt, then the companion replaces the program; letter
  HandoverFailed,    // the companion could not be started; letter
  QuitConfirmation,  // "Are you sure ...?"
  GuidePage,         // page index of a section (0 = page 1, drawn in full)
  SidePage,          // a text page reached by a page key (pilot lighting); index in the section
  MiniMenu,          // a section's end menu
  Picture,           // step index of the section's picture steps
  PrintCheckList,    // printing the section's check list, then its mini-menu
  HandBack,          // the companion replaces itself with the main program; letter = its choice
  HandBackFailed,    // the main program could not be started; letter
  Exit,              // the process ends with exit_status
};

// The letters the companion hands back to the main program: one its main menu does not dispatch,
// so the menu draws itself, and the quit confirmation's.
inline constexpr char kMainMenuLetter = 'M';
inline constexpr char kQuitLetter = 'Q';

struct Screen {
  ScreenKind kind = ScreenKind::MainMenu;
  SectionId section = SectionId::None;
  std::uint8_t index = 0;  // page, side page, picture step or help page
  char letter = 0;         // the topic letter a hand-over carries; the choice a hand-back does
  std::uint8_t exit_status = 0;

  static constexpr Screen title_sequence() { return {ScreenKind::TitleSequence}; }
  static constexpr Screen help_page(std::uint8_t page_index) {
    return {ScreenKind::HelpPage, SectionId::None, page_index};
  }
  static constexpr Screen print_help() { return {ScreenKind::PrintHelp}; }
  static constexpr Screen main_menu() { return {ScreenKind::MainMenu}; }
  static constexpr Screen handover(char topic) {
    return {.kind = ScreenKind::Handover, .letter = topic};
  }
  static constexpr Screen handover_failed(char topic) {
    return {.kind = ScreenKind::HandoverFailed, .letter = topic};
  }
  static constexpr Screen quit_confirmation() { return {ScreenKind::QuitConfirmation}; }
  static constexpr Screen page(SectionId section, std::uint8_t page_index) {
    return {ScreenKind::GuidePage, section, page_index};
  }
  static constexpr Screen side_page(SectionId section, std::uint8_t side_index) {
    return {ScreenKind::SidePage, section, side_index};
  }
  static constexpr Screen mini_menu(SectionId section) { return {ScreenKind::MiniMenu, section}; }
  static constexpr Screen picture(SectionId section, std::uint8_t step_index) {
    return {ScreenKind::Picture, section, step_index};
  }
  static constexpr Screen print_check_list(SectionId section) {
    return {ScreenKind::PrintCheckList, section};
  }
  static constexpr Screen hand_back(char choice) {
    return {.kind = ScreenKind::HandBack, .letter = choice};
  }
  static constexpr Screen hand_back_failed(char choice) {
    return {.kind = ScreenKind::HandBackFailed, .letter = choice};
  }
  static constexpr Screen exit(std::uint8_t status) {
    return {.kind = ScreenKind::Exit, .exit_status = status};
  }

  friend constexpr bool operator==(const Screen&, const Screen&) = default;
};

// A letter a screen accepts (in either case) and the screen it leads to.
struct KeyTarget {
  char letter = 0;
  Screen target;
};

// The names a failure message or a log shows: a screen as "GuidePage(heating maintenance, 2)", a
// section by its topic's name.
std::string_view name_of(ScreenKind kind);
std::string_view name_of(SectionId section);
// GoogleTest prints screens and sections with these, found beside the types by this very name.
// NOLINTBEGIN(readability-identifier-naming)
void PrintTo(const Screen& screen, std::ostream* out);
void PrintTo(SectionId section, std::ostream* out);
// NOLINTEND(readability-identifier-naming)

}  // namespace dwellkit::program

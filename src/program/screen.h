// Every screen of the program is a value of this type; the navigation loop moves from one to the
// next. A screen never calls another.
#pragma once

#include <cstdint>

namespace dwellkit::program {

enum class ScreenKind : std::uint8_t {
  TitleSequence,     // title box, house picture, disclaimer
  HelpPages,         // the ten help pages
  MainMenu,          // drawn, waiting for a letter
  Handover,          // insert-disk prompt and hand-over to the companion; index = the letter
  QuitConfirmation,  // "Are you sure ...?"
  GuidePage,         // page index of a section (0 = page 1, drawn in full)
  SidePage,          // a text page reached by a page key (pilot lighting); index in the section
  MiniMenu,          // a section's end menu
  Picture,           // step index of the section's picture steps
  PrintCheckList,    // printing the section's check list, then its mini-menu
  Exit,              // the process ends; index = the exit status
};

enum class SectionId : std::uint8_t {
  None,
  ElectricalRepair,
  HeatingRepair,
  AirConditioningRepair,
  ElectricalMaintenance,
  HeatingMaintenance,
  AirConditioningMaintenance,
  PlumbingMaintenance,
  ApplianceMaintenance,
  ApplianceRepair,
  AutomobileMaintenance,
  AutomobileRepair,
};

struct Screen {
  ScreenKind kind = ScreenKind::MainMenu;
  SectionId section = SectionId::None;
  std::uint8_t index = 0;

  static constexpr Screen title_sequence() { return {ScreenKind::TitleSequence}; }
  static constexpr Screen help_pages() { return {ScreenKind::HelpPages}; }
  static constexpr Screen main_menu() { return {ScreenKind::MainMenu}; }
  static constexpr Screen handover(char letter) {
    return {ScreenKind::Handover, SectionId::None, static_cast<std::uint8_t>(letter)};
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
  static constexpr Screen exit(std::uint8_t status) {
    return {ScreenKind::Exit, SectionId::None, status};
  }

  friend constexpr bool operator==(const Screen&, const Screen&) = default;
};

// A letter a screen accepts (in either case) and the screen it leads to.
struct KeyTarget {
  char letter = 0;
  Screen target;
};

}  // namespace dwellkit::program

/*
 * Picks the next screen from the screen on show and the key code read there, using constant key
 * tables and each section's data, and holds no state. next_screen first asks screen_exists, so a
 * screen that names a missing page, section or topic leads to the main menu. Then, by kind, it
 * either looks the code up in a letter table through by_letter, steps through pages, or moves on
 * for any code. Guide pages go through guide_page_key, which handles C, B and the page's own
 * letters. An empty result means the screen keeps waiting.
 */
#include "program/navigation.h"

#include <array>
#include <span>

#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

namespace {

// The keys of the screens that are not guide sections; "any other key" is in next_screen.
// clang-format off
//                                                   letter  next screen
constexpr auto kTitleKeys = std::to_array<KeyTarget>({
    {'H', Screen::help_page(0)},
});
// Only the last help page reads letters; earlier help pages move on for any code.
constexpr auto kLastHelpPageKeys = std::to_array<KeyTarget>({
    {'P', Screen::print_help()},
    {'M', Screen::main_menu()},
});
// Y exits with status 1. Any other code returns to the main menu through the default given at the
// call.
constexpr auto kQuitKeys = std::to_array<KeyTarget>({
    {'Y', Screen::exit(1)},
});
// clang-format on

constexpr std::uint8_t kLastHelpPage = kHelpPageCount - 1;

// A table of letters, then what any other code does (nothing: keep waiting).
std::optional<Screen> by_letter(std::span<const KeyTarget> keys, std::uint8_t code,
                                std::optional<Screen> any_other = std::nullopt) {
  // A letter in the table wins; otherwise the fallback applies, which is nothing unless the caller
  // gave a screen.
  if (const KeyTarget* key = find_letter(keys, code)) return key->target;
  return any_other;
}

// C goes forwards, to the mini-menu after the last page; B goes back, and on page 1 redraws
// it (page index 0 is always a full draw). Other letters are the page's own.
std::optional<Screen> guide_page_key(const Screen& screen, std::uint8_t code) {
  const GuideSection& section = section_of(screen.section);
  const std::uint8_t page = screen.index;
  // Upper-casing lets c and b work as well.
  switch (platform::toupper(code)) {
    case 'C':
      // Example: in a section of 3 pages, on index 2, 2 + 1 < 3 is false, so C opens the
      // mini-menu.
      if (page + 1u < section.pages.size())
        return Screen::page(screen.section, static_cast<std::uint8_t>(page + 1));
      return Screen::mini_menu(screen.section);
    case 'B':
      // B on index 0 returns page 0, which draw_guide_page_on redraws in full.
      return Screen::page(screen.section, page == 0 ? 0 : static_cast<std::uint8_t>(page - 1));
    default:
      // Indexing is in range because next_screen checked screen_exists first. A letter the page
      // does not list gives nothing.
      return by_letter(section.pages[page].extra_keys, code);
  }
}

}  // namespace

// The preset is looked up in the main menu's own table. So a topic letter opens its guide or
// hand-over, Q opens the quit confirmation, and any other code gives the main menu.
Screen first_screen(std::optional<char> preset) {
  if (!preset) return Screen::title_sequence();
  const KeyTarget* topic = find_letter(main_menu_keys(), static_cast<std::uint8_t>(*preset));
  return topic != nullptr ? topic->target : Screen::main_menu();
}

bool screen_exists(const Screen& screen) {
  const GuideSection& section = section_of(screen.section);
  switch (screen.kind) {
    case ScreenKind::HelpPage:
      return screen.index < kHelpPageCount;
    case ScreenKind::Handover:
    case ScreenKind::HandoverFailed:
      return is_handover_topic(screen.letter);
    case ScreenKind::HandBack:
    case ScreenKind::HandBackFailed:
      return is_hand_back_letter(screen.letter);
    case ScreenKind::GuidePage:
      return screen.index < section.pages.size();
    case ScreenKind::SidePage:
      return screen.index < section.side_pages.size();
    case ScreenKind::MiniMenu:
      // A mini-menu exists only if its section lists letters, which an empty section does not.
      return !section.end_menu.letters.empty();
    case ScreenKind::Picture:
      return screen.index < section.pictures.size();
    case ScreenKind::TitleSequence:
    case ScreenKind::PrintHelp:
    case ScreenKind::MainMenu:
    case ScreenKind::QuitConfirmation:
    case ScreenKind::PrintCheckList:
    case ScreenKind::Exit:
      // These kinds name no page, section or topic, so they always exist.
      break;
  }
  return true;
}

bool waits_for_key(ScreenKind kind) {
  // These four do their work and move on without a key.
  return kind != ScreenKind::PrintHelp && kind != ScreenKind::PrintCheckList &&
         kind != ScreenKind::HandBack && kind != ScreenKind::Exit;
}

std::optional<Screen> next_screen(const Screen& screen, std::uint8_t code) {
  if (!screen_exists(screen)) return Screen::main_menu();
  switch (screen.kind) {
    case ScreenKind::TitleSequence:
      // H opens the first help page; any other code goes to the main menu.
      return by_letter(kTitleKeys, code, Screen::main_menu());
    case ScreenKind::HelpPage:
      if (screen.index < kLastHelpPage)
        return Screen::help_page(static_cast<std::uint8_t>(screen.index + 1));
      return by_letter(kLastHelpPageKeys, code);
    case ScreenKind::PrintHelp:
      return Screen::help_page(0);
    case ScreenKind::MainMenu:
      return by_letter(main_menu_keys(), code);
    case ScreenKind::Handover:
      // Any code moves on to the failure screen.
      return Screen::handover_failed(screen.letter);
    case ScreenKind::HandoverFailed:
      return Screen::main_menu();
    case ScreenKind::QuitConfirmation:
      return by_letter(kQuitKeys, code, Screen::main_menu());
    case ScreenKind::GuidePage:
      return guide_page_key(screen, code);
    case ScreenKind::SidePage:
      return section_of(screen.section).side_pages[screen.index].any_key_target;
    case ScreenKind::MiniMenu:
      return by_letter(section_of(screen.section).end_menu.letters, code);
    case ScreenKind::Picture:
      return by_letter(section_of(screen.section).pictures[screen.index].keys, code);
    case ScreenKind::PrintCheckList:
      return Screen::mini_menu(screen.section);
    case ScreenKind::HandBack:
      // Still running after the hand-back means ./dwellkit did not start.
      return Screen::hand_back_failed(screen.letter);
    case ScreenKind::HandBackFailed:
      return Screen::exit(kHandBackFailedStatus);
    case ScreenKind::Exit:
      break;
  }
  // Only Exit reaches here, and it gives nothing.
  return std::nullopt;
}

}  // namespace dwellkit::program

// The companion program guide2.exe: the main-menu topics H to L and T. The main program starts it
// by replacing itself, with the topic's letter as the first argument; the companion hands the
// user's next choice back the same way, by replacing itself with ./dwellkit and a letter.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/pc.h"

namespace dwellkit::companion {

// Where the main program stands: the program directory is the current directory.
inline constexpr const char* kMainProgramPath = "./dwellkit";
inline constexpr const char* kMainProgramName = "dwellkit";
// Letters handed back: one the main menu's dispatch does not list, so the menu draws itself,
// and the quit confirmation's.
inline constexpr char kMainMenuLetter = 'M';
inline constexpr char kQuitLetter = 'Q';
// The process status when ./dwellkit could not be started, as a shell reports a command it
// cannot find.
inline constexpr int kHandBackFailedStatus = 127;
// At most this many platform options travel back with the letter.
inline constexpr std::size_t kMaxPresenterOptions = 4;

enum class CompanionScreenKind : std::uint8_t {
  Topic,           // a topic's screen, waiting for R or Q; letter = the topic
  HandBack,        // replacing this program by ./dwellkit; letter = the letter handed back
  CannotHandBack,  // ./dwellkit did not start; letter = the letter that was to go back
  Exit,            // the process ends with status
};

struct CompanionScreen {
  CompanionScreenKind kind = CompanionScreenKind::HandBack;
  char letter = kMainMenuLetter;
  int status = 0;

  static constexpr CompanionScreen topic(char letter) {
    return {CompanionScreenKind::Topic, letter};
  }
  static constexpr CompanionScreen hand_back(char letter) {
    return {CompanionScreenKind::HandBack, letter};
  }
  static constexpr CompanionScreen cannot_hand_back(char letter) {
    return {CompanionScreenKind::CannotHandBack, letter};
  }
  static constexpr CompanionScreen exit(int status) {
    return {CompanionScreenKind::Exit, '\0', status};
  }
  friend constexpr bool operator==(const CompanionScreen&, const CompanionScreen&) = default;
};

// The first screen for the first character of the first argument: its topic, or straight back
// to the main menu for an unknown or missing letter. Either case of a letter is accepted.
CompanionScreen first_screen(std::optional<char> letter);

// Shows one screen and returns the next. presenter_options are the platform options (such as
// "--window") that bring ./dwellkit back on the same kind of screen.
CompanionScreen show_companion_screen(platform::Pc& pc, CompanionScreen screen,
                                      std::span<const char* const> presenter_options);

// Runs the companion from its first screen. A successful hand-back never returns; otherwise the
// result is the process status (kHandBackFailedStatus when ./dwellkit could not be started, also
// when the presenter has no key left to give for the message saying so).
int run_companion(platform::Pc& pc, std::optional<char> letter,
                  std::span<const char* const> presenter_options);

}  // namespace dwellkit::companion

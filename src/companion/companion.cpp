/*
 * Opens the companion at a guide. first_screen turns the argument's letter into page 0 of a
 * topic's section through kTopics, or into a hand-back to the main menu. run_companion builds a
 * session over the PC and a picture store, runs start_up, and passes that screen to the shared
 * navigation loop. A ProgramExit from the loop becomes kHandBackFailedStatus only if screen then
 * has kind HandBackFailed; otherwise it is rethrown.
 */
#include "companion/companion.h"

#include <array>

#include "platform/program_exit.h"
#include "program/program.h"
#include "program/session.h"

namespace dwellkit::companion {

namespace {

using program::Screen;
using program::ScreenKind;
using program::SectionId;

struct Topic {
  char letter;
  SectionId section;
};

// clang-format off
//                                        letter  guide
constexpr auto kTopics = std::to_array<Topic>({
    {'H', SectionId::PlumbingRepair},
    {'I', SectionId::ApplianceMaintenance},
    {'J', SectionId::ApplianceRepair},
    {'K', SectionId::AutomobileMaintenance},
    {'L', SectionId::AutomobileRepair},
    {'T', SectionId::Tools},
});
// clang-format on

}  // namespace

// A missing letter, or one with no entry in kTopics, gives the hand-back to kMainMenuLetter.
Screen first_screen(std::optional<char> letter) {
  if (letter) {
    if (const Topic* topic =
            program::find_letter(std::span(kTopics), static_cast<std::uint8_t>(*letter))) {
      return Screen::page(topic->section, 0);
    }
  }
  return Screen::hand_back(program::kMainMenuLetter);
}

int run_companion(platform::Pc& pc, std::optional<char> letter, program::CheckRecord* record) {
  program::PictureStore pictures{};
  program::Session session{pc, pictures, record};
  program::start_up(pc);
  Screen screen = first_screen(letter);
  try {
    return program::navigate(session, screen);
  } catch (const platform::ProgramExit&) {
    // The failure is what the status must report, even when no key came to dismiss its message.
    if (screen.kind == ScreenKind::HandBackFailed) return kHandBackFailedStatus;
    throw;
  }
}

}  // namespace dwellkit::companion

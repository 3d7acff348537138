#include "companion/companion.h"

#include <array>

#include "platform/program_exit.h"
#include "program/program.h"
#include "program/session.h"
#include "program/topics.h"

namespace dwellkit::companion {

namespace {

using program::Screen;
using program::ScreenKind;

}  // namespace

Screen first_screen(std::optional<char> letter) {
  if (letter) {
    const program::Topic* topic = program::topic_of(*letter);
    if (topic != nullptr && topic->home == program::TopicHome::Companion) {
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

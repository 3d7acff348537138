// The hand-over to the companion program, which holds the topics H to L and T: an insert-disk
// prompt, then this program is replaced by the companion with the letter on its command line.
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/pc.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

// No mode or colour is chosen: the prompts keep whatever the screen before them left.
constexpr ScreenText kInsertDisk{10, 11, "INSERT PROGRAM DISK"};
constexpr std::uint8_t kPromptColumn = 10;
constexpr ScreenText kCannotFind{9, 11, "CAN'T FIND GUIDE2.EXE"};
constexpr std::uint8_t kRetryHintColumn = 9;
// When the file is there but does not start (not executable, not a program, too large an
// environment), the screen says so and why, in place of the faithful "CAN'T FIND".
constexpr ScreenText kCannotStart{9, 11, "CAN'T START GUIDE2.EXE"};
constexpr std::uint8_t kReasonRow = 12;
constexpr std::size_t kReasonWidth = 31;
constexpr std::uint8_t kHintRow = 13;

// Beside this program, never elsewhere: a program of that name in the root directory is no one's
// to trust.
constexpr const char* kCompanionPath = "guide2.exe";
constexpr const char* kCompanionName = "guide2";

// The companion's topic of a letter; nullptr for one this program holds itself.
const Topic* companion_topic(char letter) {
  const Topic* topic = topic_of(letter);
  return topic != nullptr && topic->home == TopicHome::Companion ? topic : nullptr;
}

}  // namespace

bool is_handover_topic(char letter) {
  return companion_topic(letter) != nullptr;
}

void draw_handover(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  console.clrscr();
  write_text(console, kInsertDisk);
  write_text(console, {kPromptColumn, kHintRow, companion_topic(letter)->prompt});
}

void start_companion(Session& session, char letter) {
  // Argument 1 of the companion: the letter as a string.
  const std::array<char, 2> topic{companion_topic(letter)->letter, '\0'};
  const std::array<const char*, 2> arguments{kCompanionName, topic.data()};
  const int error = session.pc.replace_program(kCompanionPath, arguments);
  session.companion_start_error = error != ENOENT && error != ENOTDIR ? error : 0;
}

// Still here: the companion did not start. The message covers the disk prompt.
void draw_handover_failed(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  if (session.companion_start_error == 0) {
    write_text(console, kCannotFind);
  } else {
    write_text(console, kCannotStart);
    const std::string_view reason = std::strerror(session.companion_start_error);
    write_text(console, {kRetryHintColumn, kReasonRow, reason.substr(0, kReasonWidth)});
  }
  write_text(console, {kRetryHintColumn, kHintRow, companion_topic(letter)->retry_hint});
}

}  // namespace dwellkit::program

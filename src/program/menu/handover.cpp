// The hand-over to the companion program, which holds the topics H to L and T: an insert-disk
// prompt, then this program is replaced by the companion with the letter on its command line.
#include <array>
#include <string_view>

#include "platform/pc.h"
#include "program/screen_text.h"
#include "program/screens.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

// No mode or colour is chosen: the prompts keep whatever the screen before them left.
constexpr ScreenText kInsertDisk{10, 11, "INSERT PROGRAM DISK"};
constexpr std::uint8_t kPromptColumn = 10;
constexpr ScreenText kCannotFind{9, 11, "CAN'T FIND GUIDE2.EXE"};
constexpr std::uint8_t kRetryHintColumn = 9;
constexpr std::uint8_t kHintRow = 13;

// The current directory first, then the root, which stands for the root of the current drive.
constexpr std::array<const char*, 2> kCompanionPaths{"guide2.exe", "/guide2.exe"};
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
  for (const char* path : kCompanionPaths) session.pc.replace_program(path, arguments);
}

// Still here: neither attempt started the companion. The message covers the disk prompt.
void draw_handover_failed(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  write_text(console, kCannotFind);
  write_text(console, {kRetryHintColumn, kHintRow, companion_topic(letter)->retry_hint});
}

}  // namespace dwellkit::program

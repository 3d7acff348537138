// The hand-over to the companion program, which holds the topics H to L and T: an insert-disk
// prompt, then this program is replaced by the companion with the letter on its command line.
#include <array>
#include <string_view>

#include "platform/pc.h"
#include "program/screen_text.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

struct HandoverLetter {
  char letter;
  const char* argument;         // argument 1 of the companion: the letter as a string
  std::string_view prompt;      // under "INSERT PROGRAM DISK"
  std::string_view retry_hint;  // under "CAN'T FIND GUIDE2.EXE"
};

// The prompts differ only in their blanks, which the companion's disk prompts always had.
// clang-format off
//                      letter  argument  prompt                     prompt after a failure
constexpr auto kHandoverLetters = std::to_array<HandoverLetter>({
    {.letter = 'H', .argument = "H", .prompt = "     HIT ANY KEY    ", .retry_hint = "     HIT ANY KEY   "},
    {.letter = 'I', .argument = "I", .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  "},
    {.letter = 'J', .argument = "J", .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  "},
    {.letter = 'K', .argument = "K", .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  "},
    {.letter = 'L', .argument = "L", .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY   "},
    {.letter = 'T', .argument = "T", .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  "},
});
// clang-format on

// No mode or colour is chosen: the prompts keep whatever the screen before them left.
constexpr ScreenText kInsertDisk{10, 11, "INSERT PROGRAM DISK"};
constexpr std::uint8_t kPromptColumn = 10;
constexpr ScreenText kCannotFind{9, 11, "CAN'T FIND GUIDE2.EXE"};
constexpr std::uint8_t kRetryHintColumn = 9;
constexpr std::uint8_t kHintRow = 13;

// Beside this program, never elsewhere: a program of that name in the root directory is no one's
// to trust.
constexpr const char* kCompanionPath = "guide2.exe";
constexpr const char* kCompanionName = "guide2";

const HandoverLetter& handover_letter(char letter) {
  return *find_letter(std::span(kHandoverLetters), static_cast<std::uint8_t>(letter));
}

}  // namespace

bool is_handover_topic(char letter) {
  return find_letter(std::span(kHandoverLetters), static_cast<std::uint8_t>(letter)) != nullptr;
}

void draw_handover(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  console.clrscr();
  write_text(console, kInsertDisk);
  write_text(console, {kPromptColumn, kHintRow, handover_letter(letter).prompt});
}

void start_companion(Session& session, char letter) {
  const std::array<const char*, 2> arguments{kCompanionName, handover_letter(letter).argument};
  session.pc.replace_program(kCompanionPath, arguments);
}

// Still here: the companion did not start. The message covers the disk prompt.
void draw_handover_failed(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  write_text(console, kCannotFind);
  write_text(console, {kRetryHintColumn, kHintRow, handover_letter(letter).retry_hint});
}

}  // namespace dwellkit::program

// The hand-over to the companion program, which holds the topics H to L and T: an insert-disk
// prompt, then this program is replaced by the companion with the letter on its command line.
#include <array>
#include <cerrno>
#include <cstring>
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
// When the file is there but does not start (not executable, not a program, too large an
// environment), the screen says so and why, in place of the faithful "CAN'T FIND".
constexpr ScreenText kCannotStart{9, 11, "CAN'T START GUIDE2.EXE"};
constexpr std::uint8_t kReasonRow = 12;
constexpr std::size_t kReasonWidth = 31;
constexpr std::uint8_t kHintRow = 13;

// The current directory first, then the root, which stands for the root of the current drive.
constexpr std::array<const char*, 2> kCompanionPaths{"guide2.exe", "/guide2.exe"};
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
  session.companion_start_error = 0;
  for (const char* path : kCompanionPaths) {
    const int error = session.pc.replace_program(path, arguments);
    if (session.companion_start_error == 0 && error != 0 && error != ENOENT && error != ENOTDIR) {
      session.companion_start_error = error;
    }
  }
}

// Still here: neither attempt started the companion. The message covers the disk prompt.
void draw_handover_failed(Session& session, char letter) {
  platform::TextConsole& console = session.pc.console();
  if (session.companion_start_error == 0) {
    write_text(console, kCannotFind);
  } else {
    write_text(console, kCannotStart);
    const std::string_view reason = std::strerror(session.companion_start_error);
    write_text(console, {kRetryHintColumn, kReasonRow, reason.substr(0, kReasonWidth)});
  }
  write_text(console, {kRetryHintColumn, kHintRow, handover_letter(letter).retry_hint});
}

}  // namespace dwellkit::program

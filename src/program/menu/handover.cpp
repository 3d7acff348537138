// The hand-over to the companion program, which holds the topics H to L and T: an insert-disk
// prompt, then this program is replaced by the companion with the letter on its command line.
#include <array>
#include <string_view>

#include "platform/pc.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

struct HandoverLetter {
  char letter;
  const char* argument;         // argument 1 of the companion: the letter as a string
  std::string_view prompt;      // at (10,13), under "INSERT PROGRAM DISK"
  std::string_view retry_hint;  // at (9,13), under "CAN'T FIND GUIDE2.EXE"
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

// The current directory first, then the root, which stands for the root of the current drive.
constexpr std::array<const char*, 2> kCompanionPaths{"guide2.exe", "/guide2.exe"};
constexpr const char* kCompanionName = "guide2";

const HandoverLetter* find_handover_letter(char letter) {
  for (const HandoverLetter& entry : kHandoverLetters) {
    if (entry.letter == letter) return &entry;
  }
  return nullptr;
}

}  // namespace

Screen show_handover(Session& session, char letter) {
  const HandoverLetter* entry =
      find_handover_letter(static_cast<char>(platform::toupper(static_cast<std::uint8_t>(letter))));
  if (entry == nullptr) return Screen::main_menu();
  platform::Pc& pc = session.pc;
  platform::TextConsole& console = pc.console();

  // No mode or colour is chosen: the prompt keeps whatever the screen before it left.
  console.clrscr();
  console.gotoxy(10, 11);
  console.cputs("INSERT PROGRAM DISK");
  console.gotoxy(10, 13);
  console.cputs(entry->prompt);
  pc.getch();

  const std::array<const char*, 2> arguments{kCompanionName, entry->argument};
  for (const char* path : kCompanionPaths) pc.replace_program(path, arguments);

  // Still here: neither attempt started the companion. The message covers the disk prompt.
  console.gotoxy(9, 11);
  console.cputs("CAN'T FIND GUIDE2.EXE");
  console.gotoxy(9, 13);
  console.cputs(entry->retry_hint);
  pc.getch();
  console.clrscr();
  return Screen::main_menu();
}

}  // namespace dwellkit::program

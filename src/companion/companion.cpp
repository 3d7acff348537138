#include "companion/companion.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace dwellkit::companion {

namespace {

using platform::Colour;

struct Topic {
  char letter;
  std::string_view title;
};

struct TopicKey {
  char letter;
  char handed_back;
};

struct ScreenText {
  int column;
  int row;
  std::uint8_t colour;
  std::string_view text;
};

// clang-format off
//                                  letter  title, as the main menu labels the topic
constexpr auto kTopics = std::to_array<Topic>({
    {'H', "PLUMBING REPAIR"},
    {'I', "APPLIANCE MAINTENANCE"},
    {'J', "APPLIANCE REPAIR"},
    {'K', "AUTOMOBILE MAINTENANCE"},
    {'L', "AUTOMOBILE REPAIR"},
    {'T', "TOOLS"},
});

//                                       key  letter handed back
constexpr auto kTopicKeys = std::to_array<TopicKey>({
    {'R', kMainMenuLetter},
    {'Q', kQuitLetter},
});

// What every topic shows besides its title, until its guide is written.
//                                           col row  colour               text
constexpr auto kTopicTexts = std::to_array<ScreenText>({
    { 7,  1, Colour::kBlue,      "DWELLKIT"},
    { 6,  8, Colour::kYellow,    "This guide is not yet written."},
    { 6,  9, Colour::kYellow,    "It is planned for a later version."},
    { 8, 14, Colour::kLightCyan, "(R) RETURN TO MAIN MENU"},
    { 8, 16, Colour::kLightCyan, "(Q) QUIT PROGRAM"},
});

constexpr auto kCannotHandBackTexts = std::to_array<ScreenText>({
    {10, 11, Colour::kLightRed,  "CAN'T START ./dwellkit"},
    {15, 13, Colour::kLightRed,  "HIT ANY KEY"},
});

// The letters as the one-character arguments that carry them.
constexpr auto kLetterArguments = std::to_array<const char*>({
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
});
// clang-format on

constexpr int kColumns = 40;
constexpr int kTitleRow = 3;

char upper(char code) {
  return static_cast<char>(platform::toupper(static_cast<std::uint8_t>(code)));
}

const Topic* find_topic(char letter) {
  for (const Topic& topic : kTopics) {
    if (topic.letter == letter) return &topic;
  }
  return nullptr;
}

const char* letter_argument(char letter) {
  const char upper_letter = upper(letter);
  if (upper_letter < 'A' || upper_letter > 'Z') return kLetterArguments[kMainMenuLetter - 'A'];
  return kLetterArguments[static_cast<std::size_t>(upper_letter - 'A')];
}

void write_texts(platform::TextConsole& console, std::span<const ScreenText> texts) {
  for (const ScreenText& text : texts) {
    console.textcolor(text.colour);
    console.gotoxy(text.column, text.row);
    console.cputs(text.text);
  }
}

CompanionScreen show_topic(platform::Pc& pc, const Topic& topic) {
  platform::TextConsole& console = pc.console();
  console.clrscr();
  console.textmode(platform::TextMode::Colour40);
  console.textbackground(Colour::kBlack);
  console.hide_cursor();
  console.textcolor(Colour::kWhite);
  console.gotoxy((kColumns - static_cast<int>(topic.title.size())) / 2 + 1, kTitleRow);
  console.cputs(topic.title);
  write_texts(console, kTopicTexts);
  console.gotoxy(1, 25);
  for (;;) {
    const char key = upper(static_cast<char>(pc.getch()));
    for (const TopicKey& entry : kTopicKeys) {
      if (entry.letter == key) return CompanionScreen::hand_back(entry.handed_back);
    }
  }
}

CompanionScreen hand_back(platform::Pc& pc, char letter,
                          std::span<const char* const> presenter_options) {
  std::array<const char*, kMaxPresenterOptions + 2> arguments{};
  std::size_t count = 0;
  arguments[count++] = kMainProgramName;
  for (const char* option :
       presenter_options.first(std::min(presenter_options.size(), kMaxPresenterOptions))) {
    arguments[count++] = option;
  }
  arguments[count++] = letter_argument(letter);
  pc.replace_program(kMainProgramPath, std::span<const char* const>(arguments.data(), count));
  return CompanionScreen::cannot_hand_back(letter);
}

CompanionScreen show_cannot_hand_back(platform::Pc& pc) {
  platform::TextConsole& console = pc.console();
  console.clrscr();
  write_texts(console, kCannotHandBackTexts);
  pc.getch();
  return CompanionScreen::exit(kHandBackFailedStatus);
}

}  // namespace

CompanionScreen first_screen(std::optional<char> letter) {
  const Topic* topic = letter ? find_topic(upper(*letter)) : nullptr;
  return topic != nullptr ? CompanionScreen::topic(topic->letter)
                          : CompanionScreen::hand_back(kMainMenuLetter);
}

CompanionScreen show_companion_screen(platform::Pc& pc, CompanionScreen screen,
                                      std::span<const char* const> presenter_options) {
  switch (screen.kind) {
    case CompanionScreenKind::Topic:
      if (const Topic* topic = find_topic(screen.letter)) return show_topic(pc, *topic);
      return CompanionScreen::hand_back(kMainMenuLetter);
    case CompanionScreenKind::HandBack:
      return hand_back(pc, screen.letter, presenter_options);
    case CompanionScreenKind::CannotHandBack:
      return show_cannot_hand_back(pc);
    case CompanionScreenKind::Exit:
      break;
  }
  return screen;
}

int run_companion(platform::Pc& pc, std::optional<char> letter,
                  std::span<const char* const> presenter_options) {
  pc.console().hide_cursor();
  CompanionScreen screen = first_screen(letter);
  try {
    while (screen.kind != CompanionScreenKind::Exit) {
      screen = show_companion_screen(pc, screen, presenter_options);
    }
  } catch (const platform::ProgramExit&) {
    // The failure is what the status must report, even when no key came to dismiss its message.
    if (screen.kind == CompanionScreenKind::CannotHandBack) return kHandBackFailedStatus;
    throw;
  }
  return screen.status;
}

}  // namespace dwellkit::companion

#include "companion/companion.h"

#include <array>
#include <string_view>

#include "program/program.h"
#include "program/screen_text.h"
#include "program/session.h"

namespace dwellkit::companion {

namespace {

using platform::Colour;
using program::Screen;
using program::ScreenKind;
using program::ScreenText;
using program::SectionId;

struct Topic {
  char letter;
  SectionId section;
};

// clang-format off
//                                        letter  guide
constexpr auto kTopics = std::to_array<Topic>({
    {'H', SectionId::PlumbingRepair},
    {'T', SectionId::Tools},
});
// clang-format on

// The topics whose guides are still to be written show a notice instead, from which R and Q hand
// back as a guide's mini-menu does.
struct UnwrittenTopic {
  char letter;
  std::string_view title;
};

struct NoticeKey {
  char letter;
  char handed_back;
};

// clang-format off
//                                                          letter  title, as the main menu labels it
constexpr auto kUnwrittenTopics = std::to_array<UnwrittenTopic>({
    {'I', "APPLIANCE MAINTENANCE"},
    {'J', "APPLIANCE REPAIR"},
    {'K', "AUTOMOBILE MAINTENANCE"},
    {'L', "AUTOMOBILE REPAIR"},
});

//                                               key  letter handed back
constexpr auto kNoticeKeys = std::to_array<NoticeKey>({
    {'R', kMainMenuLetter},
    {'Q', kQuitLetter},
});

//                                              col row colour               text
constexpr auto kNoticeTexts = std::to_array<ScreenText>({
    { 7,  1, Colour::kBlue,      "DWELLKIT"},
    { 6,  8, Colour::kYellow,    "This guide is not yet written."},
    { 6,  9, Colour::kYellow,    "It is planned for a later version."},
    { 8, 14, Colour::kLightCyan, "(R) RETURN TO MAIN MENU"},
    { 8, 16, Colour::kLightCyan, "(Q) QUIT PROGRAM"},
});
// clang-format on

constexpr std::uint8_t kColumns = 40;
constexpr std::uint8_t kTitleRow = 3;

// Shows the notice of a topic still to be written and returns the letter to hand back.
char show_unwritten_topic(platform::Pc& pc, const UnwrittenTopic& topic) {
  platform::TextConsole& console = pc.console();
  console.clrscr();
  console.textmode(platform::TextMode::Colour40);
  console.textbackground(Colour::kBlack);
  console.hide_cursor();
  const auto title_column = static_cast<std::uint8_t>((kColumns - topic.title.size()) / 2 + 1);
  program::write_text(console, {title_column, kTitleRow, Colour::kWhite, topic.title});
  program::write_texts(console, kNoticeTexts);
  console.gotoxy(1, 25);
  for (;;) {
    if (const NoticeKey* key = program::find_letter(std::span(kNoticeKeys), pc.getch())) {
      return key->handed_back;
    }
  }
}

}  // namespace

Screen first_screen(std::optional<char> letter) {
  if (letter) {
    if (const Topic* topic =
            program::find_letter(std::span(kTopics), static_cast<std::uint8_t>(*letter))) {
      return Screen::page(topic->section, 0);
    }
  }
  return Screen::hand_back(kMainMenuLetter);
}

int run_companion(platform::Pc& pc, std::optional<char> letter,
                  std::span<const char* const> presenter_options) {
  program::PictureStore pictures{};
  program::Session session{pc, pictures, presenter_options};
  program::start_up(pc);
  Screen screen = first_screen(letter);
  try {
    if (letter) {
      if (const UnwrittenTopic* topic = program::find_letter(std::span(kUnwrittenTopics),
                                                             static_cast<std::uint8_t>(*letter))) {
        screen = Screen::hand_back(show_unwritten_topic(pc, *topic));
      }
    }
    return program::navigate(session, screen);
  } catch (const platform::ProgramExit&) {
    // The failure is what the status must report, even when no key came to dismiss its message.
    if (screen.kind == ScreenKind::HandBackFailed) return kHandBackFailedStatus;
    throw;
  }
}

}  // namespace dwellkit::companion

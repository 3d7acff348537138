#include "program/reading/narration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/pc.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"
#include "program/screens.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

// The main menu's choices as they are said, quitting among them.
std::string_view topic_name(char letter) {
  if (platform::toupper(static_cast<std::uint8_t>(letter)) == kQuitLetter) return "quit";
  const Topic* topic = topic_of(letter);
  return topic != nullptr ? topic->spoken : std::string_view("the companion guide");
}

bool has_lower_case(std::string_view text) {
  return std::ranges::any_of(text,
                             [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// A text set all in capitals for the screen is said in small letters; a text with small letters
// of its own keeps its capitals (names, abbreviations).
std::string spoken_case(std::string_view text) {
  std::string said(text);
  if (has_lower_case(text)) return said;
  for (char& c : said) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return said;
}

// The first letter made a capital: "1. safety inspection" is said "1. Safety inspection".
std::string capitalised(std::string text) {
  for (char& c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      break;
    }
  }
  return text;
}

std::string title_of(SectionId section) {
  return capitalised(spoken_case(section_title_text(section)));
}

// "(R) RETURN TO MAIN MENU" is said "R: return to main menu", "(C)ontinue" "C: continue"; any
// other text is said as it stands, tidied.
std::string spoken_line(std::string_view text) {
  std::string tidied = tidy_text(text);
  if (tidied.size() >= 4 && tidied[0] == '(' && tidied[2] == ')' &&
      std::isalnum(static_cast<unsigned char>(tidied[1]))) {
    const std::string_view rest = std::string_view(tidied).substr(3);
    const char letter = tidied[1];
    std::string said{static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))};
    said += ": ";
    // "(C)ontinue" goes on into a word, which the letter begins.
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front())) != 0) {
      return said + spoken_case(std::string{letter} + tidy_text(rest));
    }
    return said + spoken_case(tidy_text(rest));
  }
  return tidied;
}

std::string letters_of(std::span<const KeyTarget> keys) {
  std::string letters;
  for (const KeyTarget& key : keys) {
    if (!letters.empty()) letters += ", ";
    letters.push_back(key.letter);
  }
  return letters;
}

std::string counted(std::string_view what, std::size_t number, std::size_t count) {
  return std::string(what) + " " + std::to_string(number) + " of " + std::to_string(count);
}

std::string part_line(const TextPart& part) {
  std::string label;
  switch (part.kind) {
    case PartKind::Heading: {
      // "#1. CHANGE AIR FILTERS": the procedure's number, then its name.
      std::string text = part.text;
      if (text.starts_with('#')) text.erase(0, 1);
      constexpr std::string_view kContinued = "(Continued)";
      const std::size_t continued = text.find(kContinued);
      if (continued != std::string::npos) text.erase(continued, kContinued.size());
      text = capitalised(spoken_case(tidy_text(text)));
      return continued != std::string::npos ? text + ", continued" : text;
    }
    case PartKind::Step:
      return part.text;
    case PartKind::Trouble:
      label = "Trouble";
      break;
    case PartKind::Cause:
      label = "Cause";
      break;
    case PartKind::Remedy:
      label = "Remedy";
      break;
  }
  if (!part.number.empty()) label += " " + part.number;
  const bool says_so = part.text.starts_with("CAUTION") || part.text.starts_with("WARNING") ||
                       part.text.starts_with("DANGER");
  if (part.caution && !says_so) label += ", caution";
  return label + ": " + part.text;
}

platform::Narration guide_page(const Screen& screen) {
  const GuideSection& section = section_of(screen.section);
  platform::Narration narration;
  for (const TextPart& part : page_text(screen.section, screen.index)) {
    narration.lines.push_back(part_line(part));
  }
  narration.place =
      title_of(screen.section) + ", " + counted("page", screen.index + 1u, section.pages.size());
  narration.keys = "C: continue, B: back";
  const auto extra = section.pages[screen.index].extra_keys;
  if (!extra.empty()) narration.keys += ", " + letters_of(extra);
  return narration;
}

platform::Narration mini_menu(const Screen& screen) {
  const MiniMenu& menu = section_of(screen.section).end_menu;
  platform::Narration narration;
  std::string sentence;  // rows of a text that is not a key line, joined
  const auto close = [&] {
    if (!sentence.empty()) narration.lines.push_back(tidy_text(sentence));
    sentence.clear();
  };
  for (const ScreenText& text : menu.lines) {
    const std::string said = spoken_line(text.text);
    if (said.size() >= 2 && said[1] == ':') {
      close();
      narration.lines.push_back(said);
    } else {
      sentence += " " + said;
    }
  }
  close();
  narration.place = title_of(screen.section) + ", menu";
  narration.keys = letters_of(menu.letters);
  return narration;
}

void describe_picture(std::string_view file_name, platform::Narration& narration) {
  const PictureDescription* picture = picture_description(file_name);
  if (picture == nullptr) return;
  narration.lines.push_back("Picture: " + std::string(picture->title) + ".");
  narration.lines.emplace_back(picture->description);
  std::vector<PictureLabel> labels(picture->labels.begin(), picture->labels.end());
  // Top to bottom by character row, left to right within a row.
  std::ranges::stable_sort(labels, [](const PictureLabel& a, const PictureLabel& b) {
    return a.y_px / 8 != b.y_px / 8 ? a.y_px < b.y_px : a.x_px < b.x_px;
  });
  for (const PictureLabel& label : labels) {
    std::string text = tidy_text(label.text);
    if (!text.empty()) narration.lines.push_back(std::move(text));
  }
}

platform::Narration picture(const Screen& screen) {
  const GuideSection& section = section_of(screen.section);
  const PictureStep& step = section.pictures[screen.index];
  platform::Narration narration;
  describe_picture(step.file_name, narration);
  for (const PictureCaption& caption : step.captions) {
    std::string said = spoken_line(caption.text);
    if (!said.empty()) narration.lines.push_back(std::move(said));
  }
  const PictureDescription* described = picture_description(step.file_name);
  const std::string name =
      described != nullptr ? std::string(described->title) : title_of(screen.section);
  narration.place = name + ", " + counted("picture", screen.index + 1u, section.pictures.size());
  narration.keys = letters_of(step.keys);
  return narration;
}

platform::Narration main_menu() {
  platform::Narration narration;
  for (const KeyTarget& key : main_menu_keys()) {
    narration.lines.push_back(std::string{key.letter} + ": " + std::string(topic_name(key.letter)));
  }
  narration.place = "Main menu";
  narration.keys = "A to L, T or Q";
  return narration;
}

platform::Narration text_as_it_stands(std::string place, std::string keys) {
  return {.lines = {}, .place = std::move(place), .keys = std::move(keys)};
}

}  // namespace

platform::Narration narrate(const Screen& screen, bool graphics_on) {
  if (!screen_exists(screen)) return {};
  switch (screen.kind) {
    case ScreenKind::TitleSequence:
      if (graphics_on) {
        platform::Narration narration;
        describe_picture("house", narration);
        narration.place = "Dwellkit";
        return narration;
      }
      return text_as_it_stands("Dwellkit", "H: help, any other key: main menu");
    case ScreenKind::HelpPage:
      return text_as_it_stands("Help, " + counted("page", screen.index + 1u, kHelpPageCount),
                               screen.index + 1u < kHelpPageCount
                                   ? "any key: next page"
                                   : "P: print the order form, M: main menu");
    case ScreenKind::PrintHelp:
      return text_as_it_stands("Printing the order form", "");
    case ScreenKind::MainMenu:
      return main_menu();
    case ScreenKind::Handover:
      return {
          .lines = {"Companion guide: press any key"},
          .place = capitalised(std::string(topic_name(screen.letter))) + ", in the companion guide",
          .keys = "any key"};
    case ScreenKind::HandoverFailed:
      return text_as_it_stands("The companion guide could not start", "any key: main menu");
    case ScreenKind::QuitConfirmation:
      return text_as_it_stands("Quit", "Y: end the program, any other key: main menu");
    case ScreenKind::GuidePage:
      return guide_page(screen);
    case ScreenKind::SidePage:
      return text_as_it_stands(title_of(screen.section) + ", instructions", "any key: back");
    case ScreenKind::MiniMenu:
      return mini_menu(screen);
    case ScreenKind::Picture:
      return picture(screen);
    case ScreenKind::PrintCheckList:
      return text_as_it_stands(title_of(screen.section) + ", printing the check list", "");
    case ScreenKind::HandBack:
      return text_as_it_stands("Back to the main program", "");
    case ScreenKind::HandBackFailed:
      return text_as_it_stands("The main program could not start", "any key: end");
    case ScreenKind::Exit:
      break;
  }
  return {};
}

platform::Narration ScreenNarrator::narrate(const platform::Pc& pc) const {
  return program::narrate(screen_, pc.console().graphics_on());
}

bool ScreenNarrator::acts_on(std::span<const std::uint8_t> codes) const {
  return std::ranges::any_of(
      codes, [this](std::uint8_t code) { return next_screen(screen_, code).has_value(); });
}

std::uint32_t ScreenNarrator::screen_id() const {
  return static_cast<std::uint32_t>(screen_.kind) << 24 |
         static_cast<std::uint32_t>(screen_.section) << 16 |
         static_cast<std::uint32_t>(screen_.index) << 8 | static_cast<std::uint8_t>(screen_.letter);
}

}  // namespace dwellkit::program

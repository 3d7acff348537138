#include "program/reading/narration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/pc.h"
#include "program/guide/model.h"
#include "program/navigation.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"
#include "program/screen_drawers.h"
#include "program/session.h"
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

std::string counted(std::string_view what, std::size_t number, std::size_t count) {
  return std::string(what) + " " + std::to_string(number) + " of " + std::to_string(count);
}

// "(V) VIEW FURNACES" is the key line of V: its words, "view furnaces".
std::optional<std::string> key_line_words(std::string_view text, char letter) {
  const std::string said = spoken_line(text);
  if (said.size() < 4 || said[1] != ':' ||
      said[0] != static_cast<char>(platform::toupper(static_cast<std::uint8_t>(letter))))
    return std::nullopt;
  std::string words = spoken_case(said.substr(3));
  // "Pilot lighting instructions" as a key's action: "P: pilot lighting instructions".
  if (words.size() >= 2 && std::islower(static_cast<unsigned char>(words[1])) != 0)
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  while (!words.empty() && (words.back() == '.' || words.back() == ' ')) words.pop_back();
  return words;
}

// What the screen itself says a letter does, where it draws a key line for it.
std::optional<std::string> drawn_action(const Screen& screen, char letter) {
  const GuideSection& section = section_of(screen.section);
  if (screen.kind == ScreenKind::MiniMenu) {
    for (const ScreenText& line : section.end_menu.lines) {
      if (auto words = key_line_words(line.text, letter)) return words;
    }
  } else if (screen.kind == ScreenKind::Picture) {
    for (const PictureCaption& caption : section.pictures[screen.index].captions) {
      if (auto words = key_line_words(caption.text, letter)) return words;
    }
  } else if (screen.kind == ScreenKind::GuidePage) {
    for (const TextPart& part : page_text(screen.section, screen.index)) {
      const std::size_t at = part.text.find(std::string{'('} + letter + ')');
      if (at != std::string::npos) return key_line_words(part.text.substr(at), letter);
    }
  }
  return std::nullopt;
}

std::string without_article(std::string_view title) {
  for (std::string_view article : {"A ", "An ", "The "}) {
    if (title.starts_with(article)) return std::string(title.substr(article.size()));
  }
  return std::string(title);
}

// Going to a guide page: on from a page of the same guide, back, to a page of it from elsewhere
// in it, or opening a guide from the main menu.
std::string page_action(const Screen& from, const Screen& to, char letter) {
  const bool same_section = from.section == to.section;
  if (from.kind == ScreenKind::GuidePage && same_section) {
    return to.index > from.index ? "continue" : "back";
  }
  if (same_section) return "page " + std::to_string(to.index + 1);
  return std::string(topic_name(letter));
}

// Going to a picture or a side page: as the screen's key line names it, else by what it shows.
std::string shown_action(const Screen& from, const Screen& to, char letter) {
  if (auto drawn = drawn_action(from, letter)) return *drawn;
  if (to.kind == ScreenKind::Picture) {
    const PictureDescription* described =
        picture_description(section_of(to.section).pictures[to.index].file_name);
    if (described != nullptr) return "view " + without_article(described->title);
  }
  return "instructions";
}

// What going from one screen to another does, said the same way on every screen: "continue",
// "main menu", "print the check list". A picture or a side page is named by the screen's own key
// line where it has one.
std::string action_words(const Screen& from, const Screen& to, char letter) {
  const bool same_section = from.section == to.section && to.section != SectionId::None;
  switch (to.kind) {
    case ScreenKind::MainMenu:
      return "main menu";
    case ScreenKind::QuitConfirmation:
      return "quit";
    case ScreenKind::Exit:
      return from.kind == ScreenKind::QuitConfirmation ? "end the program" : "end";
    case ScreenKind::HelpPage:
      return from.kind == ScreenKind::HelpPage ? "next page" : "help";
    case ScreenKind::PrintHelp:
      return "print the order form";
    case ScreenKind::PrintCheckList:
      return "print the check list";
    case ScreenKind::Handover:
    case ScreenKind::HandoverFailed:
      return std::string(topic_name(to.letter));
    case ScreenKind::HandBack:
    case ScreenKind::HandBackFailed:
      return to.letter == kQuitLetter ? "quit" : "main menu";
    case ScreenKind::MiniMenu:
      return from.kind == ScreenKind::GuidePage && same_section ? "continue" : "the menu";
    case ScreenKind::GuidePage:
      return page_action(from, to, letter);
    case ScreenKind::SidePage:
    case ScreenKind::Picture:
      return shown_action(from, to, letter);
    case ScreenKind::TitleSequence:
      break;
  }
  return {};
}

std::vector<platform::KeyAction> key_actions(const Screen& screen,
                                             std::span<const KeyTarget> keys) {
  std::vector<platform::KeyAction> actions;
  for (const KeyTarget& key : keys) {
    actions.push_back({std::string{key.letter}, action_words(screen, key.target, key.letter)});
  }
  return actions;
}

// "CAUTION: Unplug it" is said "Caution: Unplug it", wherever in the table it stands.
std::optional<std::string> notice_line(std::string_view text) {
  for (std::string_view label : {"CAUTION", "WARNING", "DANGER", "NOTE"}) {
    if (!text.starts_with(label)) continue;
    std::string_view rest = text.substr(label.size());
    if (rest.starts_with(':')) rest.remove_prefix(1);
    return capitalised(spoken_case(label)) + ": " + tidy_text(rest);
  }
  return std::nullopt;
}

// "(P) Pilot lighting instructions.": a heading over the rows below it that a key opens.
std::optional<std::string> key_heading(std::string_view text) {
  if (text.size() < 4 || text[0] != '(' || text[2] != ')') return std::nullopt;
  std::string heading = tidy_text(text.substr(3));
  while (!heading.empty() && heading.back() == '.') heading.pop_back();
  return capitalised(heading) + " (press " + text[1] + ").";
}

constexpr std::string_view kContinuedMark = "(continued)";

// The text without its "(Continued)" mark, and whether it had one.
std::pair<std::string, bool> without_continued(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t at = lower.find(kContinuedMark);
  if (at == std::string::npos) return {std::string(text), false};
  std::string rest(text);
  rest.erase(at, kContinuedMark.size());
  return {tidy_text(rest), true};
}

// A table entry's rows the page wrote apart (a blank row inside a cause) come back to the entry
// they continue, so that no remedy is read between a cause's first and last words.
std::vector<TextPart> rejoined(const std::vector<TextPart>& parts) {
  std::vector<TextPart> joined;
  for (const TextPart& part : parts) {
    const bool continues = part.kind != PartKind::Heading && part.kind != PartKind::Step &&
                           part.number.empty() && !notice_line(part.text) &&
                           !key_heading(part.text);
    auto owner = std::find_if(joined.rbegin(), joined.rend(),
                              [&](const TextPart& before) { return before.kind == part.kind; });
    if (continues && owner != joined.rend()) {
      owner->text += " " + part.text;
      owner->caution = owner->caution || part.caution;
      continue;
    }
    joined.push_back(part);
  }
  return joined;
}

std::string heading_line(const TextPart& part) {
  // "#1. CHANGE AIR FILTERS": the procedure's number, then its name.
  std::string text = part.text;
  if (text.starts_with('#')) text.erase(0, 1);
  auto [name, continued] = without_continued(text);
  name = capitalised(spoken_case(tidy_text(name)));
  return continued ? name + ", continued" : name;
}

// A cause's remedies numbered 1 to n are said together under one label; numbers that continue a
// list from the page before, or that a sub-cause carries ("1A"), are said with each.
bool plainly_numbered(const std::vector<TextPart>& parts, std::size_t first, std::size_t end) {
  for (std::size_t at = first; at < end; ++at) {
    if (parts[at].number != std::to_string(at - first + 1) || parts[at].caution) return false;
  }
  return true;
}

std::string entry_line(const TextPart& part, bool numbered) {
  if (auto notice = notice_line(part.text)) return *notice;
  if (auto heading = key_heading(part.text)) return *heading;
  std::string label;
  switch (part.kind) {
    case PartKind::Trouble:
      label = "Trouble";
      break;
    case PartKind::Cause:
      label = "Cause";
      break;
    default:
      label = "Remedy";
      break;
  }
  if (numbered && !part.number.empty()) label += " " + part.number;
  auto [text, continued] = without_continued(part.text);
  if (continued) label += ", continued";
  if (part.caution) label += ", caution";
  return label + ": " + text;
}

// A caution in the trouble column speaks for the whole trouble, whichever cause it stands beside.
bool is_trouble_notice(const TextPart& part) {
  return part.kind == PartKind::Trouble && notice_line(part.text).has_value();
}

// A trouble's cautions are read with the trouble, before its first cause, so that a rule for every
// cause is heard before any of them and no cause is split from the others by it.
std::vector<TextPart> trouble_notices_first(const std::vector<TextPart>& parts) {
  std::vector<TextPart> ordered;
  std::size_t after_trouble = std::string::npos;  // where the current trouble's next notice goes
  for (const TextPart& part : parts) {
    if (part.kind == PartKind::Trouble && !is_trouble_notice(part)) {
      ordered.push_back(part);
      after_trouble = ordered.size();
      continue;
    }
    if (is_trouble_notice(part) && after_trouble != std::string::npos) {
      ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(after_trouble), part);
      ++after_trouble;
      continue;
    }
    ordered.push_back(part);
  }
  return ordered;
}

// A trouble's only cause is said without its number, as a cause's only remedy is.
bool only_cause(const std::vector<TextPart>& parts, std::size_t index) {
  if (parts[index].number != "1") return false;
  const auto ends_trouble = [](const TextPart& part) {
    return part.kind == PartKind::Trouble && !is_trouble_notice(part);
  };
  for (std::size_t at = index + 1; at < parts.size() && !ends_trouble(parts[at]); ++at) {
    if (parts[at].kind == PartKind::Cause) return false;
  }
  for (std::size_t at = index; at-- > 0 && !ends_trouble(parts[at]);) {
    if (parts[at].kind == PartKind::Cause) return false;
  }
  return true;
}

// A procedure's text, its notice on a line of its own: "... vacuum dust." "Caution: Switch off".
void append_step(std::string_view text, std::vector<std::string>& lines) {
  std::size_t first = std::string_view::npos;
  for (std::string_view label : {" CAUTION", " WARNING", " DANGER", " NOTE:"}) {
    first = std::min(first, text.find(label));
  }
  const std::optional<std::string> notice =
      first == std::string_view::npos ? std::nullopt : notice_line(text.substr(first + 1));
  if (!notice) {
    lines.emplace_back(text);
    return;
  }
  lines.push_back(tidy_text(text.substr(0, first)));
  lines.push_back(*notice);
}

std::vector<std::string> page_lines(const std::vector<TextPart>& parts) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < parts.size();) {
    const TextPart& part = parts[at];
    if (part.kind == PartKind::Heading) {
      lines.push_back(heading_line(part));
    } else if (part.kind == PartKind::Step) {
      append_step(part.text, lines);
    } else if (part.kind != PartKind::Remedy) {
      lines.push_back(entry_line(part, part.kind != PartKind::Cause || !only_cause(parts, at)));
    } else {
      std::size_t end = at;
      while (end < parts.size() && parts[end].kind == PartKind::Remedy &&
             !notice_line(parts[end].text))
        ++end;
      if (end > at && plainly_numbered(parts, at, end)) {
        std::string line = end - at == 1 ? "Remedy:" : "Remedies:";
        for (std::size_t remedy = at; remedy < end; ++remedy) line += " " + parts[remedy].text;
        lines.push_back(line);
        at = end;
        continue;
      }
      lines.push_back(entry_line(part, true));
    }
    ++at;
  }
  return lines;
}

platform::Narration guide_page(const Screen& screen) {
  const GuideSection& section = section_of(screen.section);
  platform::Narration narration;
  narration.lines =
      page_lines(trouble_notices_first(rejoined(page_text(screen.section, screen.index))));
  narration.place =
      title_of(screen.section) + ", " + counted("page", screen.index + 1u, section.pages.size());
  std::vector<KeyTarget> keys{{'C', *next_screen(screen, 'C')}, {'B', *next_screen(screen, 'B')}};
  for (const KeyTarget& key : section.pages[screen.index].extra_keys) keys.push_back(key);
  narration.keys = key_actions(screen, keys);
  return narration;
}

bool is_key_line(std::string_view said) {
  return said.size() >= 2 && said[1] == ':';
}

platform::Narration mini_menu(const Screen& screen) {
  const MiniMenu& menu = section_of(screen.section).end_menu;
  platform::Narration narration;
  // The rows that are not key lines: the caution block above the keys, notes below them. The
  // key lines are the keys' own line.
  std::string sentence;
  const auto close = [&] {
    if (!tidy_text(sentence).empty()) narration.detail.push_back(tidy_text(sentence));
    sentence.clear();
  };
  bool caution = false;
  for (const ScreenText& text : menu.lines) {
    const std::string said = spoken_line(text.text);
    if (is_key_line(said)) {
      if (!narration.detail.empty() || !tidy_text(sentence).empty()) caution = true;
      close();
    } else {
      sentence += " " + said;
    }
  }
  close();
  if (caution) narration.detail.front() = "Caution: " + narration.detail.front();
  narration.detail_first_time = true;
  narration.detail_note = caution ? "Caution (Enter reads it)." : "";
  narration.place = title_of(screen.section) + ", menu";
  narration.keys = key_actions(screen, menu.letters);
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
  // Captions that are key lines are said as the keys' own line.
  for (const PictureCaption& caption : step.captions) {
    std::string said = spoken_line(caption.text);
    if (!said.empty() && !is_key_line(said)) narration.lines.push_back(std::move(said));
  }
  // The picture's title is its first line; the place names the guide, as its pages do.
  narration.place = title_of(screen.section) + ", " +
                    counted("picture", screen.index + 1u, section.pictures.size());
  narration.keys = key_actions(screen, step.keys);
  return narration;
}

platform::Narration main_menu() {
  platform::Narration narration;
  narration.place = "Main menu";
  narration.keys = key_actions(Screen::main_menu(), main_menu_keys());
  return narration;
}

platform::Narration text_as_it_stands(std::string place, std::vector<platform::KeyAction> keys) {
  platform::Narration narration;
  narration.read_as_it_stands = true;
  narration.place = std::move(place);
  narration.keys = std::move(keys);
  return narration;
}

platform::Narration title_picture() {
  platform::Narration narration;
  const PictureDescription* picture = picture_description(kTitlePictureFile);
  if (picture != nullptr) {
    narration.detail = {"Picture: " + std::string(picture->title) + ".",
                        std::string(picture->description)};
    narration.detail_note = "Picture: " + std::string(picture->title) + ".";
  }
  narration.place = "Dwellkit, title picture";
  return narration;
}

// The notice is offered whole on request; its last paragraph, the one that binds the reader,
// is read unasked.
platform::Narration disclaimer() {
  platform::Narration narration;
  std::string paragraph;
  int last_row = 0;
  for (const ScreenText& text : disclaimer_notice()) {
    if (last_row != 0 && text.row > last_row + 1 && !paragraph.empty()) {
      narration.detail.push_back(tidy_text(paragraph));
      paragraph.clear();
    }
    paragraph += " " + std::string(text.text);
    last_row = text.row;
  }
  if (!tidy_text(paragraph).empty()) narration.detail.push_back(tidy_text(paragraph));
  narration.detail_note = narration.detail.back() + " (Enter reads the whole notice.)";
  narration.place = "Notice";
  narration.keys = {{"H", "help"}, {"any other key", "main menu"}};
  return narration;
}

}  // namespace

platform::Narration narrate(const Screen& screen, const platform::TextConsole& console) {
  if (!screen_exists(screen)) return {};
  const auto any_key = [&](std::string action) {
    return std::vector<platform::KeyAction>{{"any key", std::move(action)}};
  };
  switch (screen.kind) {
    case ScreenKind::TitleSequence:
      if (console.graphics_on()) return title_picture();
      if (shows_disclaimer(console)) return disclaimer();
      return text_as_it_stands("Dwellkit, title", {});
    case ScreenKind::HelpPage:
      if (screen.index + 1u < kHelpPageCount) {
        return text_as_it_stands("Help, " + counted("page", screen.index + 1u, kHelpPageCount),
                                 any_key("next page"));
      }
      return text_as_it_stands("Help, " + counted("page", screen.index + 1u, kHelpPageCount),
                               {{"P", "print the order form"}, {"M", "main menu"}});
    case ScreenKind::PrintHelp:
      return text_as_it_stands("Printing the order form", {});
    case ScreenKind::MainMenu:
      return main_menu();
    case ScreenKind::Handover: {
      platform::Narration narration;
      narration.place =
          capitalised(std::string(topic_name(screen.letter))) + ", in the companion guide";
      narration.keys = any_key("start the companion guide");
      return narration;
    }
    case ScreenKind::HandoverFailed:
      return text_as_it_stands("The companion guide could not start", any_key("main menu"));
    case ScreenKind::QuitConfirmation:
      return text_as_it_stands("Quit", {{"Y", "end the program"}, {"any other key", "main menu"}});
    case ScreenKind::GuidePage:
      return guide_page(screen);
    case ScreenKind::SidePage:
      return text_as_it_stands(
          title_of(screen.section) + ", instructions",
          any_key(action_words(
              screen, section_of(screen.section).side_pages[screen.index].any_key_target, 0)));
    case ScreenKind::MiniMenu:
      return mini_menu(screen);
    case ScreenKind::Picture:
      return picture(screen);
    case ScreenKind::PrintCheckList:
      return text_as_it_stands(title_of(screen.section) + ", printing the check list", {});
    case ScreenKind::HandBack:
      return text_as_it_stands("Back to the main program", {});
    case ScreenKind::HandBackFailed:
      return text_as_it_stands("The main program could not start", any_key("end"));
    case ScreenKind::Exit:
      break;
  }
  return {};
}

platform::Narration ScreenNarrator::narrate(const platform::Pc& pc) const {
  return program::narrate(screen_, pc.console());
}

bool ScreenNarrator::acts_on(std::span<const std::uint8_t> codes) const {
  return std::ranges::any_of(
      codes, [this](std::uint8_t code) { return next_screen(screen_, code).has_value(); });
}

std::string ScreenNarrator::action_of(std::uint8_t code) const {
  const std::optional<Screen> next = next_screen(screen_, code);
  if (!next) return {};
  return action_words(screen_, *next, static_cast<char>(platform::toupper(code)));
}

std::uint32_t ScreenNarrator::screen_id() const {
  return static_cast<std::uint32_t>(screen_.kind) << 24 |
         static_cast<std::uint32_t>(screen_.section) << 16 |
         static_cast<std::uint32_t>(screen_.index) << 8 | static_cast<std::uint8_t>(screen_.letter);
}

}  // namespace dwellkit::program

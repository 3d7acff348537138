/*
 * Turns ScreenKind and SectionId values into names, and writes a Screen as its kind's name
 * followed by that kind's fields in parentheses. Kind names come from a table indexed by
 * enumerator value, and the order of that table is checked at compile time. Section names come
 * from the topic table. PrintTo uses the kind to choose which Screen fields it writes.
 */
#include <array>
#include <ostream>

#include "program/screen.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

// One table row, pairing an enumerator with the text name_of returns for it.
struct KindName {
  ScreenKind kind;
  std::string_view name;
};

// clang-format off
constexpr auto kKindNames = std::to_array<KindName>({
    {.kind = ScreenKind::TitleSequence,    .name = "TitleSequence"},
    {.kind = ScreenKind::HelpPage,         .name = "HelpPage"},
    {.kind = ScreenKind::PrintHelp,        .name = "PrintHelp"},
    {.kind = ScreenKind::MainMenu,         .name = "MainMenu"},
    {.kind = ScreenKind::Handover,         .name = "Handover"},
    {.kind = ScreenKind::HandoverFailed,   .name = "HandoverFailed"},
    {.kind = ScreenKind::QuitConfirmation, .name = "QuitConfirmation"},
    {.kind = ScreenKind::GuidePage,        .name = "GuidePage"},
    {.kind = ScreenKind::SidePage,         .name = "SidePage"},
    {.kind = ScreenKind::MiniMenu,         .name = "MiniMenu"},
    {.kind = ScreenKind::Picture,          .name = "Picture"},
    {.kind = ScreenKind::PrintCheckList,   .name = "PrintCheckList"},
    {.kind = ScreenKind::HandBack,         .name = "HandBack"},
    {.kind = ScreenKind::HandBackFailed,   .name = "HandBackFailed"},
    {.kind = ScreenKind::Exit,             .name = "Exit"},
});
// clang-format on

// The table is looked up by position: each row stands at its enumerator's value.
consteval bool names_in_enum_order() {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (static_cast<std::size_t>(kKindNames[i].kind) != i) return false;
  }
  return true;
}
// Because this runs at compile time, a reordered or missing row stops the build instead of naming
// a kind wrongly at run time.
static_assert(names_in_enum_order());

}  // namespace

// Indexes the table directly by the enumerator's value, which the assertion above makes valid.
// MainMenu is row 3, so its value 3 yields "MainMenu". With 15 rows, any value of 15 or more
// yields "ScreenKind?" instead of reading past the array.
std::string_view name_of(ScreenKind kind) {
  const auto at = static_cast<std::size_t>(kind);
  return at < kKindNames.size() ? kKindNames[at].name : "ScreenKind?";
}

// None gets its name here without consulting topic_of. A section for which topic_of returns null
// is named "SectionId?".
std::string_view name_of(SectionId section) {
  if (section == SectionId::None) return "None";
  const Topic* topic = topic_of(section);
  return topic != nullptr ? topic->name : "SectionId?";
}

void PrintTo(SectionId section, std::ostream* out) {
  *out << name_of(section);
}

// For example, HelpPage with index 2 prints HelpPage(2), and Handover with letter 'R' prints
// Handover('R'). The int{} makes a narrow integer print as a number rather than as a character.
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << name_of(screen.kind) << '(';
  switch (screen.kind) {
    case ScreenKind::HelpPage:
      *out << int{screen.index};
      break;
    case ScreenKind::Handover:
    case ScreenKind::HandoverFailed:
    case ScreenKind::HandBack:
    case ScreenKind::HandBackFailed:
      *out << '\'' << screen.letter << '\'';
      break;
    case ScreenKind::GuidePage:
    case ScreenKind::SidePage:
    case ScreenKind::Picture:
      *out << name_of(screen.section) << ", " << int{screen.index};
      break;
    case ScreenKind::MiniMenu:
    case ScreenKind::PrintCheckList:
      *out << name_of(screen.section);
      break;
    case ScreenKind::Exit:
      *out << int{screen.exit_status};
      break;
    // Kinds without fields print empty parentheses, as in MainMenu(). An out-of-range kind prints
    // ScreenKind?().
    default:
      break;
  }
  *out << ')';
}

}  // namespace dwellkit::program

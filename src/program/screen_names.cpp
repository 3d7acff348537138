#include <array>
#include <ostream>

#include "program/screen.h"

namespace dwellkit::program {

namespace {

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

struct SectionName {
  SectionId section;
  std::string_view name;
};

// clang-format off
constexpr auto kSectionNames = std::to_array<SectionName>({
    {.section = SectionId::None,                       .name = "None"},
    {.section = SectionId::ElectricalRepair,           .name = "ElectricalRepair"},
    {.section = SectionId::HeatingRepair,              .name = "HeatingRepair"},
    {.section = SectionId::AirConditioningRepair,      .name = "AirConditioningRepair"},
    {.section = SectionId::ElectricalMaintenance,      .name = "ElectricalMaintenance"},
    {.section = SectionId::HeatingMaintenance,         .name = "HeatingMaintenance"},
    {.section = SectionId::AirConditioningMaintenance, .name = "AirConditioningMaintenance"},
    {.section = SectionId::PlumbingMaintenance,        .name = "PlumbingMaintenance"},
    {.section = SectionId::PlumbingRepair,             .name = "PlumbingRepair"},
    {.section = SectionId::Tools,                      .name = "Tools"},
    {.section = SectionId::ApplianceMaintenance,       .name = "ApplianceMaintenance"},
    {.section = SectionId::ApplianceRepair,            .name = "ApplianceRepair"},
    {.section = SectionId::AutomobileMaintenance,      .name = "AutomobileMaintenance"},
    {.section = SectionId::AutomobileRepair,           .name = "AutomobileRepair"},
});
// clang-format on

// Both tables are looked up by position: each row stands at its enumerator's value.
consteval bool names_in_enum_order() {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (static_cast<std::size_t>(kKindNames[i].kind) != i) return false;
  }
  for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
    if (static_cast<std::size_t>(kSectionNames[i].section) != i) return false;
  }
  return true;
}
static_assert(names_in_enum_order());

}  // namespace

std::string_view name_of(ScreenKind kind) {
  const auto at = static_cast<std::size_t>(kind);
  return at < kKindNames.size() ? kKindNames[at].name : "ScreenKind?";
}

std::string_view name_of(SectionId section) {
  const auto at = static_cast<std::size_t>(section);
  return at < kSectionNames.size() ? kSectionNames[at].name : "SectionId?";
}

void PrintTo(SectionId section, std::ostream* out) {
  *out << name_of(section);
}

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
    default:
      break;
  }
  *out << ')';
}

}  // namespace dwellkit::program

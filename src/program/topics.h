// The guides of both programs, one row each: its line on the main menu and the letter that opens
// it, its section and the constant content that section shows, which program holds it (the
// companion's are handed over with their letter, after an insert-disk prompt), the name --find
// and --page call it by, and the words a reader says for it. The main menu's lines and keys, the
// hand-over, the companion's first screen, section_of, the search and the narration all read
// this one table.
//
// A new guide is an enumerator and its content's declaration here, a row in kTopics, its file
// under sections/ (listed with the program's sources) and its pictures under art/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/video.h"
#include "program/find_letter.h"
#include "program/screen_text.h"

namespace dwellkit::program {

// A value names its section in the PDF's picture anchors, so a new guide goes last, above End.
enum class SectionId : std::uint8_t {
  None,
  ElectricalRepair,
  HeatingRepair,
  AirConditioningRepair,
  ElectricalMaintenance,
  HeatingMaintenance,
  AirConditioningMaintenance,
  PlumbingMaintenance,
  PlumbingRepair,
  Tools,
  ApplianceMaintenance,
  ApplianceRepair,
  AutomobileMaintenance,
  AutomobileRepair,
  End,  // not a guide: one past the last, so that a guide without a row fails to compile
};

struct GuideSection;  // program/guide/model.h

// Each defined in its file under sections/maintenance/ or sections/repair/.
extern const GuideSection kAirConditioningMaintenance;
extern const GuideSection kAirConditioningRepair;
extern const GuideSection kElectricalMaintenance;
extern const GuideSection kElectricalRepair;
extern const GuideSection kHeatingMaintenance;
extern const GuideSection kHeatingRepair;
extern const GuideSection kPlumbingMaintenance;
extern const GuideSection kPlumbingRepair;
extern const GuideSection kApplianceMaintenance;
extern const GuideSection kApplianceRepair;
extern const GuideSection kAutomobileMaintenance;
extern const GuideSection kAutomobileRepair;
extern const GuideSection kTools;

enum class TopicHome : std::uint8_t { MainProgram, Companion };

struct Topic {
  // Its choice on the main menu, in the maintenance or the repair column or under the two.
  ScreenText menu_line;
  char letter = 0;
  SectionId section = SectionId::None;
  const GuideSection* content = nullptr;
  TopicHome home = TopicHome::MainProgram;
  // The companion's topics only: the hint under "INSERT PROGRAM DISK", and the one under "CAN'T
  // FIND GUIDE2.EXE" when the companion could not be started. They differ only in their blanks,
  // which the companion's disk prompts always had.
  std::string_view prompt = {};
  std::string_view retry_hint = {};
  std::string_view name;  // as the search and --page name the guide
  // As a reader says the main menu's choice, which the screen abbreviates to fit two columns.
  std::string_view spoken;
};

// clang-format off
constexpr auto kTopics = std::to_array<Topic>({
    {.menu_line = {3, 9, platform::kWhite, "(A)==> AIR COND."},
     .letter = 'A', .section = SectionId::AirConditioningMaintenance, .content = &kAirConditioningMaintenance,
     .name = "air-conditioning maintenance", .spoken = "air conditioning maintenance"},
    {.menu_line = {23, 9, platform::kWhite, "(B)==> AIR COND."},
     .letter = 'B', .section = SectionId::AirConditioningRepair,      .content = &kAirConditioningRepair,
     .name = "air-conditioning repair",      .spoken = "air conditioning repair"},
    {.menu_line = {3, 10, platform::kWhite, "(C)==> ELECTRICAL"},
     .letter = 'C', .section = SectionId::ElectricalMaintenance,      .content = &kElectricalMaintenance,
     .name = "electrical maintenance",       .spoken = "electrical maintenance"},
    {.menu_line = {23, 10, platform::kWhite, "(D)==> ELECTRICAL"},
     .letter = 'D', .section = SectionId::ElectricalRepair,           .content = &kElectricalRepair,
     .name = "electrical repair",            .spoken = "electrical repair"},
    {.menu_line = {3, 11, platform::kWhite, "(E)==> HEATING"},
     .letter = 'E', .section = SectionId::HeatingMaintenance,         .content = &kHeatingMaintenance,
     .name = "heating maintenance",          .spoken = "heating maintenance"},
    {.menu_line = {23, 11, platform::kWhite, "(F)==> HEATING"},
     .letter = 'F', .section = SectionId::HeatingRepair,              .content = &kHeatingRepair,
     .name = "heater/furnace repair",        .spoken = "heating repair"},
    {.menu_line = {3, 12, platform::kWhite, "(G)==> PLUMBING"},
     .letter = 'G', .section = SectionId::PlumbingMaintenance,        .content = &kPlumbingMaintenance,
     .name = "plumbing maintenance",         .spoken = "plumbing maintenance"},
    {.menu_line = {23, 12, platform::kWhite, "(H)==> PLUMBING"},
     .letter = 'H', .section = SectionId::PlumbingRepair,             .content = &kPlumbingRepair,
     .home = TopicHome::Companion, .prompt = "     HIT ANY KEY    ", .retry_hint = "     HIT ANY KEY   ",
     .name = "plumbing repair",              .spoken = "plumbing repair"},
    {.menu_line = {3, 13, platform::kWhite, "(I)==> APLIANCES"},
     .letter = 'I', .section = SectionId::ApplianceMaintenance,       .content = &kApplianceMaintenance,
     .home = TopicHome::Companion, .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  ",
     .name = "appliance maintenance",        .spoken = "appliance maintenance"},
    {.menu_line = {23, 13, platform::kWhite, "(J)==> APPLIANCES"},
     .letter = 'J', .section = SectionId::ApplianceRepair,            .content = &kApplianceRepair,
     .home = TopicHome::Companion, .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  ",
     .name = "appliance repair",             .spoken = "appliance repair"},
    {.menu_line = {3, 14, platform::kWhite, "(K)==> AUTOMOBILE"},
     .letter = 'K', .section = SectionId::AutomobileMaintenance,      .content = &kAutomobileMaintenance,
     .home = TopicHome::Companion, .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  ",
     .name = "automobile maintenance",       .spoken = "automobile maintenance"},
    {.menu_line = {23, 14, platform::kWhite, "(L)==> AUTOMOBILE"},
     .letter = 'L', .section = SectionId::AutomobileRepair,           .content = &kAutomobileRepair,
     .home = TopicHome::Companion, .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY   ",
     .name = "automobile repair",            .spoken = "automobile repair"},
    {.menu_line = {12, 17, platform::kWhite, "(T)=> TOOLS"},
     .letter = 'T', .section = SectionId::Tools,                      .content = &kTools,
     .home = TopicHome::Companion, .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  ",
     .name = "tools",                        .spoken = "tools"},
});
// clang-format on

// The topic of a letter in either case; nullptr when the main menu has none.
constexpr const Topic* topic_of(char letter) {
  return find_letter(std::span(kTopics), static_cast<std::uint8_t>(letter));
}

// The topic of a section; nullptr for None and End.
constexpr const Topic* topic_of(SectionId section) {
  for (const Topic& topic : kTopics) {
    if (topic.section == section) return &topic;
  }
  return nullptr;
}

// The main-menu letter of a section's guide; 0 for None and End.
constexpr char letter_of(SectionId section) {
  const Topic* topic = topic_of(section);
  return topic != nullptr ? topic->letter : '\0';
}

// One row per letter and per section, every section between None and End with its row and its
// content, a menu line that offers the row's letter, and the hand-over's prompts exactly where
// there is one.
consteval bool topics_are_consistent() {
  constexpr auto kEnd = static_cast<std::size_t>(SectionId::End);
  if (kTopics.size() + 1 != kEnd) return false;
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    const Topic& topic = kTopics[i];
    const bool companion = topic.home == TopicHome::Companion;
    if (topic.section == SectionId::None || static_cast<std::size_t>(topic.section) >= kEnd)
      return false;
    if (topic.content == nullptr || topic.name.empty() || topic.spoken.empty()) return false;
    const std::string_view line = topic.menu_line.text;
    if (line.size() < 3 || line[0] != '(' || line[1] != topic.letter || line[2] != ')')
      return false;
    if (companion == topic.prompt.empty() || companion == topic.retry_hint.empty()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const Topic& earlier = kTopics[j];
      if (earlier.letter == topic.letter || earlier.section == topic.section) return false;
    }
  }
  return true;
}
static_assert(topics_are_consistent());

}  // namespace dwellkit::program

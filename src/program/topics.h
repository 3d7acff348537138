// The main menu's guides, one row each: the letter that opens it, the section that holds it,
// which program holds it (the companion's are handed over with their letter, after an
// insert-disk prompt), and the name --find and --page call it by. The main menu's keys, the
// hand-over, the companion's first screen and the search all read this one table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "program/screen.h"

namespace dwellkit::program {

enum class TopicHome : std::uint8_t { MainProgram, Companion };

struct Topic {
  char letter = 0;
  SectionId section = SectionId::None;
  TopicHome home = TopicHome::MainProgram;
  // The companion's topics only: the hint under "INSERT PROGRAM DISK", and the one under "CAN'T
  // FIND GUIDE2.EXE" when the companion could not be started. They differ only in their blanks,
  // which the companion's disk prompts always had.
  std::string_view prompt = {};
  std::string_view retry_hint = {};
  std::string_view name;  // as the search and --page name the guide
};

// clang-format off
constexpr auto kTopics = std::to_array<Topic>({
    {.letter = 'A', .section = SectionId::AirConditioningMaintenance, .name = "air-conditioning maintenance"},
    {.letter = 'B', .section = SectionId::AirConditioningRepair,      .name = "air-conditioning repair"},
    {.letter = 'C', .section = SectionId::ElectricalMaintenance,      .name = "electrical maintenance"},
    {.letter = 'D', .section = SectionId::ElectricalRepair,           .name = "electrical repair"},
    {.letter = 'E', .section = SectionId::HeatingMaintenance,         .name = "heating maintenance"},
    {.letter = 'F', .section = SectionId::HeatingRepair,              .name = "heater/furnace repair"},
    {.letter = 'G', .section = SectionId::PlumbingMaintenance,        .name = "plumbing maintenance"},
    {.letter = 'H', .section = SectionId::PlumbingRepair,        .home = TopicHome::Companion,
     .prompt = "     HIT ANY KEY    ", .retry_hint = "     HIT ANY KEY   ", .name = "plumbing repair"},
    {.letter = 'I', .section = SectionId::ApplianceMaintenance,  .home = TopicHome::Companion,
     .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  ",  .name = "appliance maintenance"},
    {.letter = 'J', .section = SectionId::ApplianceRepair,       .home = TopicHome::Companion,
     .prompt = "    HIT ANY KEY  ",    .retry_hint = "     HIT ANY KEY  ",  .name = "appliance repair"},
    {.letter = 'K', .section = SectionId::AutomobileMaintenance, .home = TopicHome::Companion,
     .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  ",  .name = "automobile maintenance"},
    {.letter = 'L', .section = SectionId::AutomobileRepair,      .home = TopicHome::Companion,
     .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY   ", .name = "automobile repair"},
    {.letter = 'T', .section = SectionId::Tools,                 .home = TopicHome::Companion,
     .prompt = "    HIT ANY KEY",      .retry_hint = "     HIT ANY KEY  ",  .name = "tools"},
});
// clang-format on

// The topic of a letter in either case; nullptr when the main menu has none.
constexpr const Topic* topic_of(char letter) {
  return find_letter(std::span(kTopics), static_cast<std::uint8_t>(letter));
}

// One row per letter and per section, and the hand-over's prompts exactly where there is one.
consteval bool topics_are_consistent() {
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    const Topic& topic = kTopics[i];
    const bool companion = topic.home == TopicHome::Companion;
    if (topic.section == SectionId::None || topic.name.empty()) return false;
    if (companion == topic.prompt.empty() || companion == topic.retry_hint.empty()) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kTopics[j].letter == topic.letter || kTopics[j].section == topic.section) return false;
    }
  }
  return true;
}
static_assert(topics_are_consistent());

}  // namespace dwellkit::program

// Which constant section each SectionId names, and the lists of sections, all read from the
// topic table.
#include <algorithm>
#include <array>
#include <cstddef>

#include "program/guide/model.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

// What SectionId::None names: nothing to show, so every screen of it leads to the main menu.
constinit const GuideSection kNoSection{
    .frame = FrameKind::Maintenance,
    .title = {1, 1, ""},
    .pages = {},
    .end_menu = {.lines = {}, .letters = {}, .selects_mode = false},
};

// The sections of one program, in the topic table's (the main menu's letters') order.
template <TopicHome kHome>
constexpr auto sections_of_home() {
  constexpr auto kCount =
      static_cast<std::size_t>(std::ranges::count(kTopics, kHome, &Topic::home));
  std::array<SectionId, kCount> sections{};
  std::size_t at = 0;
  for (const Topic& topic : kTopics) {
    if (topic.home == kHome) sections[at++] = topic.section;
  }
  return sections;
}

constexpr auto kGuideSections = sections_of_home<TopicHome::MainProgram>();
constexpr auto kCompanionSections = sections_of_home<TopicHome::Companion>();

}  // namespace

const GuideSection& section_of(SectionId section) {
  const Topic* topic = topic_of(section);
  return topic != nullptr ? *topic->content : kNoSection;
}

std::span<const SectionId> guide_sections() {
  return kGuideSections;
}

std::span<const SectionId> companion_sections() {
  return kCompanionSections;
}

}  // namespace dwellkit::program

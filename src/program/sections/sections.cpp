// Which constant section each SectionId names.
#include "program/sections/sections.h"

#include <array>

#include "program/guide/model.h"

namespace dwellkit::program {

namespace {

// What SectionId::None names: nothing to show, so every screen of it leads to the main menu.
constinit const GuideSection kNoSection{
    .frame = FrameKind::Maintenance,
    .title = {1, 1, ""},
    .pages = {},
    .end_menu = {.lines = {}, .letters = {}, .selects_mode = false},
};

constexpr auto kGuideSections = std::to_array<SectionId>({
    SectionId::AirConditioningMaintenance,
    SectionId::AirConditioningRepair,
    SectionId::ElectricalMaintenance,
    SectionId::ElectricalRepair,
    SectionId::HeatingMaintenance,
    SectionId::HeatingRepair,
    SectionId::PlumbingMaintenance,
});

constexpr auto kCompanionSections = std::to_array<SectionId>({
    SectionId::PlumbingRepair,
    SectionId::Tools,
});

}  // namespace

const GuideSection& section_of(SectionId section) {
  switch (section) {
    case SectionId::ElectricalRepair:
      return kElectricalRepair;
    case SectionId::HeatingRepair:
      return kHeatingRepair;
    case SectionId::AirConditioningRepair:
      return kAirConditioningRepair;
    case SectionId::ElectricalMaintenance:
      return kElectricalMaintenance;
    case SectionId::HeatingMaintenance:
      return kHeatingMaintenance;
    case SectionId::AirConditioningMaintenance:
      return kAirConditioningMaintenance;
    case SectionId::PlumbingRepair:
      return kPlumbingRepair;
    case SectionId::Tools:
      return kTools;
    case SectionId::PlumbingMaintenance:
      return kPlumbingMaintenance;
    case SectionId::None:
      break;
  }
  return kNoSection;
}

std::span<const SectionId> guide_sections() {
  return kGuideSections;
}

std::span<const SectionId> companion_sections() {
  return kCompanionSections;
}

}  // namespace dwellkit::program

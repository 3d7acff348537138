// Which constant section each SectionId names.
#include "program/guide/model.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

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
    case SectionId::ApplianceMaintenance:
      return kApplianceMaintenance;
    case SectionId::ApplianceRepair:
      return kApplianceRepair;
    case SectionId::AutomobileMaintenance:
      return kAutomobileMaintenance;
    case SectionId::AutomobileRepair:
      return kAutomobileRepair;
    case SectionId::PlumbingMaintenance:
    case SectionId::None:
      break;
  }
  return kPlumbingMaintenance;
}

}  // namespace dwellkit::program

// The guide sections, one file each under repair/ and maintenance/.
#pragma once

#include "program/guide/model.h"

namespace dwellkit::program {

extern const GuideSection kElectricalRepair;           // repair/electrical.cpp
extern const GuideSection kHeatingRepair;              // repair/heating.cpp
extern const GuideSection kAirConditioningRepair;      // repair/air_conditioning.cpp
extern const GuideSection kElectricalMaintenance;      // maintenance/electrical.cpp
extern const GuideSection kHeatingMaintenance;         // maintenance/heating.cpp
extern const GuideSection kAirConditioningMaintenance; // maintenance/air_conditioning.cpp
extern const GuideSection kPlumbingMaintenance;        // maintenance/plumbing.cpp
extern const GuideSection kPlumbingRepair;             // repair/plumbing.cpp (companion)
extern const GuideSection kTools;                      // maintenance/tools.cpp (companion)
extern const GuideSection kApplianceMaintenance;       // maintenance/appliance.cpp (companion)
extern const GuideSection kApplianceRepair;            // repair/appliance.cpp (companion)
extern const GuideSection kAutomobileMaintenance;      // maintenance/automobile.cpp (companion)
extern const GuideSection kAutomobileRepair;           // repair/automobile.cpp (companion)

}  // namespace dwellkit::program

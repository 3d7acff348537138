// Twenty thousand seeded random keys from the main menu: the program never fails, every guide
// screen of every built section is passed through, and at every key wait the virtual PC is in a
// state a screen may leave it in.
#include <gtest/gtest.h>

#include "program/guide/model.h"
#include "support/soak_run.h"

namespace dwellkit::testing {
namespace {

using program::Screen;
using program::SectionId;

TEST(Soak, RandomKeysOverEveryGuideScreenLeaveTheMachineConsistent) {
  constexpr std::size_t kKeys = 20000;
  const SoakResult result = soak_program(1987, kKeys, /*check_state=*/true);

  EXPECT_EQ(result.keys_fed, kKeys);
  EXPECT_EQ(result.status, 0) << "the run ended before its keys did";
  EXPECT_GE(result.waits, kKeys);
  EXPECT_EQ(result.inconsistent_waits, 0u) << result.first_problem;

  for (SectionId id :
       {SectionId::ElectricalRepair, SectionId::HeatingRepair, SectionId::AirConditioningRepair,
        SectionId::ElectricalMaintenance, SectionId::HeatingMaintenance,
        SectionId::AirConditioningMaintenance, SectionId::PlumbingMaintenance}) {
    const program::GuideSection& section = program::section_of(id);
    if (section.pages.empty()) continue;
    const auto seen = [&](const Screen& screen) {
      return result.visited.count(screen_key(screen)) == 1;
    };
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      EXPECT_TRUE(seen(Screen::page(id, static_cast<std::uint8_t>(page))))
          << "section " << int(id) << " page " << page + 1;
    }
    EXPECT_TRUE(seen(Screen::mini_menu(id))) << "section " << int(id);
    for (std::size_t step = 0; step < section.pictures.size(); ++step) {
      EXPECT_TRUE(seen(Screen::picture(id, static_cast<std::uint8_t>(step))))
          << "section " << int(id) << " picture " << step + 1;
    }
    for (std::size_t side = 0; side < section.side_pages.size(); ++side) {
      EXPECT_TRUE(seen(Screen::side_page(id, static_cast<std::uint8_t>(side))))
          << "section " << int(id) << " side page " << side + 1;
    }
  }
}

}  // namespace
}  // namespace dwellkit::testing

// Troubleshooting a car: ten table pages, the end menu, the engine-compartment and tire pictures
// and the jump-start cable order.
#include <array>

#include "program/sections/picture_chain.h"
#include "program/sections/repair/repair.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

namespace {

using namespace repair;

constexpr SectionId kSection = SectionId::AutomobileRepair;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
constexpr Cell C = Cell::Cause;
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

// Page 1 opens with the guide's caution in the trouble column.
// clang-format off
//                                             row cell  text
constexpr auto kPage1 = std::to_array<CellLine>({
    { 7, T, "1.  Engine will not"},
    { 8, T, "    crank, or only"},
    { 9, T, "    clicks."},
    {17, T, "CAUTION: Never get under"},
    {18, T, "a car held only by a"},
    {19, T, "jack."},

    { 7, C, "1.  Flat battery: lights"},
    { 8, C, "    dim or dead."},
    {10, C, "CAUTION: Never jump a"},
    {11, C, "frozen, cracked or"},
    {12, C, "leaking battery: it can"},
    {13, C, "explode."},

    { 7, R, "1.  Jump-start it in the"},
    { 8, R, "    safe order: (J) on"},
    { 9, R, "    the MINI-MENU shows"},
    {10, R, "    it."},
    {11, R, "1A. Goggles on. Red:"},
    {12, R, "    dead (+), then good"},
    {13, R, "    (+). Black: good"},
    {14, R, "    (-), then bare metal"},
    {15, R, "    on the DEAD car's"},
    {16, R, "    engine block, away"},
    {17, R, "    from the battery;"},
    {18, R, "    never its (-) post."},
    {19, R, "1B. Remove in reverse"},
    {20, R, "    order."},
});

constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "1.  Engine will not"},
    { 8, T, "    crank, or only"},
    { 9, T, "    clicks."},
    {10, T, "      (continued)"},
    {19, T, "2.  Engine cranks but"},
    {20, T, "    will not start."},

    { 7, C, "2.  Loose or corroded"},
    { 8, C, "    battery cables."},
    {12, C, "3.  Not in Park or"},
    {13, C, "    Neutral, or clutch"},
    {14, C, "    not pressed."},
    {16, C, "4.  Starter or its relay"},
    {17, C, "    failed."},
    {19, C, "1.  Out of fuel."},

    { 7, R, "1.  Goggles on. Negative"},
    { 8, R, "    (-) off first;"},
    { 9, R, "    clean, tighten; (-)"},
    {10, R, "    on last."},
    {12, R, "1.  Shift to P or N;"},
    {13, R, "    press the clutch"},
    {14, R, "    fully."},
    {16, R, "1.  Have it tested by a"},
    {17, R, "    mechanic."},
    {19, R, "1.  Check the gauge; add"},
    {20, R, "    fuel."},
});

constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Engine cranks but"},
    { 8, T, "    will not start."},
    { 9, T, "      (continued)"},

    { 7, C, "2.  Cranks slowly: weak"},
    { 8, C, "    battery."},
    {10, C, "3.  Security light"},
    {11, C, "    flashing: key not"},
    {12, C, "    recognized."},
    {14, C, "4.  Fuel or ignition"},
    {15, C, "    fault."},

    { 7, R, "1.  Jump-start or charge"},
    { 8, R, "    the battery."},
    {10, R, "1.  Try the spare key;"},
    {11, R, "    see the owner's"},
    {12, R, "    manual."},
    {14, R, "1.  Crank no more than"},
    {15, R, "    15 seconds at a"},
    {16, R, "    time; call for"},
    {17, R, "    service."},
});

constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "3.  Engine overheating:"},
    { 8, T, "    gauge high or steam."},

    { 7, C, "1.  Low coolant, a leak,"},
    { 8, C, "    a failed fan, belt or"},
    { 9, C, "    thermostat."},

    { 7, R, "1.  Pull over safely."},
    { 8, R, "    A/C off, heater and"},
    { 9, R, "    fan on full. Still"},
    {10, R, "    hot: engine off."},
    {11, R, "1A. Steam: keep the hood"},
    {12, R, "    shut. NEVER open a"},
    {13, R, "    hot radiator cap."},
    {14, R, "1B. When cold, top up at"},
    {15, R, "    the tank; have it"},
    {16, R, "    checked."},
});

constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "4.  Flat tire."},

    { 7, C, "1.  Puncture, or a"},
    { 8, C, "    leaking valve or rim."},

    { 7, R, "1.  Stop on firm, level"},
    { 8, R, "    ground well off the"},
    { 9, R, "    road. Hazards on,"},
    {10, R, "    Park (manual: in"},
    {11, R, "    gear), brake on."},
    {12, R, "1A. Everyone out, away"},
    {13, R, "    from traffic. Chock"},
    {14, R, "    the wheel diagonally"},
    {15, R, "    opposite."},
    {16, R, "1B. Loosen the nuts"},
    {17, R, "    before jacking; jack"},
    {18, R, "    only at the jack"},
    {19, R, "    point."},
    {20, R, "1C. NEVER get under a"},
    {21, R, "    car held by a jack."},
});

constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "4.  Flat tire."},
    { 8, T, "      (continued)"},
    {12, T, "5.  Brakes squeal, grind"},
    {13, T, "    or pull to one side."},

    {12, C, "1.  Squeal: the pads'"},
    {13, C, "    wear indicators."},
    {15, C, "2.  Grinding: pads worn"},
    {16, C, "    to metal."},
    {19, C, "3.  Pull: uneven tire"},
    {20, C, "    pressure, or a"},
    {21, C, "    sticking brake."},

    { 7, R, "1D. Snug the nuts; lower"},
    { 8, R, "    the car; torque them"},
    { 9, R, "    crisscross to the"},
    {10, R, "    manual's figure."},
    {11, R, "    Recheck at 100 mi."},
    {12, R, "1.  Have the pads"},
    {13, R, "    replaced soon."},
    {15, R, "1.  Stop driving; have"},
    {16, R, "    it towed and"},
    {17, R, "    repaired."},
    {19, R, "1.  Set the pressures;"},
    {20, R, "    have the brakes"},
    {21, R, "    inspected."},
});

constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "5.  Brakes squeal, grind"},
    { 8, T, "    or pull to one side."},
    { 9, T, "      (continued)"},
    {11, T, "6.  Squealing belt."},
    {19, T, "7.  A lamp is out."},

    { 7, C, "4.  Pedal soft or low;"},
    { 8, C, "    brake warning light."},
    {11, C, "1.  Belt worn, glazed or"},
    {12, C, "    loose, or a weak"},
    {13, C, "    tensioner."},
    {16, C, "2.  Fluid on the belt."},
    {19, C, "1.  Burned-out bulb."},

    { 7, R, "1.  Do not drive: have"},
    { 8, R, "    the car towed."},
    {11, R, "1.  Engine off and cool:"},
    {12, R, "    inspect; have the"},
    {13, R, "    belt or tensioner"},
    {14, R, "    replaced."},
    {16, R, "1.  Have the leak found"},
    {17, R, "    and fixed."},
    {19, R, "1.  Lamp off and cool;"},
    {20, R, "    fit the bulb type in"},
    {21, R, "    the manual."},
});

constexpr auto kPage8 = std::to_array<CellLine>({
    { 7, T, "7.  A lamp is out."},
    { 8, T, "      (continued)"},
    {13, T, "8.  A blown fuse."},

    { 7, C, "2.  Several out: blown"},
    { 8, C, "    fuse."},
    {10, C, "3.  Corroded socket or"},
    {11, C, "    loose plug."},
    {13, C, "1.  Overload or short"},
    {14, C, "    circuit on that"},
    {15, C, "    circuit."},

    { 7, R, "1.  See trouble 8."},
    {10, R, "1.  Clean and reseat it;"},
    {11, R, "    or have it repaired."},
    {13, R, "1.  Ignition off."},
    {14, R, "    Replace it with the"},
    {15, R, "    SAME rating, never"},
    {16, R, "    higher; never foil"},
    {17, R, "    or wire."},
    {18, R, "1A. Blows again: have"},
    {19, R, "    the short found."},
});

constexpr auto kPage9 = std::to_array<CellLine>({
    { 7, T, "9.  A warning light comes"},
    { 8, T, "    on."},

    { 7, C, "1.  Oil pressure light."},
    {12, C, "2.  Check engine light"},
    {13, C, "    steady."},
    {15, C, "3.  Check engine light"},
    {16, C, "    flashing: a misfire."},
    {20, C, "4.  Temperature light."},

    { 7, R, "1.  Stop safely at once,"},
    { 8, R, "    engine off; check"},
    { 9, R, "    the oil. Still lit:"},
    {10, R, "    do not drive; tow."},
    {12, R, "1.  Have the code read"},
    {13, R, "    soon."},
    {15, R, "1.  Slow down, no hard"},
    {16, R, "    speeding up. Still"},
    {17, R, "    flashing: stop, get"},
    {18, R, "    service."},
    {20, R, "1.  See trouble 3."},
});

constexpr auto kPage10 = std::to_array<CellLine>({
    { 7, T, "9.  A warning light comes"},
    { 8, T, "    on."},
    { 9, T, "      (continued)"},

    { 7, C, "5.  Battery light."},

    { 7, R, "1.  Charging fault: turn"},
    { 8, R, "    off extras; drive to"},
    { 9, R, "    a mechanic."},
    {10, R, "1A. Temperature climbing"},
    {11, R, "    too: a broken belt"},
    {12, R, "    may have stopped the"},
    {13, R, "    water pump. Stop;"},
    {14, R, "    engine off."},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.cells = kPage1},
    {.cells = kPage2},
    {.cells = kPage3},
    {.cells = kPage4},
    {.cells = kPage5},
    {.cells = kPage6},
    {.cells = kPage7},
    {.cells = kPage8},
    {.cells = kPage9},
    {.cells = kPage10},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 3,  2, kWarning, "NEVER GO UNDER A CAR HELD ONLY BY A"},
    { 3,  3, kWarning, "JACK. NEVER OPEN A HOT RADIATOR CAP."},
    { 3,  4, kWarning, "WEAR GOGGLES AT THE BATTERY. STOP"},
    { 3,  5, kWarning, "WELL OFF THE ROAD, HAZARDS ON. WHEN"},
    { 3,  6, kWarning, "IN DOUBT, CALL A MECHANIC OR A TOW."},
    { 8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 11, kMenu,    "(L) REPEAT AUTOMOBILE REPAIR"},
    { 8, 13, kMenu,    "(V) VIEW ENGINE AND TIRE"},
    { 8, 15, kMenu,    "(J) JUMP-START CABLE ORDER"},
    { 8, 17, kMenu,    "(Q) QUIT PROGRAM"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'L', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, 0)},
    {'J', Screen::picture(kSection, 2)},
    {'Q', Screen::hand_back(kQuitLetter)},
});
// clang-format on

constexpr std::array<ChainLink, 3> kAutomobileLinks{{
    kAutomobileChain[0],
    kAutomobileChain[1],
    {"jumpstrt.pic", ""},
}};
// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows = chain_rows(kSection, "(L) AUTOMOBILE REPAIR MENU", kAutomobileLinks);
constexpr auto kPictures = chain_steps(kPictureRows, kAutomobileLinks);

}  // namespace

constinit const GuideSection kAutomobileRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, kTitle, "    AUTOMOBILE REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

// Troubleshooting a car: its table pages, the end menu, the engine-compartment and tire
// pictures and the jump-start cable order.
#include <array>

#include "program/guide/model.h"
#include "program/sections/picture_chain.h"
#include "program/sections/repair/repair.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace repair;

// Passed to Screen::page, Screen::picture and chain_rows, so every screen that L, V and J reach
// belongs to this section. L goes back to index 0 of kPages, which is kPage1.
constexpr SectionId kSection = SectionId::AutomobileRepair;

// The chain's first picture and the jump-start picture after it, checked against their files
// below the steps.
constexpr std::uint8_t kEngine = 0;
// Index 2 is the third entry of kAutomobileLinks, the jumpstrt.pic link added after the two taken
// from kAutomobileChain. J therefore opens it directly, without passing through the engine and
// tire pictures. Page 1's remedy text names the J letter, so the letter and that text must change
// together.
constexpr std::uint8_t kJumpStart = 2;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
// Pages here use the same layout: trouble lines, then cause lines, then remedy lines, each group
// in row order. A remedy's first line sits on its cause's first row.
constexpr Cell C = Cell::Cause;
// A caution sits in the column it concerns. On page 1 the jack caution is in the trouble column,
// rows 17 to 19. The battery caution belongs to cause 1, so it sits in the cause column, rows 10
// to 13.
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

// Cause 1 is repeated on rows 7 and 8 because its remedy goes on here as step 1C, after 1B on page
// 1. That step fills rows 7 to 14, so cause 2 starts on row 15.
constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "1.  Engine will not"},
    { 8, T, "    crank, or only"},
    { 9, T, "    clicks."},
    {10, T, "      (continued)"},

    { 7, C, "1.  Flat battery: lights"},
    { 8, C, "    dim or dead."},
    {15, C, "2.  Loose or corroded"},
    {16, C, "    battery cables."},

    { 7, R, "1C. Hybrid, electric, or"},
    { 8, R, "    battery in the trunk"},
    { 9, R, "    or under a seat: use"},
    {10, R, "    the jump posts and"},
    {11, R, "    steps in the manual;"},
    {12, R, "    some must never be"},
    {13, R, "    jumped. Never touch"},
    {14, R, "    orange cables."},
    {15, R, "1.  Goggles on. Negative"},
    {16, R, "    (-) off first;"},
    {17, R, "    clean, tighten; (-)"},
    {18, R, "    on last."},
});

// Trouble 1 ends with causes 3 and 4. Trouble 2 starts on row 14 beside its cause 1. Its cause 2,
// a weak battery, sends the reader back to the jump-start steps of trouble 1.
constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "1.  Engine will not"},
    { 8, T, "    crank, or only"},
    { 9, T, "    clicks."},
    {10, T, "      (continued)"},
    {14, T, "2.  Engine cranks but"},
    {15, T, "    will not start."},

    { 7, C, "3.  Not in Park or"},
    { 8, C, "    Neutral, or clutch"},
    { 9, C, "    not pressed."},
    {11, C, "4.  Starter or its relay"},
    {12, C, "    failed."},
    {14, C, "1.  Out of fuel."},
    {16, C, "2.  Cranks slowly: weak"},
    {17, C, "    battery."},
    {19, C, "3.  Security light"},
    {20, C, "    flashing: key not"},
    {21, C, "    recognized."},

    { 7, R, "1.  Shift to P or N;"},
    { 8, R, "    press the clutch"},
    { 9, R, "    fully."},
    {11, R, "1.  Have it tested by a"},
    {12, R, "    mechanic."},
    {14, R, "1.  Check the gauge; add"},
    {15, R, "    fuel."},
    {16, R, "1.  Jump-start or charge"},
    {17, R, "    the battery."},
    {19, R, "1.  Try the spare key;"},
    {20, R, "    see the owner's"},
    {21, R, "    manual."},
});

// Trouble 2 ends with cause 4. Trouble 3 starts on row 12, and its single cause needs remedy steps
// 1, 1A and 1B, which run down to row 21 and fill the page.
constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "2.  Engine cranks but"},
    { 8, T, "    will not start."},
    { 9, T, "      (continued)"},
    {12, T, "3.  Engine overheating:"},
    {13, T, "    gauge high or steam."},

    { 7, C, "4.  Fuel or ignition"},
    { 8, C, "    fault."},
    {12, C, "1.  Low coolant, a leak,"},
    {13, C, "    a failed fan, belt or"},
    {14, C, "    thermostat."},

    { 7, R, "1.  Crank no more than"},
    { 8, R, "    15 seconds at a"},
    { 9, R, "    time; call for"},
    {10, R, "    service."},
    {12, R, "1.  Pull over safely."},
    {13, R, "    A/C off, heater and"},
    {14, R, "    fan on full. Still"},
    {15, R, "    hot: engine off."},
    {16, R, "1A. Steam: keep the hood"},
    {17, R, "    shut. NEVER open a"},
    {18, R, "    hot radiator or"},
    {19, R, "    coolant-tank cap."},
    {20, R, "1B. Cold: top up at the"},
    {21, R, "    tank; have it seen."},
});

// Trouble 4's one cause has a remedy, steps 1 to 1C, that fills rows 7 to 21. The caution below
// the heading takes rows 12 to 15 of the trouble column.
constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "4.  Flat tire."},
    {12, T, "CAUTION: No safe spot"},
    {13, T, "off a busy road: stay"},
    {14, T, "belted in, hazards on,"},
    {15, T, "and call for help."},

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

// Cause 1 is repeated so that steps 1D and 1E sit beside it, on rows 7 to 16. Cause 2 then starts
// on row 18.
constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "4.  Flat tire."},
    { 8, T, "      (continued)"},

    { 7, C, "1.  Puncture, or a"},
    { 8, C, "    leaking valve or rim."},
    {18, C, "2.  No spare, only a"},
    {19, C, "    sealant kit."},

    { 7, R, "1D. Snug the nuts; lower"},
    { 8, R, "    the car; tighten"},
    { 9, R, "    them crisscross;"},
    {10, R, "    soon torque them to"},
    {11, R, "    the manual's figure;"},
    {12, R, "    recheck at 100 mi"},
    {13, R, "    (160 km)."},
    {14, R, "1E. A small spare: about"},
    {15, R, "    50 mph (80 km/h) at"},
    {16, R, "    most; fix the tire."},
    {18, R, "1.  Use it as its label"},
    {19, R, "    says; no good for a"},
    {20, R, "    sidewall cut: call"},
    {21, R, "    for help."},
});

// Trouble 5 fits on one page: four causes, each with a single remedy step, the last ending on row
// 20.
constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "5.  Brakes squeal, grind"},
    { 8, T, "    or pull to one side."},

    { 7, C, "1.  Squeal: the pads'"},
    { 8, C, "    wear indicators."},
    {10, C, "2.  Grinding: pads worn"},
    {11, C, "    to metal."},
    {14, C, "3.  Pull: uneven tire"},
    {15, C, "    pressure, or a"},
    {16, C, "    sticking brake."},
    {19, C, "4.  Pedal soft or low;"},
    {20, C, "    brake warning light."},

    { 7, R, "1.  Have the pads"},
    { 8, R, "    replaced soon."},
    {10, R, "1.  Stop driving; have"},
    {11, R, "    it towed and"},
    {12, R, "    repaired."},
    {14, R, "1.  Set the pressures;"},
    {15, R, "    have the brakes"},
    {16, R, "    inspected."},
    {19, R, "1.  Do not drive: have"},
    {20, R, "    the car towed."},
});

// A hybrid whose READY light is on starts its engine, and the belt with it, by itself.
constexpr auto kPage8 = std::to_array<CellLine>({
    { 7, T, "6.  Squealing belt."},
    {14, T, "7.  A lamp is out."},

    { 7, C, "1.  Belt worn, glazed or"},
    { 8, C, "    loose, or a weak"},
    { 9, C, "    tensioner."},
    {11, C, "2.  Fluid on the belt."},
    {14, C, "1.  Burned-out bulb."},
    {18, C, "2.  LED or HID lamp"},
    {19, C, "    failed."},

    { 7, R, "1.  Car OFF, READY light"},
    { 8, R, "    out, fob away. When"},
    { 9, R, "    cool, inspect; have"},
    {10, R, "    it replaced."},
    {11, R, "1.  Have the leak found"},
    {12, R, "    and fixed."},
    {14, R, "1.  Lamp off and cool;"},
    {15, R, "    fit the bulb type in"},
    {16, R, "    the manual."},
    {18, R, "1.  A shop's job: LED"},
    {19, R, "    lamps are sealed;"},
    {20, R, "    HID lamps carry high"},
    {21, R, "    voltage."},
});

// Cause 3's remedy points to trouble 8, which starts lower on this same page, on row 13. Trouble
// 8's remedy runs through steps 1 and 1A to row 19.
constexpr auto kPage9 = std::to_array<CellLine>({
    { 7, T, "7.  A lamp is out."},
    { 8, T, "      (continued)"},
    {13, T, "8.  A blown fuse."},

    { 7, C, "3.  Several out: blown"},
    { 8, C, "    fuse."},
    {10, C, "4.  Corroded socket or"},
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

// Cause 4's remedy points back to trouble 3, the overheating steps on page 4, rather than
// repeating them. Cause 1's four-row remedy pushes cause 2 down to row 12.
constexpr auto kPage10 = std::to_array<CellLine>({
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

// Trouble 9 continues with causes 5 and 6. Cause 5's remedy, steps 1 and 1A, fills rows 7 to 14,
// so cause 6 starts on row 16.
constexpr auto kPage11 = std::to_array<CellLine>({
    { 7, T, "9.  A warning light comes"},
    { 8, T, "    on."},
    { 9, T, "      (continued)"},

    { 7, C, "5.  Battery light."},
    {16, C, "6.  Airbag (SRS) light."},

    { 7, R, "1.  Charging fault: turn"},
    { 8, R, "    off extras; drive to"},
    { 9, R, "    a mechanic."},
    {10, R, "1A. Temperature climbing"},
    {11, R, "    too: a broken belt"},
    {12, R, "    may have stopped the"},
    {13, R, "    water pump. Stop;"},
    {14, R, "    engine off."},
    {16, R, "1.  Get it checked soon:"},
    {17, R, "    the airbags may not"},
    {18, R, "    work. Never probe"},
    {19, R, "    the yellow plugs"},
    {20, R, "    under seats or dash."},
});

// Trouble 9 ends with cause 7, and trouble 10 starts on row 14 with causes 1 and 2. Rows 19 to 21
// stay empty.
constexpr auto kPage12 = std::to_array<CellLine>({
    { 7, T, "9.  A warning light comes"},
    { 8, T, "    on."},
    { 9, T, "      (continued)"},
    {14, T, "10. A/C blows warm."},

    { 7, C, "7.  Tire-pressure (TPMS)"},
    { 8, C, "    light."},
    {14, C, "1.  Refrigerant low: a"},
    {15, C, "    leak."},
    {17, C, "2.  Cabin filter clogged"},
    {18, C, "    (weak air flow)."},

    { 7, R, "1.  Steady: check all"},
    { 8, R, "    four tires cold; set"},
    { 9, R, "    them to the placard."},
    {10, R, "1A. Flashes, then stays"},
    {11, R, "    on: a system fault;"},
    {12, R, "    have it checked."},
    {14, R, "1.  A certified shop's"},
    {15, R, "    job. Newer gas is"},
    {16, R, "    mildly flammable."},
    {17, R, "1.  Replace it as the"},
    {18, R, "    manual says."},
});

// A car fire grows within minutes; opening the hood feeds it air. Everyone gets well clear of the
// car and of the traffic before the call.
constexpr auto kPage13 = std::to_array<CellLine>({
    { 7, T, "11. Smoke, flames or a"},
    { 8, T, "    burning smell."},

    { 7, C, "1.  A fire starting, or"},
    { 8, C, "    oil or coolant on the"},
    { 9, C, "    hot engine, or wiring"},
    {10, C, "    or brakes overheated."},

    { 7, R, "1.  Signal, pull over at"},
    { 8, R, "    once; engine OFF."},
    { 9, R, "2.  Everyone out; go"},
    {10, R, "    about 100 ft (30 m)"},
    {11, R, "    away, clear of the"},
    {12, R, "    traffic. Leave all"},
    {13, R, "    belongings."},
    {14, R, "3.  NEVER open the hood:"},
    {15, R, "    air feeds the fire."},
    {16, R, "4.  Call 911."},
    {17, R, "5.  A smell, no smoke:"},
    {18, R, "    do not drive on;"},
    {19, R, "    have it towed to a"},
    {20, R, "    mechanic."},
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
    {.cells = kPage11},
    {.cells = kPage12},
    {.cells = kPage13},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 3,  2, kWarning, "NEVER GO UNDER A CAR HELD ONLY BY A"},
    { 3,  3, kWarning, "JACK. NEVER OPEN A HOT RADIATOR OR"},
    { 3,  4, kWarning, "COOLANT-TANK CAP. GOGGLES AT THE"},
    { 3,  5, kWarning, "BATTERY. HYBRID OR ELECTRIC CAR:"},
    { 3,  6, kWarning, "NEVER TOUCH ITS ORANGE CABLES. STOP"},
    { 3,  7, kWarning, "WELL OFF THE ROAD, HAZARDS ON. WHEN"},
    { 3,  8, kWarning, "IN DOUBT, CALL A MECHANIC OR A TOW."},
    { 8, 10, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 12, kMenu,    "(L) REPEAT AUTOMOBILE REPAIR"},
    { 8, 14, kMenu,    "(V) VIEW ENGINE AND TIRE"},
    { 8, 16, kMenu,    "(J) JUMP-START CABLE ORDER"},
    { 8, 18, kMenu,    "(Q) QUIT PROGRAM"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'L', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, kEngine)},
    {'J', Screen::picture(kSection, kJumpStart)},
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
// Built at compile time from kAutomobileLinks, not from kAutomobileChain alone. The steps
// therefore include the jump-start picture at index 2 that the J letter targets.
constexpr auto kPictures = chain_steps(kPictureRows, kAutomobileLinks);
// The build stops if pictures_are_staged rejects these steps, including the added jump-start link.
static_assert(pictures_are_staged(kPictures));
// Pins V's target, index kEngine, to engine.pic.
static_assert(step_shows(kPictures, kEngine, "engine.pic"));
// If kJumpStart or the order of kAutomobileLinks changes so that index 2 names another file,
// compilation fails instead of J opening a different picture.
static_assert(step_shows(kPictures, kJumpStart, "jumpstrt.pic"));

}  // namespace

// Built like the appliance section: constinit, a title at column 26, row 3, and thirteen pages
// whose rows run from 7 to 21. The end menu has seven warning lines on rows 2 to 8 and five
// letters on rows 10 to 18, with J added for the jump-start picture.
constinit const GuideSection kAutomobileRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, kTitle, "    AUTOMOBILE REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

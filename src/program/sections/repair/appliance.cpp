// Troubleshooting household appliances: eleven table pages, the end menu and the refrigerator,
// dryer, washer and dishwasher pictures.
#include <array>

#include "program/sections/picture_chain.h"
#include "program/sections/repair/repair.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

namespace {

using namespace repair;

constexpr SectionId kSection = SectionId::ApplianceRepair;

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
    { 7, T, "1.  Refrigerator does not"},
    { 8, T, "    cool."},
    {12, T, "CAUTION: Unplug it or"},
    {13, T, "switch off its breaker"},
    {14, T, "before every repair."},

    { 7, C, "1.  No power, or the"},
    { 8, C, "    control turned to"},
    { 9, C, "    OFF."},
    {11, C, "2.  Dusty condenser"},
    {12, C, "    coils."},
    {14, C, "3.  Condenser or freezer"},
    {15, C, "    fan stopped."},
    {19, C, "4.  Door left ajar or a"},
    {20, C, "    gasket that leaks."},

    { 7, R, "1.  Check the plug, the"},
    { 8, R, "    breaker and the"},
    { 9, R, "    control setting."},
    {11, R, "1.  Unplug it; vacuum"},
    {12, R, "    the coils clean."},
    {14, R, "1.  Listen for both"},
    {15, R, "    fans; a dead fan"},
    {16, R, "    needs a service"},
    {17, R, "    technician."},
    {19, R, "1.  Dollar-bill test;"},
    {20, R, "    adjust the door or"},
    {21, R, "    replace the gasket."},
});

constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "1.  Refrigerator does not"},
    { 8, T, "    cool."},
    { 9, T, "      (continued)"},
    {11, T, "2.  Water on the floor or"},
    {12, T, "    frost building up."},

    { 7, C, "5.  Defrost or sealed"},
    { 8, C, "    system fault."},
    {11, C, "1.  Defrost drain"},
    {12, C, "    clogged: ice under"},
    {13, C, "    the freezer floor."},
    {17, C, "2.  Ice-maker line or"},
    {18, C, "    valve leaking."},

    { 7, R, "1.  Call an appliance"},
    { 8, R, "    service technician."},
    {11, R, "1.  Unplug it. Flush the"},
    {12, R, "    drain with hot (not"},
    {13, R, "    boiling) water and"},
    {14, R, "    baking soda from a"},
    {15, R, "    baster."},
    {17, R, "1.  Shut its water"},
    {18, R, "    valve; tighten or"},
    {19, R, "    replace the line."},
});

constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Water on the floor or"},
    { 8, T, "    frost building up."},
    { 9, T, "      (continued)"},
    {18, T, "3.  Washer will not drain"},
    {19, T, "    or will not spin."},

    { 7, C, "3.  Drain pan cracked or"},
    { 8, C, "    out of place."},
    {10, C, "4.  Door ajar or gasket"},
    {11, C, "    leaking warm air in."},
    {14, C, "5.  Frost-free model"},
    {15, C, "    frosting: defrost"},
    {16, C, "    part failed."},
    {18, C, "1.  Lid or door switch"},
    {19, C, "    not made."},

    { 7, R, "1.  Unplug it; reseat or"},
    { 8, R, "    replace the pan."},
    {10, R, "1.  Check the gasket;"},
    {11, R, "    keep the door shut;"},
    {12, R, "    defrost if needed."},
    {14, R, "1.  Call an appliance"},
    {15, R, "    service technician."},
    {18, R, "1.  Close the lid or"},
    {19, R, "    door firmly. Switch"},
    {20, R, "    broken: call for"},
    {21, R, "    service."},
});

constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "3.  Washer will not drain"},
    { 8, T, "    or will not spin."},
    { 9, T, "      (continued)"},
    {18, T, "4.  Washer leaks or walks"},
    {19, T, "    across the floor."},

    { 7, C, "2.  Drain hose kinked or"},
    { 8, C, "    clogged."},
    {11, C, "3.  Pump filter clogged"},
    {12, C, "    (front loaders)."},
    {15, C, "4.  Drain pump failed."},
    {18, C, "1.  Fill hose loose or"},
    {19, C, "    worn."},

    { 7, R, "1.  Unplug it;"},
    { 8, R, "    straighten or clear"},
    { 9, R, "    the hose."},
    {11, R, "1.  Unplug it; drain the"},
    {12, R, "    water into a pan;"},
    {13, R, "    clean the filter."},
    {15, R, "1.  Call an appliance"},
    {16, R, "    service technician."},
    {18, R, "1.  Unplug it and shut"},
    {19, R, "    both valves; tighten"},
    {20, R, "    or replace the hose."},
});

constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "4.  Washer leaks or walks"},
    { 8, T, "    across the floor."},
    { 9, T, "      (continued)"},
    {17, T, "5.  Dryer will not start"},
    {18, T, "    or will not heat."},

    { 7, C, "2.  Drain hose slipped"},
    { 8, C, "    out of the standpipe."},
    {10, C, "3.  Door seal worn (front"},
    {11, C, "    loaders)."},
    {13, C, "4.  Not level, or the"},
    {14, C, "    load is off balance."},
    {17, C, "1.  Door not shut, or a"},
    {18, C, "    tripped breaker."},

    { 7, R, "1.  Hook it back in and"},
    { 8, R, "    strap it in place."},
    {10, R, "1.  Have the seal"},
    {11, R, "    replaced."},
    {13, R, "1.  Level the feet, lock"},
    {14, R, "    their nuts; spread"},
    {15, R, "    the load evenly."},
    {17, R, "1.  Shut the door. Reset"},
    {18, R, "    the breaker once;"},
    {19, R, "    trips again: call"},
    {20, R, "    for service."},
});

constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "5.  Dryer will not start"},
    { 8, T, "    or will not heat."},
    { 9, T, "      (continued)"},

    { 7, C, "2.  Clogged vent: the"},
    { 8, C, "    heat blew the thermal"},
    { 9, C, "    fuse."},
    {12, C, "3.  Electric: heating"},
    {13, C, "    element burned out."},
    {15, C, "4.  Gas: igniter or gas"},
    {16, C, "    valve fault."},

    { 7, R, "1.  Unplug it. Clean the"},
    { 8, R, "    vent FIRST, then"},
    { 9, R, "    have the fuse"},
    {10, R, "    replaced."},
    {12, R, "1.  Unplug it; have the"},
    {13, R, "    element replaced."},
    {15, R, "1.  Call a gas appliance"},
    {16, R, "    technician. Gas"},
    {17, R, "    smell: leave, call"},
    {18, R, "    from outside."},
});

constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "6.  Dishwasher will not"},
    { 8, T, "    drain, or dishes come"},
    { 9, T, "    out dirty."},

    { 7, C, "1.  Filter clogged."},
    {10, C, "2.  New disposer: its"},
    {11, C, "    knockout plug left"},
    {12, C, "    in."},
    {14, C, "3.  Drain hose kinked or"},
    {15, C, "    clogged."},
    {17, C, "4.  Spray-arm holes"},
    {18, C, "    blocked."},
    {20, C, "5.  Water not hot enough."},

    { 7, R, "1.  Breaker off; clean"},
    { 8, R, "    the filter."},
    {10, R, "1.  Breakers off; knock"},
    {11, R, "    out the inlet plug;"},
    {12, R, "    lift it out with"},
    {13, R, "    tongs, never a hand."},
    {14, R, "1.  Breaker off; clear"},
    {15, R, "    it; loop it up high."},
    {17, R, "1.  Clear the holes."},
    {20, R, "1.  Run the sink hot"},
    {21, R, "    before starting."},
});

constexpr auto kPage8 = std::to_array<CellLine>({
    { 7, T, "7.  Disposer hums or will"},
    { 8, T, "    not run."},

    { 7, C, "1.  Jammed: it hums but"},
    { 8, C, "    does not turn."},
    {18, C, "2.  Motor overload"},
    {19, C, "    tripped."},

    { 7, R, "1.  Switch off and"},
    { 8, R, "    unplug it or turn"},
    { 9, R, "    off its breaker."},
    {10, R, "    Turn the hex socket"},
    {11, R, "    under it with the"},
    {12, R, "    disposer wrench"},
    {13, R, "    until free."},
    {14, R, "1A. Lift out the object"},
    {15, R, "    with tongs, never"},
    {16, R, "    your hand."},
    {18, R, "1.  Let it cool 10"},
    {19, R, "    minutes; press the"},
    {20, R, "    red reset button on"},
    {21, R, "    the bottom."},
});

constexpr auto kPage9 = std::to_array<CellLine>({
    { 7, T, "7.  Disposer hums or will"},
    { 8, T, "    not run."},
    { 9, T, "      (continued)"},
    {11, T, "8.  Range or oven will"},
    {12, T, "    not heat, or you"},
    {13, T, "    smell gas."},

    { 7, C, "3.  No power: breaker off"},
    { 8, C, "    or wall switch"},
    { 9, C, "    failed."},
    {11, C, "1.  Smell of gas."},
    {17, C, "2.  Electric: coil"},
    {18, C, "    element loose or"},
    {19, C, "    burned out."},

    { 7, R, "1.  Reset the breaker"},
    { 8, R, "    once; still dead:"},
    { 9, R, "    call an electrician."},
    {11, R, "1.  LEAVE NOW. No"},
    {12, R, "    switches, phones or"},
    {13, R, "    flames. Call 911 and"},
    {14, R, "    the gas company from"},
    {15, R, "    outside."},
    {17, R, "1.  Breaker off, coil"},
    {18, R, "    cold; reseat or"},
    {19, R, "    replace the coil."},
});

constexpr auto kPage10 = std::to_array<CellLine>({
    { 7, T, "8.  Range or oven will"},
    { 8, T, "    not heat, or you"},
    { 9, T, "    smell gas."},
    {10, T, "      (continued)"},
    {15, T, "9.  Microwave oven"},
    {16, T, "    sparks, stops or does"},
    {17, T, "    not heat."},

    { 7, C, "3.  Electric: oven"},
    { 8, C, "    element burned out."},
    {11, C, "4.  Gas oven: igniter too"},
    {12, C, "    weak to open the gas"},
    {13, C, "    valve."},
    {15, C, "1.  Metal inside, or food"},
    {16, C, "    spatter arcing."},
    {18, C, "2.  Door bent, or will"},
    {19, C, "    not shut or latch."},

    { 7, R, "1.  Breaker off; replace"},
    { 8, R, "    it, or call for"},
    { 9, R, "    service."},
    {11, R, "1.  Call a gas appliance"},
    {12, R, "    technician."},
    {15, R, "1.  Take out all metal;"},
    {16, R, "    clean the inside."},
    {18, R, "1.  Stop using it at"},
    {19, R, "    once."},
});

constexpr auto kPage11 = std::to_array<CellLine>({
    { 7, T, "9.  Microwave oven"},
    { 8, T, "    sparks, stops or does"},
    { 9, T, "    not heat."},
    {10, T, "      (continued)"},

    { 7, C, "3.  Any part inside"},
    { 8, C, "    failed."},

    { 7, R, "1.  NEVER open the case:"},
    { 8, R, "    its capacitor holds"},
    { 9, R, "    a lethal charge even"},
    {10, R, "    unplugged. Qualified"},
    {11, R, "    service only."},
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
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 3,  2, kWarning, "UNPLUG AN APPLIANCE OR SWITCH OFF"},
    { 3,  3, kWarning, "ITS BREAKER BEFORE EVERY REPAIR."},
    { 3,  4, kWarning, "IF YOU SMELL GAS, LEAVE AT ONCE AND"},
    { 3,  5, kWarning, "CALL THE GAS COMPANY FROM OUTSIDE."},
    { 3,  6, kWarning, "NEVER OPEN A MICROWAVE OVEN. WHEN IN"},
    { 3,  7, kWarning, "DOUBT, CALL A SERVICE TECHNICIAN."},
    { 8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 11, kMenu,    "(J) REPEAT APPLIANCE REPAIR"},
    { 8, 13, kMenu,    "(V) VIEW APPLIANCE PICTURES"},
    { 8, 15, kMenu,    "(Q) QUIT PROGRAM"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'J', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, 0)},
    {'Q', Screen::hand_back(kQuitLetter)},
});
// clang-format on

// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows = chain_rows(kSection, "(J) APPLIANCE REPAIR MENU", kApplianceChain);
constexpr auto kPictures = chain_steps(kPictureRows, kApplianceChain);

}  // namespace

constinit const GuideSection kApplianceRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, kTitle, "    APPLIANCE REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

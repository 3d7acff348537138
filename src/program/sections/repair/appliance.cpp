// Troubleshooting household appliances: its table pages, the end menu and the refrigerator,
// dryer, washer and dishwasher pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/picture_chain.h"
#include "program/sections/repair/repair.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace repair;

// Ties the menu's J and V targets and the picture rows to this section. J reopens index 0 of
// kPages, which is kPage1, and V opens picture kFridge of this section, not of another one.
constexpr SectionId kSection = SectionId::ApplianceRepair;

// The chain's first picture, checked against its file below the steps.
constexpr std::uint8_t kFridge = 0;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
// Each page lists its trouble lines, then its cause lines, then its remedy lines, each group in
// row order. A cause's first line shares its row with the first line of its remedy, so on page 1
// cause 2 and its remedy both start on row 11.
constexpr Cell C = Cell::Cause;
// A trouble's causes count up from 1 and carry on across pages, as with causes 5 and 6 of trouble
// 3 on page 5. A remedy usually opens with 1., and its later steps follow as 1A or 1B. A new cause
// never starts before the previous remedy has ended, which leaves blank rows in the cause column.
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

// Water on the floor that reaches a plug or an outlet can be live, whatever let it out: the
// caution stands in the trouble column, over every cause, on each page of a wet-floor trouble.
constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "1.  Refrigerator does not"},
    { 8, T, "    cool."},
    { 9, T, "      (continued)"},
    {11, T, "2.  Water on the floor or"},
    {12, T, "    frost building up."},
    {15, T, "CAUTION: Water at a plug"},
    {16, T, "or outlet: stay out of"},
    {17, T, "it and call an"},
    {18, T, "electrician."},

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

// Trouble 2 runs on from page 2, so its heading returns with (continued) on row 9 and the
// wet-floor caution comes back on rows 11 to 14. Cause 4's remedy runs from row 10 through its 1A
// step to row 18. Cause 5 therefore waits until row 19, and rows 12 to 18 of the cause column stay
// blank.
constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Water on the floor or"},
    { 8, T, "    frost building up."},
    { 9, T, "      (continued)"},
    {11, T, "CAUTION: Water at a plug"},
    {12, T, "or outlet: stay out of"},
    {13, T, "it and call an"},
    {14, T, "electrician."},

    { 7, C, "3.  Drain pan cracked or"},
    { 8, C, "    out of place."},
    {10, C, "4.  Door ajar or gasket"},
    {11, C, "    leaking warm air in."},
    {19, C, "5.  Frost-free model"},
    {20, C, "    frosting: defrost"},
    {21, C, "    part failed."},

    { 7, R, "1.  Unplug it; reseat or"},
    { 8, R, "    replace the pan."},
    {10, R, "1.  Check the gasket;"},
    {11, R, "    keep the door shut."},
    {12, R, "1A. Thick frost: unplug"},
    {13, R, "    it, empty it, prop"},
    {14, R, "    the door open, lay"},
    {15, R, "    towels. NEVER chip"},
    {16, R, "    ice with a tool: a"},
    {17, R, "    pierced tube may"},
    {18, R, "    leak flammable gas."},
    {19, R, "1.  Call an appliance"},
    {20, R, "    service technician."},
});

// Trouble 3 starts here with causes 1 to 4 and no caution rows, so the trouble column is empty
// below row 8. Its causes 5 and 6 follow on page 5.
constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "3.  Washer will not drain"},
    { 8, T, "    or will not spin."},

    { 7, C, "1.  Load off balance, or"},
    { 8, C, "    one small item alone."},
    {11, C, "2.  Too many suds: too"},
    {12, C, "    much soap, or not HE"},
    {13, C, "    soap (front loaders)."},
    {16, C, "3.  Lid or door switch"},
    {17, C, "    not made."},
    {19, C, "4.  Drain hose kinked or"},
    {20, C, "    clogged."},

    { 7, R, "1.  Spread the load"},
    { 8, R, "    evenly, or add a few"},
    { 9, R, "    towels; spin again."},
    {11, R, "1.  Run a rinse with no"},
    {12, R, "    soap; use less HE"},
    {13, R, "    detergent."},
    {16, R, "1.  Close the lid or"},
    {17, R, "    door firmly; broken:"},
    {18, R, "    call for service."},
    {19, R, "1.  Unplug it;"},
    {20, R, "    straighten or clear"},
    {21, R, "    the hose."},
});

// Two troubles share this page. Trouble 3 ends with causes 5 and 6 in rows 7 to 13. Trouble 4, a
// wet-floor trouble, begins on row 14 beside its own cause 1, so its caution sits below it on rows
// 17 to 20. Cause 6's remedy takes one line, on row 13, which lets trouble 4 start on the very
// next row.
constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "3.  Washer will not drain"},
    { 8, T, "    or will not spin."},
    { 9, T, "      (continued)"},
    {14, T, "4.  Washer leaks or walks"},
    {15, T, "    across the floor."},
    {17, T, "CAUTION: Water at a plug"},
    {18, T, "or outlet: stay out of"},
    {19, T, "it and call an"},
    {20, T, "electrician."},

    { 7, C, "5.  Pump filter clogged"},
    { 8, C, "    (front loaders)."},
    {13, C, "6.  Drain pump failed."},
    {14, C, "1.  New washer: shipping"},
    {15, C, "    bolts left in its"},
    {16, C, "    back."},
    {18, C, "2.  Fill hose loose or"},
    {19, C, "    worn."},

    { 7, R, "1.  Unplug it; let it"},
    { 8, R, "    cool. Up to 10 gal"},
    { 9, R, "    (40 L): towels and a"},
    {10, R, "    pan; drain the tube"},
    {11, R, "    a bit at a time;"},
    {12, R, "    clean the filter."},
    {13, R, "1.  Call for service."},
    {14, R, "1.  Take them out as the"},
    {15, R, "    manual shows; keep"},
    {16, R, "    them for a move."},
    {18, R, "1.  Unplug it and shut"},
    {19, R, "    both valves; tighten"},
    {20, R, "    or replace the hose."},
});

// Trouble 4 continues with causes 3 to 5 and repeats the caution on rows 11 to 14. Trouble 5
// begins on row 17 with its causes 1 and 2. Cause 2's remedy only reaches the hose step on row 21,
// so page 7 repeats cause 2 and carries on with step 1A.
constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "4.  Washer leaks or walks"},
    { 8, T, "    across the floor."},
    { 9, T, "      (continued)"},
    {11, T, "CAUTION: Water at a plug"},
    {12, T, "or outlet: stay out of"},
    {13, T, "it and call an"},
    {14, T, "electrician."},
    {17, T, "5.  Washer will not fill,"},
    {18, T, "    or fills slowly."},

    { 7, C, "3.  Drain hose slipped"},
    { 8, C, "    out of the standpipe."},
    {10, C, "4.  Door seal worn (front"},
    {11, C, "    loaders)."},
    {13, C, "5.  Not level, or the"},
    {14, C, "    load is off balance."},
    {17, C, "1.  Water valves shut."},
    {19, C, "2.  Inlet screens clogged"},
    {20, C, "    with grit."},

    { 7, R, "1.  Hook it back in and"},
    { 8, R, "    strap it in place."},
    {10, R, "1.  Have the seal"},
    {11, R, "    replaced."},
    {13, R, "1.  Level the feet, lock"},
    {14, R, "    their nuts; spread"},
    {15, R, "    the load evenly."},
    {17, R, "1.  Open both valves"},
    {18, R, "    fully."},
    {19, R, "1.  Unplug it, shut the"},
    {20, R, "    valves, unscrew the"},
    {21, R, "    hoses at the washer."},
});

// Trouble 5 ends here and trouble 6 starts on row 15. Cause 2 is shown again on rows 7 and 8
// because its remedy continues as 1A from page 6. Cause 4's remedy ends on row 14, one row above
// trouble 6's heading.
constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "5.  Washer will not fill,"},
    { 8, T, "    or fills slowly."},
    { 9, T, "      (continued)"},
    {15, T, "6.  Dishwasher, disposer"},
    {16, T, "    or washer is dead."},

    { 7, C, "2.  Inlet screens clogged"},
    { 8, C, "    with grit."},
    {11, C, "3.  Fill hose kinked."},
    {13, C, "4.  Inlet valve failed."},
    {15, C, "1.  A GFCI receptacle"},
    {16, C, "    tripped (kitchen,"},
    {17, C, "    laundry, garage or"},
    {18, C, "    bathroom)."},
    {20, C, "2.  Its breaker is off."},

    { 7, R, "1A. Pick the grit out of"},
    { 8, R, "    the screens with"},
    { 9, R, "    pliers; refit, open"},
    {10, R, "    the valves, check."},
    {11, R, "1.  Straighten it."},
    {13, R, "1.  Call an appliance"},
    {14, R, "    service technician."},
    {15, R, "1.  Find the GFCI; press"},
    {16, R, "    RESET once. If it"},
    {17, R, "    will not hold: call"},
    {18, R, "    an electrician."},
    {20, R, "1.  Reset it once; off"},
    {21, R, "    again: electrician."},
});

// Trouble 7 starts a fresh page. Cause 3 has remedy steps numbered 1 and 2 here, not 1 and 1A. Its
// step 3 goes on page 9, where cause 3 is repeated on rows 7 to 9 so that the step sits beside it.
constexpr auto kPage8 = std::to_array<CellLine>({
    { 7, T, "7.  Dryer will not start"},
    { 8, T, "    or will not heat."},

    { 7, C, "1.  Door not shut, or a"},
    { 8, C, "    tripped breaker."},
    {11, C, "2.  Electric: runs, no"},
    {12, C, "    heat: one half of its"},
    {13, C, "    double breaker off."},
    {16, C, "3.  Gas: supply valve"},
    {17, C, "    left shut (after a"},
    {18, C, "    move)."},

    { 7, R, "1.  Shut the door. Reset"},
    { 8, R, "    the breaker once;"},
    { 9, R, "    trips again: call"},
    {10, R, "    for service."},
    {11, R, "1.  Switch the double"},
    {12, R, "    breaker fully OFF,"},
    {13, R, "    then ON, once. Off"},
    {14, R, "    again: call for"},
    {15, R, "    service."},
    {16, R, "1.  Smell gas: leave;"},
    {17, R, "    call from outside."},
    {18, R, "2.  Connector off, loose"},
    {19, R, "    or kinked: keep the"},
    {20, R, "    valve shut; call a"},
    {21, R, "    gas fitter."},
});

// Cause 3's remedy step 3 takes rows 7 to 13, so cause 4 starts on row 14. Causes 5 and 6 use two
// rows each and fill the page down to row 21.
constexpr auto kPage9 = std::to_array<CellLine>({
    { 7, T, "7.  Dryer will not start"},
    { 8, T, "    or will not heat."},
    { 9, T, "      (continued)"},

    { 7, C, "3.  Gas: supply valve"},
    { 8, C, "    left shut (after a"},
    { 9, C, "    move)."},
    {14, C, "4.  Clogged vent: the"},
    {15, C, "    heat blew the thermal"},
    {16, C, "    fuse."},
    {18, C, "5.  Electric: heating"},
    {19, C, "    element burned out."},
    {20, C, "6.  Gas: igniter or gas"},
    {21, C, "    valve fault."},

    { 7, R, "3.  Else open the valve:"},
    { 8, R, "    handle along the"},
    { 9, R, "    pipe. Brush soapy"},
    {10, R, "    water on the joints,"},
    {11, R, "    never a flame."},
    {12, R, "    Bubbles: shut it;"},
    {13, R, "    call a gas fitter."},
    {14, R, "1.  Unplug it; clean the"},
    {15, R, "    vent FIRST; have the"},
    {16, R, "    fuse replaced, never"},
    {17, R, "    bypassed."},
    {18, R, "1.  Unplug it; have the"},
    {19, R, "    element replaced."},
    {20, R, "1.  Call a gas appliance"},
    {21, R, "    technician."},
});

// Trouble 8's heading takes three rows, 7 to 9. Its repeat on page 11 therefore pushes (continued)
// down to row 10.
constexpr auto kPage10 = std::to_array<CellLine>({
    { 7, T, "8.  Dishwasher will not"},
    { 8, T, "    drain, or dishes come"},
    { 9, T, "    out dirty."},

    { 7, C, "1.  Air gap on the sink"},
    { 8, C, "    clogged, or the"},
    { 9, C, "    disposer full."},
    {12, C, "2.  Filter clogged."},
    {14, C, "3.  New disposer: its"},
    {15, C, "    knockout plug left"},
    {16, C, "    in."},
    {19, C, "4.  Drain hose kinked or"},
    {20, C, "    clogged."},

    { 7, R, "1.  Run the disposer"},
    { 8, R, "    with cold water;"},
    { 9, R, "    pull off the air-gap"},
    {10, R, "    cap and clear it."},
    {12, R, "1.  Breaker off; clean"},
    {13, R, "    the filter."},
    {14, R, "1.  Breakers off; knock"},
    {15, R, "    out the inlet plug;"},
    {16, R, "    lift it out with"},
    {17, R, "    tongs, never a hand."},
    {19, R, "1.  Breaker off; clear"},
    {20, R, "    it; loop it up high."},
});

// Trouble 8 ends with causes 5 and 6, and rows 12 to 21 stay empty. Trouble 9 starts at the top of
// page 12.
constexpr auto kPage11 = std::to_array<CellLine>({
    { 7, T, "8.  Dishwasher will not"},
    { 8, T, "    drain, or dishes come"},
    { 9, T, "    out dirty."},
    {10, T, "      (continued)"},

    { 7, C, "5.  Spray-arm holes"},
    { 8, C, "    blocked."},
    {10, C, "6.  Water not hot enough."},

    { 7, R, "1.  Clear the holes."},
    {10, R, "1.  Run the sink hot"},
    {11, R, "    before starting."},
});

// Cause 1's remedy and its 1A step fill rows 7 to 16, so cause 2 cannot start before row 18. Cause
// 3 of trouble 9 moves on to page 13.
constexpr auto kPage12 = std::to_array<CellLine>({
    { 7, T, "9.  Disposer hums or will"},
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

// Trouble 9 ends with cause 3 in rows 7 to 9. Trouble 10 starts on row 11 beside its cause 1, the
// smell of gas. That cause's remedy is the one page 15 points back to with "see cause 1".
constexpr auto kPage13 = std::to_array<CellLine>({
    { 7, T, "9.  Disposer hums or will"},
    { 8, T, "    not run."},
    { 9, T, "      (continued)"},
    {11, T, "10. Range or oven will"},
    {12, T, "    not heat, or you"},
    {13, T, "    smell gas."},

    { 7, C, "3.  No power: GFCI or"},
    { 8, C, "    breaker off, or wall"},
    { 9, C, "    switch failed."},
    {11, C, "1.  Smell of gas."},
    {17, C, "2.  Electric: coil"},
    {18, C, "    element loose or"},
    {19, C, "    burned out."},

    { 7, R, "1.  Reset it once; still"},
    { 8, R, "    dead: call an"},
    { 9, R, "    electrician."},
    {11, R, "1.  LEAVE NOW. No"},
    {12, R, "    switches, phones or"},
    {13, R, "    flames. Call 911 and"},
    {14, R, "    the gas company from"},
    {15, R, "    outside."},
    {17, R, "1.  Breaker OFF, then"},
    {18, R, "    prove it dead; coil"},
    {19, R, "    cold: reseat or"},
    {20, R, "    replace the coil."},
});

// Trouble 10 continues with causes 3 to 6. Its three-row heading repeats, so (continued) lands on
// row 10. Cause 6's remedy fills the page to row 21, and its 1A step follows on page 15 beside a
// repeat of cause 6.
constexpr auto kPage14 = std::to_array<CellLine>({
    { 7, T, "10. Range or oven will"},
    { 8, T, "    not heat, or you"},
    { 9, T, "    smell gas."},
    {10, T, "      (continued)"},

    { 7, C, "3.  Oven dead but clock"},
    { 8, C, "    lit: control lock or"},
    { 9, C, "    delay start set."},
    {11, C, "4.  Electric: oven"},
    {12, C, "    element burned out."},
    {15, C, "5.  Gas oven: igniter too"},
    {16, C, "    weak to open the gas"},
    {17, C, "    valve."},
    {19, C, "6.  Gas burner clicks but"},
    {20, C, "    will not light."},

    { 7, R, "1.  Cancel delay start;"},
    { 8, R, "    unlock the controls"},
    { 9, R, "    as the manual says."},
    {11, R, "1.  Breaker OFF, then"},
    {12, R, "    prove it dead at the"},
    {13, R, "    element; replace it,"},
    {14, R, "    or call for service."},
    {15, R, "1.  Call a gas appliance"},
    {16, R, "    technician."},
    {19, R, "1.  Knob OFF. Dry the"},
    {20, R, "    burner; seat its cap"},
    {21, R, "    flat; try again."},
});

// Trouble 10 ends with causes 6 and 7. Trouble 11 begins on row 15 with causes 1 and 2, and its
// cause 3 is left for page 16.
constexpr auto kPage15 = std::to_array<CellLine>({
    { 7, T, "10. Range or oven will"},
    { 8, T, "    not heat, or you"},
    { 9, T, "    smell gas."},
    {10, T, "      (continued)"},
    {15, T, "11. Microwave oven"},
    {16, T, "    sparks, stops or does"},
    {17, T, "    not heat."},

    { 7, C, "6.  Gas burner clicks but"},
    { 8, C, "    will not light."},
    {11, C, "7.  Flame yellow or"},
    {12, C, "    lifting, or soot."},
    {15, C, "1.  Metal inside, or food"},
    {16, C, "    spatter arcing."},
    {18, C, "2.  Door bent, or will"},
    {19, C, "    not shut or latch."},

    { 7, R, "1A. Still unlit: knob"},
    { 8, R, "    OFF; call a gas"},
    { 9, R, "    technician. Smell"},
    {10, R, "    gas: see cause 1."},
    {11, R, "1.  Dry, seat the cap."},
    {12, R, "    Still yellow: call a"},
    {13, R, "    gas technician"},
    {14, R, "    (carbon monoxide)."},
    {15, R, "1.  Take out all metal;"},
    {16, R, "    clean the inside."},
    {18, R, "1.  Stop using it at"},
    {19, R, "    once."},
});

// This is the last page, holding only cause 3 of trouble 11 in rows 7 to 11. It is the sixteenth
// entry of kPages, at index 15.
constexpr auto kPage16 = std::to_array<CellLine>({
    { 7, T, "11. Microwave oven"},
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
    {.cells = kPage12},
    {.cells = kPage13},
    {.cells = kPage14},
    {.cells = kPage15},
    {.cells = kPage16},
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
    {'V', Screen::picture(kSection, kFridge)},
    {'Q', Screen::hand_back(kQuitLetter)},
});
// clang-format on

// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows = chain_rows(kSection, "(J) APPLIANCE REPAIR MENU", kApplianceChain);
// Built at compile time from the rows above and kApplianceChain. The checks below therefore run on
// the same steps that kApplianceRepair.pictures holds.
constexpr auto kPictures = chain_steps(kPictureRows, kApplianceChain);
// The build stops if pictures_are_staged rejects the steps. A bad edit to kApplianceChain or
// kPictureRows then shows up as a compile error, not at run time.
static_assert(pictures_are_staged(kPictures));
// Holds the menu's V target to fridge.pic. If the chain is reordered so that index 0 names another
// file, this fails to compile, instead of V quietly opening a different picture.
static_assert(step_shows(kPictures, kFridge, "fridge.pic"));

}  // namespace

// Gathers everything above into the section. Because of constinit, it must be constant-initialized
// and so is ready before any dynamic initialization runs. The title sits at column 26, row 3,
// above table rows that run from 7 to 21 on all sixteen pages. The end menu's warning lines take
// rows 2 to 7, and its four letters R, J, V and Q take rows 9 to 15.
constinit const GuideSection kApplianceRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, kTitle, "    APPLIANCE REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

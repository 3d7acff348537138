// Troubleshooting household plumbing, the companion's first guide: table pages from a dripping
// faucet through the water heater, outdoor faucets, the sump pump, a toilet's base, a well, old
// steel pipes, taking up a toilet, a gas water heater's vent and a house left in winter, the end
// menu, and the faucet, toilet-tank, sink-trap, drain-tool and main shut-off pictures.
#include <array>

#include "program/guide/model.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

constexpr SectionId kSection = SectionId::PlumbingRepair;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
constexpr Cell C = Cell::Cause;
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

constexpr std::uint8_t kWarning = 12;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kFaucet = 0;
constexpr std::uint8_t kWasherless = 1;
constexpr std::uint8_t kSeatTool = 2;
constexpr std::uint8_t kToiletTank = 3;
constexpr std::uint8_t kSinkTrap = 4;
constexpr std::uint8_t kBasinWrench = 5;
constexpr std::uint8_t kPlungers = 6;
constexpr std::uint8_t kSnake = 7;
constexpr std::uint8_t kMainShutOff = 8;

// The guide opens as the main program's guides do, with the step that keeps a repair safe: the
// water is off and the pressure let out before anything is taken apart.
// clang-format off
//                                              row cell  text
constexpr auto kPage1 = std::to_array<CellLine>({
    { 7, T, "1.  Faucet drips from the"},
    { 8, T, "    spout or leaks at"},
    { 9, T, "    the handle."},

    { 7, C, "1.  Two-handle faucet"},
    { 8, C, "    that turns down hard"},
    { 9, C, "    (compression type):"},
    {10, C, "    worn washer."},
    {14, C, "1A. Washers keep failing:"},
    {15, C, "    pitted or worn seat."},
    {18, C, "2.  Leak at the handle:"},
    {19, C, "    worn O-ring or stem"},
    {20, C, "    packing."},

    { 7, R, "CAUTION: Close the shut-"},
    { 8, R, "off valves under the"},
    { 9, R, "sink and open the faucet"},
    {10, R, "before taking it apart."},
    {11, R, "1.  Take out the stem;"},
    {12, R, "    fit a new washer and"},
    {13, R, "    screw of same size."},
    {14, R, "1.  Replace the seat"},
    {15, R, "    with a seat wrench,"},
    {16, R, "    or reface it with a"},
    {17, R, "    seat dresser."},
    {18, R, "1.  Replace the O-ring"},
    {19, R, "    or packing; snug the"},
    {20, R, "    packing nut."},
});

// "CAUTION:" in the warning colour, the rest of its line in the remedy colour.
//                                                  col row colour    text
constexpr auto kPage1Caution = std::to_array<ScreenText>({
    {56,  7, kWarning, "CAUTION:"},
});

constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "1.  Faucet drips from the"},
    { 8, T, "    spout or leaks at"},
    { 9, T, "    the handle."},
    {10, T, "      (continued)"},
    {14, T, "2.  Water under the sink."},

    { 7, C, "3.  Single-handle faucet"},
    { 8, C, "    with a cartridge or"},
    { 9, C, "    ceramic disc: worn"},
    {10, C, "    seals or mineral"},
    {11, C, "    deposits."},
    {12, C, "4.  Ball faucet: worn"},
    {13, C, "    seats and springs."},
    {14, C, "1.  Loose or worn slip"},
    {15, C, "    nut on the tailpiece"},
    {16, C, "    or the trap."},
    {17, C, "2.  Leak at a supply line"},
    {18, C, "    or shut-off valve."},

    { 7, R, "1.  Replace the"},
    { 8, R, "    cartridge with an"},
    { 9, R, "    exact match; bring"},
    {10, R, "    the old one to the"},
    {11, R, "    store."},
    {12, R, "1.  Fit a kit of seats,"},
    {13, R, "    springs and O-rings."},
    {14, R, "1.  Tighten the nut by"},
    {15, R, "    hand, then 1/4 turn;"},
    {16, R, "    renew a worn washer."},
    {17, R, "1.  Second wrench on the"},
    {18, R, "    valve; snug the nut"},
    {19, R, "    1/4 turn."},
    {20, R, "2.  Bulging line: shut"},
    {21, R, "    its valve; replace."},
});

constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "3.  Toilet runs, or"},
    { 8, T, "    refills by itself."},

    { 7, C, "1.  Water leaks past the"},
    { 8, C, "    flapper (worn, warped"},
    { 9, C, "    or chain too tight)."},
    {13, C, "2.  Water level too high:"},
    {14, C, "    it spills into the"},
    {15, C, "    overflow tube."},
    {17, C, "3.  Fill valve worn; it"},
    {18, C, "    does not shut off."},

    { 7, R, "1.  Put food coloring"},
    { 8, R, "    in the tank; do not"},
    { 9, R, "    flush. Color in the"},
    {10, R, "    bowl in 15 minutes:"},
    {11, R, "    clean the seat and"},
    {12, R, "    replace the flapper."},
    {13, R, "1.  Set the float so the"},
    {14, R, "    water stops 1 inch"},
    {15, R, "    (2.5 cm) below the"},
    {16, R, "    top of the tube."},
    {17, R, "1.  Close the supply,"},
    {18, R, "    mark the level, wait"},
    {19, R, "    15 minutes. If it"},
    {20, R, "    holds, replace the"},
    {21, R, "    fill valve."},
});

constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "4.  Weak flush, or the"},
    { 8, T, "    bowl does not empty."},

    { 7, C, "1.  Chain too slack: the"},
    { 8, C, "    flapper shuts early."},
    {10, C, "1A. Chain too tight: the"},
    {11, C, "    flapper leaks."},
    {13, C, "2.  Water level too low."},
    {15, C, "3.  Supply valve partly"},
    {16, C, "    closed."},
    {18, C, "4.  Rim jets blocked by"},
    {19, C, "    mineral deposits."},

    { 7, R, "1.  Hook the chain so it"},
    { 8, R, "    has about 1/2 inch"},
    { 9, R, "    (13 mm) of slack."},
    {10, R, "1.  Lengthen the chain"},
    {11, R, "    to that slack."},
    {13, R, "1.  Raise the float to"},
    {14, R, "    1 in. below the top."},
    {15, R, "1.  Open the valve fully"},
    {16, R, "    (counterclockwise)."},
    {18, R, "1.  Clean the jets under"},
    {19, R, "    the rim with a piece"},
    {20, R, "    of stiff wire."},
});

// A hand snake's bare cable scratches the glaze of a toilet bowl; the closet auger's boot does not.
constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "5.  Toilet clogged or"},
    { 8, T, "    about to overflow."},

    { 7, C, "1.  Blockage in the"},
    { 8, C, "    toilet's own trap."},
    {15, C, "2.  Blockage in the drain"},
    {16, C, "    line: other drains"},
    {17, C, "    back up as well."},

    { 7, R, "1.  Bowl rising: close"},
    { 8, R, "    the valve behind the"},
    { 9, R, "    toilet at once."},
    {10, R, "2.  Use a flange plunger"},
    {11, R, "    with slow, firm"},
    {12, R, "    strokes; next, a"},
    {13, R, "    closet auger. A hand"},
    {14, R, "    snake scars a bowl."},
    {15, R, "1.  Stop using water;"},
    {16, R, "    call a licensed"},
    {17, R, "    plumber or drain"},
    {18, R, "    cleaning service."},
});

constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "6.  Sink or tub drains"},
    { 8, T, "    slowly or not at all."},

    { 7, C, "1.  Hair and soap caught"},
    { 8, C, "    in the stopper."},
    {10, C, "2.  Clog in the trap or"},
    {11, C, "    the drain pipe."},

    { 7, R, "1.  Lift out or unscrew"},
    { 8, R, "    the stopper; clean"},
    { 9, R, "    it and the strainer."},
    {10, R, "1.  Plug the overflow"},
    {11, R, "    and a double sink's"},
    {12, R, "    other drain with wet"},
    {13, R, "    rags. Cup plunger."},
    {14, R, "2.  Bucket under; take"},
    {15, R, "    off the trap at its"},
    {16, R, "    slip nuts; clean it."},
    {17, R, "3.  Snake the trap arm."},
    {18, R, "CAUTION: If a chemical"},
    {19, R, "opener is in the pipe,"},
    {20, R, "do not plunge or snake:"},
    {21, R, "see the next page."},
});

constexpr auto kPage6Caution = std::to_array<ScreenText>({
    {56, 18, kWarning, "CAUTION:"},
});

// Plunging or snaking a drain that holds lye or acid splashes it back; a second cleaner on top
// of the first can give off a toxic gas.
constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "6.  Sink or tub drains"},
    { 8, T, "    slowly or not at all."},
    { 9, T, "      (continued)"},

    { 7, C, "3.  A chemical drain"},
    { 8, C, "    opener is already in"},
    { 9, C, "    the pipe."},
    {15, C, "4.  Several drains back"},
    {16, C, "    up at once: main"},
    {17, C, "    drain clogged."},

    { 7, R, "1.  Do not plunge or"},
    { 8, R, "    snake: it splashes."},
    { 9, R, "2.  Never add another"},
    {10, R, "    cleaner: the mix can"},
    {11, R, "    give off toxic gas."},
    {12, R, "3.  Call a plumber and"},
    {13, R, "    name the product."},
    {14, R, "    Gloves and goggles."},
    {15, R, "1.  Stop running water;"},
    {16, R, "    call a licensed"},
    {17, R, "    plumber or drain"},
    {18, R, "    cleaning service."},
});

constexpr auto kPage8 = std::to_array<CellLine>({
    { 7, T, "7.  Low water pressure"},
    { 8, T, "    at one fixture."},
    {14, T, "8.  Low water pressure"},
    {15, T, "    everywhere."},

    { 7, C, "1.  Aerator or shower"},
    { 8, C, "    head screen clogged."},
    {10, C, "2.  Its shut-off valve"},
    {11, C, "    is partly closed."},
    {14, C, "1.  Main shut-off left"},
    {15, C, "    partly closed."},
    {17, C, "2.  Pressure-reducing"},
    {18, C, "    valve failed or set"},
    {19, C, "    too low."},

    { 7, R, "1.  Unscrew it; rinse"},
    { 8, R, "    the screen; soak off"},
    { 9, R, "    scale in vinegar."},
    {10, R, "1.  Open the valve under"},
    {11, R, "    the fixture fully."},
    {14, R, "1.  Open the main valve"},
    {15, R, "    fully."},
    {17, R, "1.  Have a plumber test"},
    {18, R, "    it: 45 to 60 psi"},
    {19, R, "    (310-414 kPa) is"},
    {20, R, "    normal."},
});

constexpr auto kPage9 = std::to_array<CellLine>({
    { 7, T, "8.  Low water pressure"},
    { 8, T, "    everywhere."},
    { 9, T, "      (continued)"},
    {15, T, "9.  Pipes bang when a tap"},
    {16, T, "    or valve shuts."},

    { 7, C, "3.  A leak in the supply"},
    { 8, C, "    pipes."},
    {12, C, "4.  Trouble in the"},
    {13, C, "    utility's main."},
    {15, C, "1.  Water hammer: water"},
    {16, C, "    stopped short by a"},
    {17, C, "    fast valve (washer,"},
    {18, C, "    dishwasher)."},

    { 7, R, "1.  Turn off every tap;"},
    { 8, R, "    if the meter's dial"},
    { 9, R, "    still moves, call a"},
    {10, R, "    licensed plumber."},
    {12, R, "1.  Ask the neighbors;"},
    {13, R, "    call the utility."},
    {15, R, "1.  Fit water hammer"},
    {16, R, "    arrestors at the"},
    {17, R, "    valves that slam."},
});

constexpr auto kPage10 = std::to_array<CellLine>({
    { 7, T, "9.  Pipes bang when a tap"},
    { 8, T, "    or valve shuts."},
    { 9, T, "      (continued)"},

    { 7, C, "2.  Air chambers filled"},
    { 8, C, "    with water."},
    {12, C, "3.  Pipes loose in their"},
    {13, C, "    hangers."},
    {15, C, "4.  Pressure over 80 psi"},
    {16, C, "    (552 kPa)."},

    { 7, R, "1.  Close the main; open"},
    { 8, R, "    the highest and"},
    { 9, R, "    lowest taps; when"},
    {10, R, "    drained, close them"},
    {11, R, "    and refill."},
    {12, R, "1.  Add hangers or"},
    {13, R, "    cushioned clamps."},
    {15, R, "1.  Have a plumber fit"},
    {16, R, "    or reset a pressure-"},
    {17, R, "    reducing valve."},
});

// Water and electricity: a leak that reaches outlets or the panel is the electric utility's to
// make safe, and an electrician's to check, before anyone goes near it.
constexpr auto kPage11 = std::to_array<CellLine>({
    { 7, T, "10. Pipe or joint leaks."},

    { 7, C, "1.  Pinhole, crack or"},
    { 8, C, "    loose fitting."},

    { 7, R, "1.  FIRST: water near"},
    { 8, R, "    outlets or a panel:"},
    { 9, R, "    stay out; call the"},
    {10, R, "    electric utility. An"},
    {11, R, "    electrician checks"},
    {12, R, "    before it is turned"},
    {13, R, "    back on."},
    {14, R, "2.  Close the main shut-"},
    {15, R, "    off valve; open a"},
    {16, R, "    low tap to drain."},
    {17, R, "3.  A pipe clamp stops a"},
    {18, R, "    pinhole for now; a"},
    {19, R, "    licensed plumber"},
    {20, R, "    makes the repair."},
});

// A flame on a frozen pipe can start a fire in the wall or burst the pipe as steam.
constexpr auto kPage12 = std::to_array<CellLine>({
    { 7, T, "11. No water from a tap"},
    { 8, T, "    in freezing weather:"},
    { 9, T, "    frozen pipe."},

    { 7, C, "1.  Pipe in an outside"},
    { 8, C, "    wall, crawl space or"},
    { 9, C, "    unheated room froze."},
    {16, C, "2.  The pipe has split."},

    { 7, R, "1.  Open the tap. Warm"},
    { 8, R, "    the pipe, working"},
    { 9, R, "    back from the tap:"},
    {10, R, "    hair dryer, heating"},
    {11, R, "    pad or hot towels;"},
    {12, R, "    keep cords dry."},
    {13, R, "2.  NEVER a torch, open"},
    {14, R, "    flame, fuel heater."},
    {15, R, "3.  Insulate it later."},
    {16, R, "1.  Close the main"},
    {17, R, "    shut-off at once;"},
    {18, R, "    call a licensed"},
    {19, R, "    plumber."},
});

constexpr auto kPage12Caution = std::to_array<ScreenText>({
    {60, 13, kWarning, "NEVER"},
});

// A smell of rotten eggs is not the sewer: it may be gas.
constexpr auto kPage13 = std::to_array<CellLine>({
    { 7, T, "12. Sewer odor in the"},
    { 8, T, "    house."},

    { 7, C, "1.  Trap dried out in a"},
    { 8, C, "    drain seldom used"},
    { 9, C, "    (floor drain, spare"},
    {10, C, "    tub or sink)."},
    {12, C, "2.  Toilet loose on the"},
    {13, C, "    floor: worn wax ring."},
    {15, C, "3.  Blocked vent or"},
    {16, C, "    broken drain pipe."},

    { 7, R, "1.  Pour about a gallon"},
    { 8, R, "    (4 liters) of water"},
    { 9, R, "    into the drain."},
    {12, R, "1.  Reset the toilet on"},
    {13, R, "    a new wax ring."},
    {15, R, "1.  Call a licensed"},
    {16, R, "    plumber."},
    {18, R, "CAUTION: A rotten-egg"},
    {19, R, "smell may be gas. Leave"},
    {20, R, "the house; call the gas"},
    {21, R, "company from outside."},
});

constexpr auto kPage13Caution = std::to_array<ScreenText>({
    {56, 18, kWarning, "CAUTION:"},
});

// A gas water heater made since 2003 has a sealed combustion chamber: it is lit by the steps on
// its own label, never by the furnace's procedure. On an electric one the high-limit RESET sits
// on the upper thermostat, behind the upper access panel, a few inches from 240 V terminals.
constexpr auto kPage14 = std::to_array<CellLine>({
    { 7, T, "13. No hot water, or not"},
    { 8, T, "    enough."},

    { 7, C, "1.  Gas water heater:"},
    { 8, C, "    pilot or burner out,"},
    { 9, C, "    or its gas is off."},
    {14, C, "2.  Electric heater:"},
    {15, C, "    breaker off or the"},
    {16, C, "    high limit tripped."},

    { 7, R, "1.  Smell gas: leave;"},
    { 8, R, "    call from outside."},
    { 9, R, "2.  No smell: relight it"},
    {10, R, "    by its own label."},
    {11, R, "3.  Will not light or"},
    {12, R, "    stay lit: call a"},
    {13, R, "    licensed plumber."},
    {14, R, "1.  Breaker OFF, then"},
    {15, R, "    prove it dead. Press"},
    {16, R, "    RESET on the upper"},
    {17, R, "    thermostat, behind"},
    {18, R, "    the upper access"},
    {19, R, "    panel. Close up."},
    {20, R, "2.  Trips again: call a"},
    {21, R, "    licensed plumber."},
});

// Water hotter than 120 F (49 C) scalds a child's skin in seconds.
constexpr auto kPage15 = std::to_array<CellLine>({
    { 7, T, "13. No hot water, or not"},
    { 8, T, "    enough."},
    { 9, T, "      (continued)"},

    { 7, C, "3.  Electric heater: a"},
    { 8, C, "    burned-out element"},
    { 9, C, "    (lukewarm water, or"},
    {10, C, "    hot runs out fast)."},
    {11, C, "4.  Temperature set too"},
    {12, C, "    low."},
    {19, C, "5.  Tank leaking, or the"},
    {20, C, "    heater worn out."},

    { 7, R, "1.  Have a licensed"},
    { 8, R, "    plumber test and"},
    { 9, R, "    replace it."},
    {11, R, "1.  Gas: turn the dial"},
    {12, R, "    on the gas control."},
    {13, R, "2.  Electric: breaker"},
    {14, R, "    OFF, prove it dead,"},
    {15, R, "    set each thermostat."},
    {16, R, "3.  No more than 120 F"},
    {17, R, "    (49 C): hotter water"},
    {18, R, "    scalds."},
    {19, R, "1.  Shut off its water,"},
    {20, R, "    power or gas; have a"},
    {21, R, "    plumber replace it."},
});

// The relief valve is the tank's last defence: a capped or plugged pipe turns an overheated tank
// into a bomb.
constexpr auto kPage16 = std::to_array<CellLine>({
    { 7, T, "14. Water runs or drips"},
    { 8, T, "    from the water"},
    { 9, T, "    heater's relief (T&P)"},
    {10, T, "    valve or its pipe."},

    { 7, C, "1.  The valve opens: the"},
    { 8, C, "    water is too hot or"},
    { 9, C, "    its pressure too"},
    {10, C, "    high, or it is worn."},
    {19, C, "2.  Drips after the"},
    {20, C, "    yearly lever test."},

    { 7, R, "1.  NEVER cap or plug"},
    { 8, R, "    the pipe: the tank"},
    { 9, R, "    can explode."},
    {10, R, "2.  Stand clear: the"},
    {11, R, "    water scalds."},
    {12, R, "3.  Turn the heat off:"},
    {13, R, "    gas control to OFF,"},
    {14, R, "    or breaker OFF."},
    {15, R, "4.  A licensed plumber"},
    {16, R, "    checks the valve,"},
    {17, R, "    pressure and"},
    {18, R, "    expansion tank."},
    {19, R, "1.  Lift and let go once"},
    {20, R, "    more; still drips:"},
    {21, R, "    call a plumber."},
});

constexpr auto kPage16Caution = std::to_array<ScreenText>({
    {60, 7, kWarning, "NEVER"},
});

// A hose left on through a frost holds water in a frost-free bib, which then splits inside the
// wall and leaks there, unseen, the first time the bib is opened in spring.
constexpr auto kPage17 = std::to_array<CellLine>({
    { 7, T, "15. Outdoor faucet (hose"},
    { 8, T, "    bib) or a valve drips"},
    { 9, T, "    or leaks."},

    { 7, C, "1.  Drips from the spout:"},
    { 8, C, "    worn washer. Leaks"},
    { 9, C, "    at the stem: worn"},
    {10, C, "    packing."},
    {13, C, "2.  Frost-free bib leaks"},
    {14, C, "    inside the wall: a"},
    {15, C, "    hose left on in frost"},
    {16, C, "    split it."},
    {18, C, "3.  Old gate valve will"},
    {19, C, "    not shut off fully."},

    { 7, R, "1.  Shut the valve that"},
    { 8, R, "    feeds it; open it."},
    { 9, R, "    Replace the washer,"},
    {10, R, "    or snug the packing"},
    {11, R, "    nut with a second"},
    {12, R, "    wrench on the body."},
    {13, R, "1.  Close its valve or"},
    {14, R, "    the main; call a"},
    {15, R, "    licensed plumber."},
    {16, R, "2.  Each fall, unhook"},
    {17, R, "    the hose."},
    {18, R, "1.  Do not force it;"},
    {19, R, "    have a plumber fit a"},
    {20, R, "    ball valve."},
});

// Standing water with the power on can be live, whatever put it there: nobody wades in until the
// electric utility has cut the power, and a gas appliance that stood in water is the gas
// company's to look at before it runs again. The rule stands in the trouble column so that it
// covers every cause.
constexpr auto kPage18 = std::to_array<CellLine>({
    { 7, T, "16. Water in the basement"},
    { 8, T, "    or the sump pump does"},
    { 9, T, "    not run."},
    {11, T, "CAUTION: Water on the"},
    {12, T, "floor, from any cause:"},
    {13, T, "stay out. Call the"},
    {14, T, "electric utility to cut"},
    {15, T, "the power; an"},
    {16, T, "electrician checks"},
    {17, T, "before it is restored."},
    {18, T, "Gas water heater or"},
    {19, T, "furnace under water:"},
    {20, T, "call the gas company;"},
    {21, T, "do not use it."},

    { 7, C, "1.  No power: unplugged,"},
    { 8, C, "    or its GFCI or"},
    { 9, C, "    breaker tripped."},
    {12, C, "2.  Float stuck, or its"},
    {13, C, "    switch failed."},
    {17, C, "3.  Pump clogged or worn"},
    {18, C, "    out."},

    { 7, R, "1.  Floor dry: reset its"},
    { 8, R, "    GFCI once. Trips"},
    { 9, R, "    again: call an"},
    {10, R, "    electrician."},
    {12, R, "1.  Floor dry: unplug"},
    {13, R, "    it; free the float"},
    {14, R, "    from the pit wall or"},
    {15, R, "    debris."},
    {17, R, "1.  Have a plumber clean"},
    {18, R, "    or replace it."},
    {19, R, "2.  Each spring pour a"},
    {20, R, "    bucket into the pit:"},
    {21, R, "    the pump must run."},
});

// China cracks under a nut turned too tight, whether it holds the tank or the bowl; taking the
// toilet up has steps of its own (trouble 20).
constexpr auto kPage19 = std::to_array<CellLine>({
    { 7, T, "17. Toilet rocks, or"},
    { 8, T, "    water at its base."},

    { 7, C, "1.  Water from above:"},
    { 8, C, "    tank bolts, supply"},
    { 9, C, "    nut, or sweating."},
    {12, C, "2.  Loose floor bolts:"},
    {13, C, "    the toilet rocks."},
    {16, C, "3.  Wax ring failed, or"},
    {17, C, "    the rocking broke its"},
    {18, C, "    seal."},

    { 7, R, "1.  Dry all; a tissue"},
    { 8, R, "    finds the drip. Snug"},
    { 9, R, "    the nut, or renew"},
    {10, R, "    tank washers. Too"},
    {11, R, "    tight cracks china."},
    {12, R, "1.  Snug the cap nuts a"},
    {13, R, "    little each side in"},
    {14, R, "    turn; too tight"},
    {15, R, "    cracks the china."},
    {16, R, "1.  Reset it on a new"},
    {17, R, "    wax ring with a"},
    {18, R, "    helper: trouble 20."},
    {19, R, "2.  Soft floor: call a"},
    {20, R, "    licensed plumber."},
});

// A well's pressure switch stays live at 240 V with its cover off. A filter housing between two
// shut valves stays under pressure: it is let down before the housing is unscrewed.
constexpr auto kPage20 = std::to_array<CellLine>({
    { 7, T, "18. Low water pressure"},
    { 8, T, "    from a private well."},

    { 7, C, "1.  Pressure tank lost"},
    { 8, C, "    its air: the pump"},
    { 9, C, "    clicks on and off."},
    {11, C, "2.  Sediment filter"},
    {12, C, "    clogged."},
    {19, C, "3.  Pressure switch or"},
    {20, C, "    pump failing."},

    { 7, R, "1.  Have a well or pump"},
    { 8, R, "    contractor recharge"},
    { 9, R, "    or replace the tank."},
    {11, R, "1.  Shut the valve ahead"},
    {12, R, "    of it; open a tap"},
    {13, R, "    after it, or press"},
    {14, R, "    its relief button,"},
    {15, R, "    to let pressure out."},
    {16, R, "2.  Bucket under, then"},
    {17, R, "    unscrew; new filter;"},
    {18, R, "    reopen slowly."},
    {19, R, "1.  Call a well or pump"},
    {20, R, "    contractor: its"},
    {21, R, "    switch has 240 V."},
});

// Galvanized pipe downstream of a lead service line collects lead in its scale. A metal water
// pipe may be the house's grounding electrode or bonded to it, so plastic in its place is an
// electrician's question too. Old pipe wrap may be asbestos.
constexpr auto kPage21 = std::to_array<CellLine>({
    { 7, T, "19. Rusty water, weak"},
    { 8, T, "    flow or leaks from"},
    { 9, T, "    old steel pipes."},
    {12, T, "CAUTION: White or gray"},
    {13, T, "wrap on old pipes or a"},
    {14, T, "boiler, or chalky joints,"},
    {15, T, "may be asbestos. Leave"},
    {16, T, "it alone: only a"},
    {17, T, "licensed abatement firm"},
    {18, T, "removes it."},

    { 7, C, "1.  Galvanized pipe"},
    { 8, C, "    rusted inside; it"},
    { 9, C, "    fails at the joints."},
    {15, C, "2.  Old steel pipe can"},
    {16, C, "    hold lead from a lead"},
    {17, C, "    service line."},

    { 7, R, "1.  Have a licensed"},
    { 8, R, "    plumber replace it"},
    { 9, R, "    with copper or PEX."},
    {10, R, "2.  The metal pipe may"},
    {11, R, "    ground the wiring:"},
    {12, R, "    before plastic goes"},
    {13, R, "    in, an electrician"},
    {14, R, "    checks the ground."},
    {15, R, "1.  Have the water"},
    {16, R, "    tested for lead; ask"},
    {17, R, "    the utility what the"},
    {18, R, "    service line is made"},
    {19, R, "    of. Until then drink"},
    {20, R, "    only cold water, run"},
    {21, R, "    until cold."},
});

// Taking a toilet up: the supply line off first, a helper for the lift, and a rag in the flange
// against sewer gas that must come out again before the toilet is set.
constexpr auto kPage22 = std::to_array<CellLine>({
    { 7, T, "20. Taking up a toilet"},
    { 8, T, "    to set it on a new"},
    { 9, T, "    wax ring."},

    { 7, C, "1.  Wax ring failed, or"},
    { 8, C, "    work under the toilet"},
    { 9, C, "    (trouble 17)."},
    {12, C, "A rag in the open drain"},
    {13, C, "keeps sewer gas out: it"},
    {14, C, "comes OUT before the"},
    {15, C, "toilet is set."},

    { 7, R, "1.  Close the supply;"},
    { 8, R, "    flush; sponge the"},
    { 9, R, "    tank and bowl dry."},
    {10, R, "2.  Unscrew the supply"},
    {11, R, "    line from the tank."},
    {12, R, "3.  Take the nuts off"},
    {13, R, "    the floor bolts."},
    {14, R, "4.  Two people lift it"},
    {15, R, "    straight up; stuff a"},
    {16, R, "    rag in the drain."},
    {17, R, "5.  Scrape off old wax;"},
    {18, R, "    rag OUT; new ring;"},
    {19, R, "    lower it straight."},
    {20, R, "6.  Snug the nuts in"},
    {21, R, "    turn; shim it level."},
});

// A gas water heater's flue gas spills at the draft hood when its vent is blocked, loose or
// broken; soot, scorch or rust there is the sign, carbon monoxide the danger. Vapors of gasoline
// or solvents creep along the floor to its flame.
constexpr auto kPage23 = std::to_array<CellLine>({
    { 7, T, "21. Gas water heater:"},
    { 8, T, "    soot, scorch or rust"},
    { 9, T, "    at its vent, or a CO"},
    {10, T, "    alarm sounds."},
    {13, T, "Yearly, look at the vent:"},
    {14, T, "joints tight, rising all"},
    {15, T, "the way, no rust, soot or"},
    {16, T, "scorch at the draft hood."},
    {17, T, "Keep a CO alarm near it"},
    {18, T, "and outside bedrooms."},

    { 7, C, "1.  Flue gas spills: the"},
    { 8, C, "    vent is blocked,"},
    { 9, C, "    loose or broken."},
    {16, C, "2.  Gasoline, solvent or"},
    {17, C, "    paint stored near it."},

    { 7, R, "1.  CO alarm: everyone"},
    { 8, R, "    out; call 911 from"},
    { 9, R, "    outside."},
    {10, R, "2.  No alarm: turn the"},
    {11, R, "    gas control to OFF;"},
    {12, R, "    open windows; call a"},
    {13, R, "    licensed plumber or"},
    {14, R, "    the gas company. No"},
    {15, R, "    heat until fixed."},
    {16, R, "1.  Store them outside"},
    {17, R, "    the house: their"},
    {18, R, "    vapors creep to the"},
    {19, R, "    flame and ignite."},
});

// Pipes freeze in an empty house: the heat kept up, the cold cabinets opened, the water off for a
// long absence.
constexpr auto kPage24 = std::to_array<CellLine>({
    { 7, T, "22. Going away in winter:"},
    { 8, T, "    pipes could freeze."},

    { 7, C, "1.  Heat turned down too"},
    { 8, C, "    far, or pipes in cold"},
    { 9, C, "    cabinets on outside"},
    {10, C, "    walls."},

    { 7, R, "1.  Heat no lower than"},
    { 8, R, "    55 F (13 C)."},
    { 9, R, "2.  Open the cabinet"},
    {10, R, "    doors under sinks on"},
    {11, R, "    outside walls."},
    {12, R, "3.  A long absence: shut"},
    {13, R, "    the main valve and"},
    {14, R, "    open the taps to"},
    {15, R, "    drain; at least shut"},
    {16, R, "    the washer valves."},
    {17, R, "4.  Have someone look in"},
    {18, R, "    every few days."},
    {19, R, "5.  Set the water heater"},
    {20, R, "    to VACATION, or its"},
    {21, R, "    pilot setting."},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.cells = kPage1, .texts = kPage1Caution},
    {.cells = kPage2},
    {.cells = kPage3},
    {.cells = kPage4},
    {.cells = kPage5},
    {.cells = kPage6, .texts = kPage6Caution},
    {.cells = kPage7},
    {.cells = kPage8},
    {.cells = kPage9},
    {.cells = kPage10},
    {.cells = kPage11},
    {.cells = kPage12, .texts = kPage12Caution},
    {.cells = kPage13, .texts = kPage13Caution},
    {.cells = kPage14},
    {.cells = kPage15},
    {.cells = kPage16, .texts = kPage16Caution},
    {.cells = kPage17},
    {.cells = kPage18},
    {.cells = kPage19},
    {.cells = kPage20},
    {.cells = kPage21},
    {.cells = kPage22},
    {.cells = kPage23},
    {.cells = kPage24},
});

// clang-format off
//                                         col row colour  text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 3,  2, 12, "SHUT OFF THE WATER AND OPEN A TAP"},
    { 3,  3, 12, "BEFORE OPENING ANY PIPE OR FIXTURE."},
    { 3,  4, 12, "NEVER PLUNGE OR SNAKE A DRAIN THAT"},
    { 3,  5, 12, "HOLDS A CHEMICAL OPENER. FOR GAS,"},
    { 3,  6, 12, "SEWER OR MAIN-LINE WORK CALL A"},
    { 3,  7, 12, "LICENSED PLUMBER."},
    { 8,  9, 11, "(R) RETURN TO MAIN MENU"},
    { 8, 11, 11, "(H) REPEAT PLUMBING REPAIR"},
    { 8, 13, 11, "(F) VIEW FAUCETS"},
    { 8, 15, 11, "(T) VIEW TOILET TANK"},
    { 8, 17, 11, "(S) VIEW SINK TRAP"},
    { 8, 19, 11, "(D) VIEW DRAIN TOOLS"},
    { 8, 21, 11, "(V) VIEW MAIN SHUT-OFF VALVE"},
    { 8, 23, 11, "(Q) QUIT PROGRAM"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'H', Screen::page(kSection, 0)},
    {'F', Screen::picture(kSection, kFaucet)},
    {'T', Screen::picture(kSection, kToiletTank)},
    {'S', Screen::picture(kSection, kSinkTrap)},
    {'D', Screen::picture(kSection, kPlungers)},
    {'V', Screen::picture(kSection, kMainShutOff)},
    {'Q', Screen::hand_back(kQuitLetter)},
});

// Captions over the main program's pictures stand where its own captions stand on them.
//                                                   x_px y_px text
constexpr auto kFaucetCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) PLUMBING REPAIR MENU"},
    {1, 176, "(V) VIEW WASHERLESS FAUCET"},
    {1, 184, "(T) VIEW FAUCET SEAT TOOL"},
});
constexpr auto kFaucetKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kWasherless)},
    {'T', Screen::picture(kSection, kSeatTool)},
});
constexpr auto kWasherlessCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) PLUMBING REPAIR MENU"},
});
constexpr auto kSeatToolCaptions = std::to_array<PictureCaption>({
    {1, 152, "(R) PLUMBING REPAIR MENU"},
});
constexpr auto kBackToMenuKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});

constexpr auto kToiletTankCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(H) PLUMBING REPAIR MENU"},
});
constexpr auto kSinkTrapCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) PLUMBING REPAIR MENU"},
    {1, 9, "(V) VIEW BASIN WRENCH"},
});
constexpr auto kSinkTrapKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kBasinWrench)},
});
constexpr auto kBasinWrenchCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(H) PLUMBING REPAIR MENU"},
});

constexpr auto kPlungersCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) PLUMBING REPAIR MENU"},
    {1, 184, "(V) VIEW DRAIN SNAKE"},
});
constexpr auto kPlungersKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kSnake)},
});
constexpr auto kSnakeCaptions = std::to_array<PictureCaption>({
    {1, 160, "(R) RETURN TO MAIN"},
    {1, 168, "(H) PLUMBING REPAIR MENU"},
});

constexpr auto kMainShutOffCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) RETURN TO MAIN"},
    {1, 184, "(H) PLUMBING REPAIR MENU"},
});

// The last picture of a chain: R hands back to the main menu, H returns to this guide's menu.
constexpr auto kChainEndKeys = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'H', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "fauct.pic", .captions = kFaucetCaptions, .keys = kFaucetKeys},
    {.file_name = "wlfauct.pic", .captions = kWasherlessCaptions, .keys = kBackToMenuKeys},
    {.file_name = "fstool.pic", .captions = kSeatToolCaptions, .keys = kBackToMenuKeys},
    {.file_name = "toilet.pic", .captions = kToiletTankCaptions, .keys = kChainEndKeys},
    {.file_name = "trap.pic", .captions = kSinkTrapCaptions, .keys = kSinkTrapKeys},
    {.file_name = "basintl.pic", .captions = kBasinWrenchCaptions, .keys = kChainEndKeys},
    {.file_name = "plungers.pic", .captions = kPlungersCaptions, .keys = kPlungersKeys},
    {.file_name = "snake.pic", .captions = kSnakeCaptions, .keys = kChainEndKeys},
    {.file_name = "mainvalv.pic", .captions = kMainShutOffCaptions, .keys = kChainEndKeys},
});
static_assert(pictures_are_staged(kPictures));
static_assert(step_shows(kPictures, kFaucet, "fauct.pic"));
static_assert(step_shows(kPictures, kWasherless, "wlfauct.pic"));
static_assert(step_shows(kPictures, kSeatTool, "fstool.pic"));
static_assert(step_shows(kPictures, kToiletTank, "toilet.pic"));
static_assert(step_shows(kPictures, kSinkTrap, "trap.pic"));
static_assert(step_shows(kPictures, kBasinWrench, "basintl.pic"));
static_assert(step_shows(kPictures, kPlungers, "plungers.pic"));
static_assert(step_shows(kPictures, kSnake, "snake.pic"));
static_assert(step_shows(kPictures, kMainShutOff, "mainvalv.pic"));

}  // namespace

constinit const GuideSection kPlumbingRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, 15, "     PLUMBING REPAIR GUIDE"},
    .head_colour = 11,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

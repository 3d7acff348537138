// Troubleshooting air-conditioning units: its table pages, the end menu and its pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/repair/repair.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace repair;

// Every page, mini-menu and picture target in this file names this section.
constexpr SectionId kSection = SectionId::AirConditioningRepair;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kUnit = 0;
// The picture chain runs unit 0, then split 1, then control 2, then schematic 3. Each step's V
// leads to the next index, and the step_shows checks below tie each index to its file.
constexpr std::uint8_t kSplit = 1;
// Reached by V from the split picture; its own V leads on to the schematic.
constexpr std::uint8_t kControl = 2;
// Ends the chain: its keys offer only R and A, with no V.
constexpr std::uint8_t kSchematic = 3;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
// These are cell names, not key letters. The R alias is Cell::Remedy, unrelated to the 'R' return
// key in the menus.
constexpr Cell C = Cell::Cause;
// Remedy lines carry their own numbering, which restarts at 1 on the row of each new cause.
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

// clang-format off
//                                              row cell  text
constexpr auto kPage1 = std::to_array<CellLine>({
    { 7, T, "1.  Nothing runs"},
    { 8, T, "    No fan, No noise,"},
    { 9, T, "    etc."},

    { 7, C, "1.  Loss of primary power"},
    {13, C, "2.  Loss of secondary"},
    {14, C, "    (control) power."},

    { 7, R, "1.  Reset breaker ONCE."},
    { 8, R, "    Fuse: house breaker"},
    { 9, R, "    and disconnect OFF;"},
    {10, R, "    label's size, never"},
    {11, R, "    larger. Again: tech."},
    {12, R, "2.  Burned wire: a tech."},
    {13, R, "1.  Thermostat on COOL;"},
    {14, R, "    blank: new batteries"},
    {15, R, "2.  Furnace switch ON,"},
    {16, R, "    door shut. Pan float"},
    {17, R, "    up: clear the drain."},
    {18, R, "3.  24 V fuse or wiring:"},
    {19, R, "    a tech. Never bypass"},
    {20, R, "    the float switch."},
});

// A single cause at row 7, with six remedies filling rows 7 to 20 of the remedy cell.
constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "2.  Blower (fan) runs,"},
    { 8, T, "    but no cooling."},

    { 7, C, "1.  Compressor not"},
    { 8, C, "    running."},

    { 7, R, "1.  Check the thermostat"},
    { 8, R, "    setting."},
    { 9, R, "2.  Manual-reset switch:"},
    {10, R, "    reset once; a tech."},
    {11, R, "3.  Compressor open or"},
    {12, R, "    shorted: technician."},
    {13, R, "4.  Start capacitor or"},
    {14, R, "    relay: technician."},
    {15, R, "5.  Burned or loose"},
    {16, R, "    wiring by capacitor:"},
    {17, R, "    technician only."},
    {18, R, "6.  Internal overload"},
    {19, R, "    open: cool 3 hours,"},
    {20, R, "    retry; else a tech."},
});

// Continues trouble 2, so cause numbering resumes at 2 beside a "(Continued)" row in the trouble
// cell.
constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Blower (fan) runs,"},
    { 8, T, "    but no cooling."},
    { 9, T, "       (Continued)"},

    { 7, C, "2.  Compressor runs but"},
    { 8, C, "    does not pump."},

    { 7, R, "1.  Low refrigerant:"},
    { 8, R, "    a certified tech"},
    { 9, R, "    repairs the leak and"},
    {10, R, "    recharges."},
    {11, R, "2.  Defective compressor"},
    {12, R, "    valves or internal"},
    {13, R, "    parts (technician)."},
    {15, R, "NOTE: Refrigerant leak"},
    {16, R, "and compressor repairs"},
    {17, R, "are for a licensed,"},
    {18, R, "certified contractor:"},
    {19, R, "the system is under high"},
    {20, R, "pressure."},
});

// Two causes, at rows 7 and 14. Remedies 1 and 2 start at rows 7 and 11, and numbering restarts at
// 1 on row 14, level with cause 2.
constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "3.  Unit short-cycles."},
    { 8, T, "    (on-off, on-off)"},

    { 7, C, "1.  Compressor overheats"},
    { 8, C, "    and cycles on its"},
    { 9, C, "    internal overload."},
    {14, C, "2.  Condenser fan motor"},
    {15, C, "    overheating or not"},
    {16, C, "    running."},

    { 7, R, "1.  Low charge: a tech"},
    { 8, R, "    repairs the leak,"},
    { 9, R, "    evacuates and"},
    {10, R, "    recharges the unit."},
    {11, R, "2.  Have a tech test the"},
    {12, R, "    start components."},
    {14, R, "1.  Windings open or"},
    {15, R, "    shorted: replace the"},
    {16, R, "    motor (technician)."},
    {18, R, "2.  A tech checks motor"},
    {19, R, "    current, capacitor"},
    {20, R, "    and control circuit."},
});

// Cause 2 carries over from kPage4, where its remedies 1 and 2 stood at rows 14 and 18, so its
// remedy here is numbered 3. Cause 3 at row 13 then restarts its remedies at 1.
constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "3.  Unit is short cycling"},
    { 8, T, "        (continued)"},

    { 7, C, "2.  Condenser fan motor"},
    { 8, C, "    overheating or not"},
    { 9, C, "    running."},
    {10, C, "       (Continued)"},
    {13, C, "3.  Evaporator motor hot"},
    {14, C, "    or not running."},

    { 7, R, "3.  Most are sealed: oil"},
    { 8, R, "    only at oil ports."},
    { 9, R, "    Worn or stiff: tech"},
    {10, R, "    replaces the motor"},
    {11, R, "    (capacitor wiring)."},
    {13, R, "1.  Tech checks windings"},
    {14, R, "    for opens or shorts."},
    {15, R, "2.  Capacitor: a tech's."},
    {16, R, "    Switch off, prove"},
    {17, R, "    dead: clean blower"},
    {18, R, "    wheel, change dirty"},
    {19, R, "    filter; oil only at"},
    {20, R, "    oil ports."},
});

// The remedies stand from row 7, beside the first cause; the second cause has none beside it.
constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "4.  Unit runs but does"},
    { 8, T, "   not blow any air."},

    { 7, C, "1.  Evaporator blower"},
    { 8, C, "    motor off, or not"},
    { 9, C, "    turning blower wheel."},
    {15, C, "2.  Evaporator plugged"},
    {16, C, "    or iced up."},

    { 7, R, "1.  Change dirty filter."},
    { 8, R, "    Ice: system OFF, fan"},
    { 9, R, "    ON if it runs; never"},
    {10, R, "    chop ice. Else tech."},
    {11, R, "2.  Low charge: a tech."},
    {12, R, "3.  Fix collapsed ducts."},
});

// Holds two troubles: 5 at row 7 and 6 at row 17. Cause and remedy numbering restart at 1 on row
// 17. The remedy cell runs to row 21, one row lower than on any other page here.
constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "5.  Unit is noisy."},
    {17, T, "6.  Unit blows hot air."},

    { 7, C, "1.  Loose air ducts or"},
    { 8, C, "    access panels."},
    {10, C, "2.  Loose or damaged fan"},
    {12, C, "    blade or blower."},
    {14, C, "3.  Worn motor bushings"},
    {15, C, "    or bearings."},
    {17, C, "1.  Unit is in a heating"},
    {18, C, "    cycle."},

    { 7, R, "1.  Repair the ducts or"},
    { 8, R, "    secure the panels."},
    {10, R, "1.  Disconnect OFF and"},
    {11, R, "    prove dead; tighten"},
    {12, R, "    blade; broken: tech."},
    {14, R, "1.  Worn motor: a tech"},
    {15, R, "    (capacitor wiring)."},
    {17, R, "1.  Check the thermostat"},
    {18, R, "    is set to COOL."},
    {19, R, "2.  Control repairs are"},
    {20, R, "    for a service"},
    {21, R, "    contractor."},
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
});

// clang-format off
//                                           col row colour  text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    {3,  3, kWarning, "COMPRESSOR, REFRIGERANT AND EXPANSION"},
    {3,  4, kWarning, "DEVICE WORK: A LICENSED, CERTIFIED"},
    {3,  5, kWarning, "CONTRACTOR. PANELS: DISCONNECT OFF,"},
    {3,  6, kWarning, "PROVE DEAD. NEVER TOUCH A CAPACITOR:"},
    {3,  7, kWarning, "IT HOLDS A CHARGE WITH POWER OFF."},
    {8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    {8, 11, kMenu,    "(A) REPEAT A/C REPAIR    "},
    {8, 13, kMenu,    "(V) VIEW AIR CONDITIONERS"},
    {8, 15, kMenu,    "(Q) QUIT PROGRAM"},
});

//                                            letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, kUnit)},
    {'Q', Screen::quit_confirmation()},
});

// Three caption rows sit 8 px apart at the foot, from y 176 to 192. Their letter order R, V, A
// differs from kUnitKeys' R, A, V, but each letter shown has a key.
constexpr auto kUnitCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) RETURN TO MAIN"},
    {1, 184, "(V) VIEW 'SPLIT' AIRCONDITIONER"},
    {1, 192, "(A) AIRCONDITIONING REPAIR MENU"},
});
// R goes to Screen::main_menu(), and A to this section's menu. V leads to the split picture.
constexpr auto kUnitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kSplit)},
});

// Unlike the unit picture, these captions stand at the top, at y 1, 9 and 17.
constexpr auto kSplitCaptions = std::to_array<PictureCaption>({
    {1,  1, "(R) RETURN TO MAIN"},
    {1,  9, "(A) AIRCONDITIONING REPAIR MENU"},
    {1, 17, "(V) VIEW AIRCONDITIONER CONTROL"},
});
// Same R and A targets as kUnitKeys; V leads on to the control picture.
constexpr auto kSplitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kControl)},
});

// Its R names the maintenance menu but leads to this section's menu; it has no A.
constexpr auto kControlCaptions = std::to_array<PictureCaption>({
    {113, 185, "(R) RETURN TO AC/MAINT     (V) VIEW SCHMATIC"},
});
// No key here reaches the main menu directly; V continues to the schematic.
constexpr auto kControlKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kSchematic)},
});

// Both captions share y 185, side by side at x 105 and 361.
constexpr auto kSchematicCaptions = std::to_array<PictureCaption>({
    {105, 185, "(R) RETURN TO MAIN"},
    {361, 185, "(A) AIRCONDITIONING REPAIR MENU"},
});
// With no V, these two keys are the only ways out of the last picture.
constexpr auto kSchematicKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "acart.pic", .captions = kUnitCaptions, .keys = kUnitKeys},
    {.file_name = "acart2.pic", .captions = kSplitCaptions, .keys = kSplitKeys},
    {.file_name = "acart7.pic", .captions = kControlCaptions, .keys = kControlKeys},
    {.file_name = "acart04.pic", .captions = kSchematicCaptions, .keys = kSchematicKeys},
});
// Compile-time check over the whole picture table; a false result stops the build.
static_assert(pictures_are_staged(kPictures));
// Binds kUnit to acart.pic, so reordering the table without renumbering fails to compile.
static_assert(step_shows(kPictures, kUnit, "acart.pic"));
static_assert(step_shows(kPictures, kSplit, "acart2.pic"));
static_assert(step_shows(kPictures, kControl, "acart7.pic"));
// Pins the chain's end, index 3, to acart04.pic.
static_assert(step_shows(kPictures, kSchematic, "acart04.pic"));

}  // namespace

// The exported repair section draws .cells pages in the repair-table frame, with a light-cyan head
// colour. Its end menu has no print_command. Its R and Q go to the main menu and quit confirmation
// screens directly rather than handing back letters.
constinit const GuideSection kAirConditioningRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, repair::kTitle, " AIR CONDITIONING REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

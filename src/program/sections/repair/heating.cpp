// Troubleshooting heaters and furnaces: its table pages, the pilot-lighting page, the end menu,
// the furnace pictures and the thermostat picture.
#include <array>

#include "program/guide/model.h"
#include "program/sections/repair/repair.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace repair;

// Every Screen target below is built from kSection, so the page, picture and side-page keys all
// address the heating guide. The same index values mean other steps in another section.
constexpr SectionId kSection = SectionId::HeatingRepair;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
constexpr Cell C = Cell::Cause;
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kFurnace1 = 0;
// Index 1 in kPictures, uff.pic, is reached only by the first furnace picture's V key.
constexpr std::uint8_t kFurnace2 = 1;
// Index 2, hfaf.pic, ends the furnace chain, and its keys offer no further picture.
constexpr std::uint8_t kFurnace3 = 2;
// Indexes 3 and 4 both show stat.pic but carry different captions and keys, so where R leads
// depends on how the picture was entered. Entered by the end menu's T key, it returns to that
// menu; entered by page 4's V key, it restarts the guide at page 0.
constexpr std::uint8_t kThermostatFromMenu = 3;
// Index 4 is reached only through kPage4Keys.
constexpr std::uint8_t kThermostatFromPage = 4;

// This value indexes kSidePages, a list separate from kPictures, so sharing the value 0 with
// kFurnace1 causes no clash.
constexpr std::uint8_t kPilotLighting = 0;  // side page

// clang-format off
//                                              row cell  text
constexpr auto kPage1 = std::to_array<CellLine>({
    { 7, T, "1.  Nothing runs.  No"},
    { 8, T, "    heat, no fan, etc."},

    { 7, C, "1.  Tripped breaker or"},
    { 8, C, "    open fuse."},
    {10, C, "2.  Thermostat not on or"},
    {11, C, "    defective."},
    {14, C, "3.  Open circuit in the"},
    {15, C, "    primary or secondary"},
    {16, C, "    (control) voltage."},
    {18, C, "4.  Open or shorted"},
    {19, C, "    transformer."},

    { 7, R, "1.  Reset once; a fuse:"},
    { 8, R, "    same amps, not more."},
    {10, R, "1.  Set HEAT; a blank"},
    {11, R, "    display: batteries."},
    {12, R, "    Swap: furnace off."},
    {14, R, "1.  Furnace switch ON,"},
    {15, R, "    door shut. 24 V fuse"},
    {16, R, "    blown: a tech."},
    {18, R, "1.  A tech finds short."},
});

// Rows alone pair causes with remedies. Cause 1 at row 7 takes the two remedies at rows 7 to 12,
// and cause 2 at row 14 takes the two at rows 14 to 20.
constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "2.  Unit runs but does"},
    { 8, T, "    not heat."},

    { 7, C, "1.  Open primary circuit."},
    {14, C, "2.  Open secondary"},
    {15, C, "    circuit (24 V AC)."},

    { 7, R, "1.  Reset breaker once;"},
    { 8, R, "    fuse: same rating,"},
    { 9, R, "    never larger."},
    {10, R, "2.  Switch off, prove"},
    {11, R, "    dead; snug a loose"},
    {12, R, "    wire. Burned: tech."},
    {14, R, "1.  See if thermostat"},
    {15, R, "    calls for heat."},
    {16, R, "2.  High-limit safety"},
    {17, R, "    control open: check"},
    {18, R, "    filter. Never bypass"},
    {19, R, "    it; if it goes on,"},
    {20, R, "    call a contractor."},
});

// The "(P)  Pilot lighting" line at row 15 is drawn in the trouble colour, and kPage3Hint redraws
// its first three characters at column 3, row 15, in the key colour. Moving that line or changing
// those letters needs the hint changed to match, and kPage3Keys gives P its target.
constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Unit runs but does"},
    { 8, T, "    not heat."},
    { 9, T, "     (Continued)"},
    {15, T, "(P)  Pilot lighting"},
    {16, T, "    instructions."},
    {18, T, "3.  Unit short cycles."},

    { 7, C, "2.  Open secondary"},
    { 8, C, "    circuit (24 V AC)."},
    { 9, C, "    (Continued)"},
    {15, C, "2A. Pilot light out"},
    {16, C, "    (gas heat)."},
    {18, C, "1.  Plugged filter or"},
    {19, C, "    blocked air duct."},

    { 7, R, "3.  Transformer: find a"},
    { 8, R, "    short first, prove"},
    { 9, R, "    dead, then replace."},
    {10, R, "4.  Off, proven dead:"},
    {11, R, "    fix loose 24 V wire."},
    {12, R, "5.  Electric heat link"},
    {13, R, "    blown: overheating;"},
    {14, R, "    never bypass: tech."},
    {15, R, "1A. Won't stay lit: (P)."},
    {16, R, "    Else: LED code, one"},
    {17, R, "    reset, then a tech."},
    {18, R, "1.  Check filter and"},
    {19, R, "    ducting; clear them."},
});

// The key hint on the trouble row: "(P)" in the key colour, the rest in the trouble colour.
//                                             col row colour  text
constexpr auto kPage3Hint = std::to_array<ScreenText>({
    {3, 15, kKeyHint, "(P)"},
});

// Remedy row 16, "    (V) View thermostat", appears again in kPage4Hint at column 56 with the same
// four leading spaces, so the two texts must change together. The line ends the remedy of cause 3,
// which runs from rows 12 to 16.
constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "3.  Unit short cycles."},
    { 8, T, "      (Continued)"},
    {18, T, "4.  Furnace is noisy."},

    { 7, C, "2.  Motor overheating,"},
    { 8, C, "    cycling on overload."},
    {12, C, "3.  Thermostat heat"},
    {13, C, "    anticipator set"},
    {14, C, "    incorrectly."},
    {18, C, "1.  Loose panels, ducts"},
    {19, C, "    or grilles."},

    { 7, R, "1.  Capacitor: tech job."},
    { 8, R, "2.  Be sure filters and"},
    { 9, R, "    ducts are clear."},
    {10, R, "3.  Switch off, prove"},
    {11, R, "    dead; clean blower."},
    {12, R, "1.  Old dial type: set"},
    {13, R, "    anticipator to amps"},
    {14, R, "    on the gas valve;"},
    {15, R, "    digital: cycle rate."},
    {16, R, "    (V) View thermostat"},
    {18, R, "1.  Secure all panels,"},
    {19, R, "    add missing screws,"},
    {20, R, "    and check the ducts."},
});

// Page 3's hint recolours only "(P)", but this one repeats the whole line, so all of it takes the
// key colour.
constexpr auto kPage4Hint = std::to_array<ScreenText>({
    {56, 16, kKeyHint, "    (V) View thermostat"},
});

// Trouble 5 begins at row 12, below the continued trouble 4. Its single cause here takes two
// remedies running to row 19, and page 6 continues the trouble with causes 2 to 5.
constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "4.  Furnace is noisy."},
    { 8, T, "      (Continued)"},
    {12, T, "5.  Blower runs"},
    {13, T, "    continuously"},

    { 7, C, "2.  Blower, fan or motor"},
    { 8, C, "    out of balance, or"},
    { 9, C, "    worn bearings."},
    {12, C, "1.  Fan switch is on."},

    { 7, R, "1.  Switch off, prove"},
    { 8, R, "    dead; clean, tighten"},
    { 9, R, "    mounts; worn parts:"},
    {10, R, "    a technician."},
    {12, R, "1.  Check the thermostat"},
    {13, R, "    fan switch and set"},
    {14, R, "    it to AUTO."},
    {15, R, "2.  Check the summer/"},
    {16, R, "    winter switch on the"},
    {17, R, "    furnace control"},
    {18, R, "    panel; set it to"},
    {19, R, "    WINTER."},
});

// The single remedy line at row 10 answers cause 3, whose text spans rows 10 to 12. Cause 2, at
// rows 7 and 8, has the three remedy lines above it.
constexpr auto kPage6 = std::to_array<CellLine>({
    { 7, T, "5.  Blower runs"},
    { 8, T, "    continuously."},
    { 9, T, "    (Continued)"},

    { 7, C, "2.  Fan limit control"},
    { 8, C, "    set too low."},
    {10, C, "3.  Defective fan limit,"},
    {11, C, "    fan relay or time-"},
    {12, C, "    delay relay."},
    {14, C, "4.  Low-voltage short."},
    {17, C, "5.  Furnace too small or"},
    {18, C, "    house insufficiently"},
    {19, C, "    insulated."},

    { 7, R, "1.  FAN OFF pointer: set"},
    { 8, R, "    90-100 F (32-38 C);"},
    { 9, R, "    never move LIMIT."},
    {10, R, "1.  A tech: exact part."},
    {14, R, "1.  Switch off, prove"},
    {15, R, "    dead; check wiring."},
    {18, R, "1.  Have a heating"},
    {19, R, "    contractor analyze"},
    {20, R, "    the system's needs."},
});

// With a strong gas odour a spark from any switch, the thermostat's included, can set off the
// gas, so the first step is to leave everything electrical alone and get out.
constexpr auto kPage7 = std::to_array<CellLine>({
    { 7, T, "6.  EMERGENCY"},
    { 8, T, "    PROCEDURES."},

    { 7, C, "1.  Strong gas odors in"},
    { 8, C, "    or around the house."},
    {16, C, "2.  Strong burning smell."},

    { 7, R, "1.  Do not use switches."},
    { 8, R, "2.  Leave the house at"},
    { 9, R, "    once and stay out."},
    {10, R, "3.  From a phone away"},
    {11, R, "    from the house, call"},
    {12, R, "    the gas company's"},
    {13, R, "    emergency number or"},
    {14, R, "    the fire department."},
    {15, R, "    Wait outside."},
    {16, R, "1.  Thermostat off; fan"},
    {17, R, "    AUTO, furnace switch"},
    {18, R, "    off; call a tech."},
    {19, R, "2.  If smoke is visible,"},
    {20, R, "    get out, call 911."},
});

// P opens side page 0, the pilot-lighting text. That side page's any_key_target is page 0 of this
// guide, not page 3, so any key pressed after reading starts the guide over.
constexpr auto kPage3Keys = std::to_array<KeyTarget>({
    {'P', Screen::side_page(kSection, kPilotLighting)},
});
// V opens picture index 4, the thermostat step whose only key, R, leads to page 0. The end menu
// uses a separate step, index 3, whose R returns to the end menu instead.
constexpr auto kPage4Keys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kThermostatFromPage)},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.cells = kPage1},
    {.cells = kPage2},
    {.cells = kPage3, .texts = kPage3Hint, .extra_keys = kPage3Keys},
    {.cells = kPage4, .texts = kPage4Hint, .extra_keys = kPage4Keys},
    {.cells = kPage5},
    {.cells = kPage6},
    {.cells = kPage7},
});

// clang-format off
//                                                 col row colour  text
constexpr auto kPilotLightingTexts = std::to_array<ScreenText>({
    {28,  2, kInstructions, "PILOT LIGHTING INSTRUCTIONS"},
    {28,  3, kInstructions, "***************************"},
    { 1,  5, kInstructions, " 1.  Your furnace's label comes first. Thermostat down, knob OFF."},
    { 1,  6, kInstructions, " 2.  Wait 5 minutes; smell for gas here and next to the floor."},
    { 1,  7, kInstructions, " 3.  No gas smell: knob to PILOT by hand. Stuck? Stop; call."},
    { 1,  8, kInstructions, " 4.  Depress and hold the knob (or the pilot button)."},
    { 1,  9, kInstructions, " 5.  Keep it depressed and light the pilot."},
    { 1, 10, kInstructions, " 6.  Hold it about 60 seconds, release. Knob stays down? Call."},
    { 1, 11, kInstructions, "    Lit: knob to ON, thermostat up. Out: start again at step 1."},
    { 1, 12, kInstructions, " 7.  If the pilot will not stay lit after three tries:"},
    { 1, 13, kInstructions, "    a.  Make sure the pilot flame touches the thermocouple."},
    { 1, 14, kInstructions, "    b.  If it does, a contractor replaces the thermocouple."},
    { 1, 16, kInstructions, " NOTE: Smell gas? Leave; call outside. With an igniter: no match."},
    {36, 18, kInstructions, "Hit any key"},
});
// clang-format on

constexpr auto kSidePages = std::to_array<SidePage>({
    {.texts = kPilotLightingTexts, .any_key_target = Screen::page(kSection, 0)},
});

// clang-format off
//                                           col row colour  text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    {3,  2, kWarning, "     FOR YOUR PROTECTION ONLY  "},
    {3,  4, kWarning, "BEYOND THESE STEPS, CALL A LICENSED"},
    {3,  5, kWarning, "HEATING CONTRACTOR. SMELL GAS? GET"},
    {3,  6, kWarning, "OUT; CALL THE UTILITY FROM OUTSIDE."},
    {8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    {8, 11, kMenu,    "(H) REPEAT HEATER/FURNACE REPAIR"},
    {8, 13, kMenu,    "(V) VIEW FURNACES"},
    {8, 15, kMenu,    "(T) VIEW THERMOSTAT"},
    {8, 17, kMenu,    "(Q) QUIT PROGRAM"},
});

//                                            letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'H', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, kFurnace1)},
    {'T', Screen::picture(kSection, kThermostatFromMenu)},
    {'Q', Screen::quit_confirmation()},
});

// The end menu's V key enters the furnace chain here. V walks on to uff.pic and then to hfaf.pic.
// H on this picture returns to the end menu, while H on the second picture restarts the guide.
constexpr auto kFurnace1Captions = std::to_array<PictureCaption>({
    {1,  1, "(R) RETURN TO MAIN"},
    {1,  9, "(V) UP FLOW FURNACE"},
    {1, 17, "(H) HEATER REPAIR MENU"},
});
// These keys match the three caption letters above and are paired by hand. R leaves for the main
// menu.
constexpr auto kFurnace1Keys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, kFurnace2)},
    {'H', Screen::mini_menu(kSection)},
});

// Its H starts the guide again rather than going back to the menu.
constexpr auto kFurnace2Captions = std::to_array<PictureCaption>({
    {1,  1, "(R) RETURN TO MAIN MENU"},
    {1,  9, "(V) VIEW HORZONTAL GASS FURNACE"},
    {1, 17, "(H) REPEAT HEATER REPAIR"},
});
// H here targets page 0, the first table page, not the end menu.
constexpr auto kFurnace2Keys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, kFurnace3)},
    {'H', Screen::page(kSection, 0)},
});

// This is the last furnace picture: it has no V caption or key, so the chain stops here.
constexpr auto kFurnace3Captions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN MENU"},
    {1, 9, "(H) HEATER REPAIR MENU"},
});
// As on the first picture, R leads to the main menu and H to this guide's end menu.
constexpr auto kFurnace3Keys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'H', Screen::mini_menu(kSection)},
});

// At y 185 this caption sits lower than the furnace captions, which stand at y 1 to 17.
constexpr auto kThermostatFromMenuCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAINTENANCE REPAIR MENU"},
});
// The end menu's T key reaches this step, and R returns there.
constexpr auto kThermostatFromMenuKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});

// Reached from page 4; it returns to the start of the guide, not to page 4.
constexpr auto kThermostatFromPageCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAINTENANCE REPAIR"},
});
// Page 4's V key reaches this step, and R goes to page 0.
constexpr auto kThermostatFromPageKeys = std::to_array<KeyTarget>({
    {'R', Screen::page(kSection, 0)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "furnace.pic", .captions = kFurnace1Captions, .keys = kFurnace1Keys},
    {.file_name = "uff.pic", .captions = kFurnace2Captions, .keys = kFurnace2Keys},
    {.file_name = "hfaf.pic", .captions = kFurnace3Captions, .keys = kFurnace3Keys},
    {.file_name = "stat.pic",
     .captions = kThermostatFromMenuCaptions,
     .keys = kThermostatFromMenuKeys},
    {.file_name = "stat.pic",
     .captions = kThermostatFromPageCaptions,
     .keys = kThermostatFromPageKeys},
});
// The five steps, two of them sharing one file, must still pass pictures_are_staged as a whole.
static_assert(pictures_are_staged(kPictures));
static_assert(step_shows(kPictures, kFurnace1, "furnace.pic"));
static_assert(step_shows(kPictures, kFurnace2, "uff.pic"));
static_assert(step_shows(kPictures, kFurnace3, "hfaf.pic"));
// Both thermostat steps show stat.pic, so these two checks hold whichever of indexes 3 and 4
// carries which keys. That pairing is kept by hand.
static_assert(step_shows(kPictures, kThermostatFromMenu, "stat.pic"));
static_assert(step_shows(kPictures, kThermostatFromPage, "stat.pic"));

}  // namespace

// Unlike the electrical section, this one also fills side_pages, which holds the side page that
// page 3's P key targets. constinit gives it constant initialization, so other files can read it
// during their own static initialization.
constinit const GuideSection kHeatingRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, repair::kTitle, "   HEATER/FURNACE REPAIR GUIDE"},
    .head_colour = platform::kYellow,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
    .side_pages = kSidePages,
};

}  // namespace dwellkit::program

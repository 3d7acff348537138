// Troubleshooting heaters and furnaces: seven table pages, the pilot-lighting page, the end menu,
// three furnace pictures and the thermostat picture.
#include <array>

#include "program/sections/repair/repair.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

namespace {

using namespace repair;

constexpr SectionId kSection = SectionId::HeatingRepair;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
constexpr Cell C = Cell::Cause;
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

// Picture steps by index.
constexpr std::uint8_t kFurnace1 = 0;
constexpr std::uint8_t kFurnace2 = 1;
constexpr std::uint8_t kFurnace3 = 2;
constexpr std::uint8_t kThermostatFromMenu = 3;
constexpr std::uint8_t kThermostatFromPage = 4;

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

    { 7, R, "1.  Reset the breaker or"},
    { 8, R, "    fit same-size fuse."},
    {10, R, "1.  Check the thermostat"},
    {11, R, "    setting; replace it"},
    {12, R, "    if defective."},
    {14, R, "1.  Power off, verified;"},
    {15, R, "    fix open/loose wire,"},
    {16, R, "    burned terminals."},
    {18, R, "1.  Power off; replace."},
});

constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "2.  Unit runs but does"},
    { 8, T, "    not heat."},

    { 7, C, "1.  Open primary circuit."},
    {14, C, "2.  Open secondary"},
    {15, C, "    circuit (12 or 24 V)."},

    { 7, R, "1.  Reset the breaker or"},
    { 8, R, "    replace blown fuse"},
    { 9, R, "    with same rating."},
    {10, R, "2.  Power off, verified;"},
    {11, R, "    fix open/loose wire,"},
    {12, R, "    burned terminals."},
    {14, R, "1.  See if thermostat"},
    {15, R, "    calls for heat."},
    {16, R, "2.  High-limit safety"},
    {17, R, "    control open: check"},
    {18, R, "    filter. If problem"},
    {19, R, "    continues, call a"},
    {20, R, "    service contractor."},
});

constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "2.  Unit runs but does"},
    { 8, T, "    not heat."},
    { 9, T, "     (Continued)"},
    {15, T, "(P)  Pilot lighting"},
    {16, T, "    instructions."},
    {18, T, "3.  Unit short cycles."},

    { 7, C, "2.  Open secondary"},
    { 8, C, "    circuit (12 or 24 V)."},
    { 9, C, "    (Continued)"},
    {15, C, "2A. Pilot light out"},
    {16, C, "    (gas heat)."},
    {18, C, "1.  Plugged filter or"},
    {19, C, "    blocked air duct."},

    { 7, R, "3.  Transformer open or"},
    { 8, R, "    shorted: power off,"},
    { 9, R, "    replace transformer."},
    {10, R, "4.  Power off; repair"},
    {11, R, "    broken/loose wires."},
    {12, R, "5.  Electric heater fuse"},
    {13, R, "    links: breakers OFF,"},
    {14, R, "    test dead, replace."},
    {15, R, "1A. If pilot will not"},
    {16, R, "    stay lit, replace"},
    {17, R, "    thermocouple (gas)."},
    {18, R, "1.  Check filter and"},
    {19, R, "    ducting; clear them."},
});

// The key hint on the trouble row: "(P)" in the key colour, the rest in the trouble colour.
//                                             col row colour  text
constexpr auto kPage3Hint = std::to_array<ScreenText>({
    {3, 15, kKeyHint, "(P)"},
});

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
    {19, C, "    or grills."},

    { 7, R, "1.  Capacitor: tech job."},
    { 8, R, "2.  Be sure filters and"},
    { 9, R, "    ducts are clear."},
    {10, R, "3.  Power off; clean the"},
    {11, R, "    motor, blower wheel."},
    {12, R, "1.  Set the anticipator"},
    {13, R, "    to the amp rating"},
    {14, R, "    marked on the gas"},
    {15, R, "    valve."},
    {16, R, "    (V) View thermostat"},
    {18, R, "1.  Secure all panels,"},
    {19, R, "    add missing screws,"},
    {20, R, "    and check the ducts."},
});

constexpr auto kPage4Hint = std::to_array<ScreenText>({
    {56, 16, kKeyHint, "    (V) View thermostat"},
});

constexpr auto kPage5 = std::to_array<CellLine>({
    { 7, T, "4.  Furnace is noisy."},
    { 8, T, "      (Continued)"},
    {12, T, "5.  Blower runs"},
    {13, T, "    continuously"},

    { 7, C, "2.  Blower, fan or motor"},
    { 8, C, "    out of balance, or"},
    { 9, C, "    worn bearings."},
    {12, C, "1.  Fan switch is on."},

    { 7, R, "1.  Power off; clean fan"},
    { 8, R, "    or blower, tighten"},
    { 9, R, "    mounts, replace worn"},
    {10, R, "    parts and bushings."},
    {12, R, "1.  Check the thermostat"},
    {13, R, "    fan switch and set"},
    {14, R, "    it to AUTO."},
    {15, R, "2.  Check the summer/"},
    {16, R, "    winter switch on the"},
    {17, R, "    furnace control"},
    {18, R, "    panel; set it to"},
    {19, R, "    WINTER."},
});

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

    { 7, R, "1.  Power off; set fan"},
    { 8, R, "    limit higher (120 to"},
    { 9, R, "    140 degrees F)."},
    {10, R, "1.  Power off; replace."},
    {14, R, "1.  Power off; check"},
    {15, R, "    thermostat wiring."},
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
    {16, R, "1.  Turn the thermostat"},
    {17, R, "    off; call a heating"},
    {18, R, "    service contractor."},
    {19, R, "2.  If smoke is visible,"},
    {20, R, "    get out, call 911."},
});

constexpr auto kPage3Keys = std::to_array<KeyTarget>({
    {'P', Screen::side_page(kSection, kPilotLighting)},
});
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
    { 1,  5, kInstructions, " 1.  Turn the gas valve knob to OFF."},
    { 1,  6, kInstructions, " 2.  Wait 5 minutes for gas fumes to clear from the pilot area."},
    { 1,  7, kInstructions, " 3.  Turn the gas valve knob to PILOT."},
    { 1,  8, kInstructions, " 4.  Depress and hold the knob (or the pilot button)."},
    { 1,  9, kInstructions, " 5.  Keep it depressed and light the pilot."},
    { 1, 10, kInstructions, " 6.  Keep holding it about 60 seconds, then release it."},
    { 1, 11, kInstructions, "    If it stays lit, turn knob to ON; if not, repeat from step 1."},
    { 1, 12, kInstructions, " 7.  If the pilot will not stay lit:"},
    { 1, 13, kInstructions, "    a.  Make sure the pilot flame touches the thermocouple."},
    { 1, 14, kInstructions, "    b.  If it does, replace the thermocouple."},
    { 1, 16, kInstructions, " NOTE:  Smell gas? Do not light it: leave, then call from outside."},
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
    {3,  4, kWarning, "WHEN A REPAIR NEEDS A PROFESSIONAL"},
    {3,  5, kWarning, "SERVICEMAN, CALL A LICENSED HEATING"},
    {3,  6, kWarning, "SERVICE CONTRACTOR."},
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

constexpr auto kFurnace1Captions = std::to_array<PictureCaption>({
    {1,  1, "(R) RETURN TO MAIN"},
    {1,  9, "(V) UP FLOW FURNACE"},
    {1, 17, "(H) HEATER REPAIR MENU"},
});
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
constexpr auto kFurnace2Keys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, kFurnace3)},
    {'H', Screen::page(kSection, 0)},
});

constexpr auto kFurnace3Captions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN MENU"},
    {1, 9, "(H) HEATER REPAIR MENU"},
});
constexpr auto kFurnace3Keys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'H', Screen::mini_menu(kSection)},
});

constexpr auto kThermostatFromMenuCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAINTENANCE REPAIR MENU"},
});
constexpr auto kThermostatFromMenuKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});

// Reached from page 4; it returns to the start of the guide, not to page 4.
constexpr auto kThermostatFromPageCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAINTENANCE REPAIR"},
});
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
static_assert(pictures_are_staged(kPictures));

}  // namespace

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

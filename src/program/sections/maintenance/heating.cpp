// Heating maintenance: its pages of procedures, the mini-menu that prints the check list,
// and the thermostat and furnace pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every Screen target in this file is built with this value, so each key here stays inside the
// heating guide.
constexpr SectionId kSection = SectionId::HeatingMaintenance;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kThermostat = 0;
// The V key's target, and the first of the three furnace pictures.
constexpr std::uint8_t kGasFurnace = 1;
// Reached only through the gas furnace picture's V key.
constexpr std::uint8_t kUpFlow = 2;
// Reached only through the up-flow picture's V key. It is last in the chain and has R as its only
// key.
constexpr std::uint8_t kHorizontal = 3;

// Every body row is written out to the end of its region, so nothing of the page before shows.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #1.  CHANGE FILTER(S)    "},
    { 7,  8, kBody,    "                          "},
    {14, 13, kBody,    "Check the furnace     "},
    {14, 14, kBody,    "filter each month.    "},
    {14, 15, kBody,    "Change it when dirty, "},
    {14, 16, kBody,    "at least every 3      "},
    {14, 17, kBody,    "months; thick media   "},
    { 6, 18, kBody,    "filters as the maker says.    "},
    { 6, 19, kBody,    "Washable: rinse, dry, refit.  "},
});

// The 25-character heading takes columns 7 to 31. Columns 32 to 35 keep the trailing spaces of
// page 1's heading, so nothing shows there.
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "#2.  CLEAN HEATER/FURNACE"},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Each heating season,  "},
    {14, 14, kBody,    "let wall and space    "},
    {14, 15, kBody,    "heaters cool, set gas "},
    {14, 16, kBody,    "to OFF, vacuum dust.  "},
    {14, 17, kWarning, "CAUTION: "},
    {23, 17, kWarning, "Switch off,  "},
    { 6, 18, kWarning, "prove dead before servicing a "},
    { 6, 19, kWarning, "heater (gas ones too).        "},
});

// Row 18 is split at column 15: "CAUTION: " fills columns 6 to 14 and the rest fills 15 to 35,
// both in kWarning.
constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "#2.  CLEAN HEATER/FURNACE   "},
    {16,  8, kBody,    "(Continued)  "},
    {14, 13, kBody,    "Forced-air: vacuum the"},
    {14, 14, kBody,    "blower wheel, housing "},
    {14, 15, kBody,    "each fall; leave its  "},
    {14, 16, kBody,    "capacitor alone. Door "},
    {14, 17, kBody,    "switch is no cut-off. "},
    { 6, 18, kWarning, "CAUTION: "},
    {15, 18, kWarning, "Service switch and   "},
    { 6, 19, kWarning, "breaker OFF; prove dead.      "},
});

// Row 18 changes from kBody to kWarning at column 23. "Turn" at column 32 ends at column 35, and
// the caution carries on through row 19.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #3.  LUBRICATION     "},
    { 7,  8, kBody,    "                            "},
    {14, 13, kBody,    "Each heating season,  "},
    {14, 14, kBody,    "oil motors and blower "},
    {14, 15, kBody,    "bearings that have oil"},
    {14, 16, kBody,    "ports: a few drops of "},
    {14, 17, kBody,    "SAE 20 non-detergent  "},
    { 6, 18, kBody,    "motor oil each.  "},
    {23, 18, kWarning, "CAUTION: "},
    {32, 18, kWarning, "Turn"},
    { 6, 19, kWarning, "off and prove dead first.     "},
});

// Row 8 stays blank from page 4.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #4.  SAFETY INSPECTION  "},
    {14, 13, kBody,    "(GAS FURNACES ONLY)   "},
    {14, 14, kBody,    "Flue rusty or loose:  "},
    {14, 15, kBody,    "heat off, call a pro. "},
    {14, 16, kBody,    "Soapy water on gas    "},
    {14, 17, kBody,    "joints, never a flame."},
    { 6, 18, kWarning, "CAUTION: "},
    {15, 18, kWarning, "Bubbles or gas smell:"},
    { 6, 19, kWarning, "get out, call the utility.    "},
});

// The heading rows of page 5 stay.
constexpr auto kPage6 = std::to_array<ScreenText>({
    {14, 13, kBody,    "(ELECTRIC HEATERS)    "},
    {14, 14, kBody,    "Check plugs, outlets  "},
    {14, 15, kBody,    "for damage/heat marks."},
    {14, 16, kBody,    "Space heaters: 3 ft   "},
    {14, 17, kBody,    "(1 m) clear, plugged  "},
    { 6, 18, kBody,    "into the wall; off when asleep"},
    { 6, 19, kBody,    "or away. Bath heater: GFCI.   "},
});

// Reached only from page 6, whose heading rows and "(ELECTRIC HEATERS)" on row 13 stay.
constexpr auto kPage7 = std::to_array<ScreenText>({
    {14, 14, kBody,    "A thermostat's OFF is "},
    {14, 15, kBody,    "no cut-off. Check the "},
    {14, 16, kBody,    "switches, relays,     "},
    {14, 17, kBody,    "terminals, wiring for "},
    { 6, 18, kBody,    "wear. "},
    {12, 18, kWarning, "CAUTION: "},
    {21, 18, kWarning, "Turn off every "},
    { 6, 19, kWarning, "breaker feeding it; prove dead"},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.texts = kPage1},
    {.texts = kPage2},
    {.texts = kPage3},
    {.texts = kPage4},
    {.texts = kPage5},
    {.texts = kPage6},
    {.texts = kPage7},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "TURN OFF EVERY BREAKER FEEDING"},
    { 5,  3, kWarning, "A HEATER OR FURNACE (GAS ONES"},
    { 5,  4, kWarning, "TOO), OR UNPLUG IT, THEN PROVE"},
    { 5,  5, kWarning, "DEAD. A THERMOSTAT'S OFF IS NOT"},
    { 5,  6, kWarning, "A DISCONNECT."},
    { 8,  8, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 10, kMenu,    "(V) VIEW GAS FURNACES "},
    { 8, 12, kMenu,    "(T) VIEW THERMOSTAT"},
    { 8, 14, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 16, kMenu,    "(P) PRINT MAINTENANCE RECORD"},
    { 8, 18, kMenu,    "(H) HEATING MAINTENANCE"},
    { 1, 20, kMenu,    "(You must have a printer on line for P )"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'T', Screen::picture(kSection, kThermostat)},
    {'V', Screen::picture(kSection, kGasFurnace)},
    {'Q', Screen::quit_confirmation()},
    {'P', Screen::print_check_list(kSection)},
    {'H', Screen::page(kSection, 0)},
});

// Opened by T on the mini-menu. Its single caption sits at row 185, far below the row-1 captions
// of the furnace pictures.
constexpr auto kThermostatCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO HEATER MAINTENANCE MENU"},
});
// R is the only key, so the thermostat picture leads only back to the mini-menu.
constexpr auto kThermostatKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});

// Furnace 1 to 3: gas furnace, up-flow furnace, horizontal furnace.
constexpr auto kGasFurnaceCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(V) VIEW UP FLOW FURNACE"},
    {1, 18, "(H) HEATER MAINTANCE MENU"},
});
// The keys are listed R, H, V, while the captions at rows 1, 9 and 18 read R, V, H. The captions
// give the order on screen.
constexpr auto kGasFurnaceKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'H', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kUpFlow)},
});
// The same three captions as the gas furnace, except that the V line names the next picture.
constexpr auto kUpFlowCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(V) VIEW HORIZONTAL FURNACE"},
    {1, 18, "(H) HEATER MAINTANCE MENU"},
});
// The same as kGasFurnaceKeys except that V moves one step on, to kHorizontal.
constexpr auto kUpFlowKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'H', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kHorizontal)},
});
// The caption names the repair guide's menu; R leads back to this section's, as every way back
// in this section does.
constexpr auto kHorizontalCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO HEATER/FURNACE REPAIR MENU"},
});
// With only R, the furnace chain ends here.
constexpr auto kHorizontalKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "stat.pic", .captions = kThermostatCaptions, .keys = kThermostatKeys},
    {.file_name = "furnace.pic", .captions = kGasFurnaceCaptions, .keys = kGasFurnaceKeys},
    {.file_name = "uff.pic", .captions = kUpFlowCaptions, .keys = kUpFlowKeys},
    {.file_name = "hfaf.pic", .captions = kHorizontalCaptions, .keys = kHorizontalKeys},
});
// A compile-time check on the step table. If it fails, the build stops.
static_assert(pictures_are_staged(kPictures));
// Ties kThermostat, the T key's target, to stat.pic.
static_assert(step_shows(kPictures, kThermostat, "stat.pic"));
// Ties kGasFurnace, the V key's target, to furnace.pic.
static_assert(step_shows(kPictures, kGasFurnace, "furnace.pic"));
// Ties kUpFlow, the gas furnace picture's V target.
static_assert(step_shows(kPictures, kUpFlow, "uff.pic"));
// Ties kHorizontal, the up-flow picture's V target. Reordering kPictures without updating these
// constants stops the build.
static_assert(step_shows(kPictures, kHorizontal, "hfaf.pic"));

}  // namespace

// Of the four maintenance sections shown, this is the only one with selects_mode true, and the
// only title placed on row 4 instead of row 3. print_command copies htglist.prn to the PRN printer
// device.
constinit const GuideSection kHeatingMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {9, 4, kTitle, "  HEATING MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = true,
                 .print_command = "copy htglist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

// Appliance maintenance: its pages of procedures, the mini-menu that prints the check
// list, and the refrigerator, dryer, washer and dishwasher pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/sections/picture_chain.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Passed to chain_rows and used in every menu target, so both the picture keys and the menu keys
// stay within this section.
constexpr SectionId kSection = SectionId::ApplianceMaintenance;

// The chain's first picture, checked against its file below the steps.
constexpr std::uint8_t kFridge = 0;

// Every heading and body row is written out to the end of its region, so nothing of the page
// before shows.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #1.  REFRIGERATOR      "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "CAUTION: Unplug it    "},
    {14, 14, kWarning, "first; coil fins and  "},
    {14, 15, kWarning, "the fan are sharp.    "},
    {14, 16, kBody,    "Once a year vacuum the"},
    {14, 17, kBody,    "condenser coils, under"},
    { 6, 18, kBody,    "the front grille or on the    "},
    { 6, 19, kBody,    "back, with a brush tool.      "},
});

// Page index 1. Every heading and row-8 text in this file is 29 characters from column 7, so each
// spans columns 7 to 35. This marker covers exactly the 29 blanks kPage1 wrote on row 8.
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #1.  REFRIGERATOR      "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Shut the door on a    "},
    {14, 14, kBody,    "dollar bill. If it    "},
    {14, 15, kBody,    "slides out easily,    "},
    {14, 16, kBody,    "adjust the door or    "},
    {14, 17, kBody,    "have the gasket       "},
    { 6, 18, kBody,    "replaced. Wash the gaskets    "},
    { 6, 19, kBody,    "with mild soap and water.     "},
});

// All nine texts here are kBody. The colour set by kPage1's warning rows does not carry over,
// because each text names its own colour.
constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #1.  REFRIGERATOR      "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Keep the food side at "},
    {14, 14, kBody,    "37 to 40 F (3-4 C),   "},
    {14, 15, kBody,    "the freezer at 0 F    "},
    {14, 16, kBody,    "(-18 C). Check with a "},
    {14, 17, kBody,    "thermometer mid-shelf,"},
    { 6, 18, kBody,    "away from the door, once it   "},
    { 6, 19, kBody,    "has stayed shut overnight.    "},
});

// Last refrigerator page, index 3. The next page starts topic #2 and blanks row 8.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #1.  REFRIGERATOR      "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Unplugged: wash the   "},
    {14, 14, kBody,    "drain pan once a year."},
    {14, 15, kBody,    "Check the ice-maker   "},
    {14, 16, kBody,    "line and valve for    "},
    {14, 17, kBody,    "kinks and drips.      "},
    { 6, 18, kBody,    "Cracked plastic line: water   "},
    { 6, 19, kBody,    "off; fit a braided steel line."},
});

// This page has ten texts. Row 16 is split so its colour can change partway: "breaker off. " is 13
// characters in kWarning at columns 14 to 26, then "Wash     " is 9 characters in kBody at columns
// 27 to 35. The row still ends at column 35 like the others.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  RANGE AND OVEN     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "CAUTION: Range cold,  "},
    {14, 14, kWarning, "knobs OFF, electric   "},
    {14, 15, kWarning, "range unplugged or    "},
    {14, 16, kWarning, "breaker off. "},
    {27, 16, kBody,    "Wash     "},
    {14, 17, kBody,    "grates and burner     "},
    { 6, 18, kBody,    "caps. Clear clogged gas ports "},
    { 6, 19, kBody,    "with a pin, never a toothpick."},
});

// Page index 5. It goes back to one text per row, all kBody.
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  RANGE AND OVEN     "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Dry each burner cap   "},
    {14, 14, kBody,    "fully and seat it flat"},
    {14, 15, kBody,    "on its burner: a wet  "},
    {14, 16, kBody,    "or crooked cap lights "},
    {14, 17, kBody,    "late and burns yellow,"},
    { 6, 18, kBody,    "giving off carbon monoxide.   "},
    { 6, 19, kBody,    "Flame stays yellow: service.  "},
});

// Page index 6, the third of four range pages.
constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  RANGE AND OVEN     "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Hood: wash a metal    "},
    {14, 14, kBody,    "mesh filter every 1 to"},
    {14, 15, kBody,    "3 months; replace a   "},
    {14, 16, kBody,    "charcoal one, never   "},
    {14, 17, kBody,    "wash it. Self-clean:  "},
    { 6, 18, kBody,    "open a window, keep pet birds "},
    { 6, 19, kBody,    "away, and stay nearby.        "},
});

// Rows 13 to 15 are kWarning and rows 16 to 19 are kBody, so the colour changes between whole rows
// and no row needs splitting.
constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  RANGE AND OVEN     "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kWarning, "A range can tip over  "},
    {14, 14, kWarning, "onto a child standing "},
    {14, 15, kWarning, "on its open door.     "},
    {14, 16, kBody,    "Check that its back   "},
    {14, 17, kBody,    "foot is held by the   "},
    { 6, 18, kBody,    "anti-tip bracket (see the     "},
    { 6, 19, kBody,    "manual); refit it after moves."},
});

// Topic #3 starts at index 8. Row 8 is 29 blanks, covering the "(Continued)" of kPage8 at columns
// 16 to 26.
constexpr auto kPage9 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #3.  DISHWASHER       "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Every month or so,    "},
    {14, 14, kBody,    "take out the filter in"},
    {14, 15, kBody,    "the tub floor and     "},
    {14, 16, kBody,    "rinse it in warm soapy"},
    {14, 17, kBody,    "water (see the        "},
    { 6, 18, kBody,    "manual). Spin the spray arms; "},
    { 6, 19, kBody,    "clear blocked holes.          "},
});

// Last dishwasher page, index 9.
constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #3.  DISHWASHER       "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "The drain hose must   "},
    {14, 14, kBody,    "loop up high under the"},
    {14, 15, kBody,    "counter, or run       "},
    {14, 16, kBody,    "through an air gap on "},
    {14, 17, kBody,    "the sink, so sink     "},
    { 6, 18, kBody,    "water cannot flow back. Keep  "},
    { 6, 19, kBody,    "the air-gap cap clean.        "},
});

// Topic #4, the clothes washer, starts at index 10 with a blank row 8.
constexpr auto kPage11 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #4.  CLOTHES WASHER     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Twice a year, look for"},
    {14, 14, kBody,    "bulges, cracks and    "},
    {14, 15, kBody,    "drips on the fill     "},
    {14, 16, kBody,    "hoses. Every 5 years, "},
    {14, 17, kBody,    "water off, replace    "},
    { 6, 18, kBody,    "them with braided steel hoses."},
    { 6, 19, kBody,    "Shut the valves when away.    "},
});

// Page index 11, all kBody.
constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #4.  CLOTHES WASHER     "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Level the washer so it"},
    {14, 14, kBody,    "does not rock or walk:"},
    {14, 15, kBody,    "set the feet and lock "},
    {14, 16, kBody,    "their nuts. Front     "},
    {14, 17, kBody,    "loader: wipe the door "},
    { 6, 18, kBody,    "seal and glass dry after each "},
    { 6, 19, kBody,    "wash.                         "},
});

// Rows 13 to 17 are all kWarning, then rows 18 and 19 return to kBody.
constexpr auto kPage13 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #4.  CLOTHES WASHER     "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kWarning, "Leave its door open to"},
    {14, 14, kWarning, "dry only where no     "},
    {14, 15, kWarning, "small child or pet can"},
    {14, 16, kWarning, "get in: children have "},
    {14, 17, kWarning, "died trapped inside.  "},
    { 6, 18, kBody,    "Otherwise keep it shut. Run a "},
    { 6, 19, kBody,    "tub-clean cycle monthly.      "},
});

// Row 14 is split like kPage5's row 16: "fire hazard. " is 13 characters in kWarning at columns 14
// to 26, then "Clean the" is 9 in kBody at columns 27 to 35. Row 19 is 30 blanks. With no words of
// its own there, it still erases kPage13's row 19.
constexpr auto kPage14 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #5.  CLOTHES DRYER      "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "A clogged vent is a   "},
    {14, 14, kWarning, "fire hazard. "},
    {27, 14, kBody,    "Clean the"},
    {14, 15, kBody,    "lint screen at every  "},
    {14, 16, kBody,    "load. Never run it    "},
    {14, 17, kBody,    "with no screen, or    "},
    { 6, 18, kBody,    "while you are out or asleep.  "},
    { 6, 19, kBody,    "                              "},
});

// Page index 14. Its row 19 carries text again, covering the blanks kPage14 left.
constexpr auto kPage15 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #5.  CLOTHES DRYER      "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Yearly, or when drying"},
    {14, 14, kBody,    "slows: unplug it (gas:"},
    {14, 15, kBody,    "valve off too); clean "},
    {14, 16, kBody,    "the duct and hood, or "},
    {14, 17, kBody,    "hire a vent cleaner.  "},
    { 6, 18, kBody,    "Metal duct only, never vinyl; "},
    { 6, 19, kBody,    "a hood flap, never a screen.  "},
});

// Topic #6 takes a single page, index 15.
constexpr auto kPage16 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "        #6.  DISPOSER        "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Run cold water before,"},
    {14, 14, kBody,    "during and after      "},
    {14, 15, kBody,    "grinding. Never put in"},
    {14, 16, kBody,    "grease, bones, fibrous"},
    {14, 17, kBody,    "peels, glass, metal or"},
    { 6, 18, kBody,    "a chemical drain opener. Never"},
    { 6, 19, kBody,    "reach in.                     "},
});

// Row 17 is split the other way round. "stop using it. " is 15 characters in kBody at columns 14
// to 28, then "Never  " is 7 in kWarning at columns 29 to 35. Rows 18 and 19 stay in kWarning.
constexpr auto kPage17 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #7.  MICROWAVE OVEN     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Keep the door seal    "},
    {14, 14, kBody,    "clean. Never run it   "},
    {14, 15, kBody,    "empty. If the door is "},
    {14, 16, kBody,    "bent or will not shut,"},
    {14, 17, kBody,    "stop using it. "},
    {29, 17, kWarning, "Never  "},
    { 6, 18, kWarning, "open the case: its parts hold "},
    { 6, 19, kWarning, "a deadly charge.              "},
});

// Topic #8 starts at index 17 and spans three pages.
constexpr auto kPage18 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "  #8.  SMOKE AND CO ALARMS   "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Test each alarm       "},
    {14, 14, kBody,    "monthly with its      "},
    {14, 15, kBody,    "button. Put alarms on "},
    {14, 16, kBody,    "every level and       "},
    {14, 17, kBody,    "outside sleeping      "},
    { 6, 18, kBody,    "areas, and smoke alarms in    "},
    { 6, 19, kBody,    "every bedroom.                "},
});

// Page index 18, all kBody.
constexpr auto kPage19 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "  #8.  SMOKE AND CO ALARMS   "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "New batteries yearly  "},
    {14, 14, kBody,    "or at a chirp; a      "},
    {14, 15, kBody,    "sealed 10-year alarm  "},
    {14, 16, kBody,    "has none: replace it. "},
    {14, 17, kBody,    "Smoke alarms: replace "},
    { 6, 18, kBody,    "10 years from the date on the "},
    { 6, 19, kBody,    "back; CO: when the maker says."},
});

// Rows 13 to 18 are kWarning. Row 19 is 30 blanks in kBody, clearing kPage19's last line.
constexpr auto kPage20 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "  #8.  SMOKE AND CO ALARMS   "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kWarning, "CO alarm sounds: get  "},
    {14, 14, kWarning, "everyone out to fresh "},
    {14, 15, kWarning, "air, then call 911.   "},
    {14, 16, kWarning, "Smoke alarm: get out, "},
    {14, 17, kWarning, "stay out, and call 911"},
    { 6, 18, kWarning, "from outside.                 "},
    { 6, 19, kBody,    "                              "},
});

// A range, a grill or a generator run to heat or power a closed space fills it with carbon
// monoxide.
constexpr auto kPage21 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #9.  GAS AND CO SAFETY    "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "Never heat the home   "},
    {14, 14, kWarning, "with a range or oven. "},
    {14, 15, kWarning, "Never run a grill,    "},
    {14, 16, kWarning, "camp stove or         "},
    {14, 17, kWarning, "generator indoors or  "},
    { 6, 18, kWarning, "in a garage, even an open one:"},
    { 6, 19, kWarning, "carbon monoxide kills.        "},
});

// One row a page, however many pages there are.
constexpr auto kPages = std::to_array<GuidePage>({
    {.texts = kPage1},
    {.texts = kPage2},
    {.texts = kPage3},
    {.texts = kPage4},
    {.texts = kPage5},
    {.texts = kPage6},
    {.texts = kPage7},
    {.texts = kPage8},
    {.texts = kPage9},
    {.texts = kPage10},
    {.texts = kPage11},
    {.texts = kPage12},
    {.texts = kPage13},
    {.texts = kPage14},
    {.texts = kPage15},
    {.texts = kPage16},
    {.texts = kPage17},
    {.texts = kPage18},
    {.texts = kPage19},
    {.texts = kPage20},
    {.texts = kPage21},
});

//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "UNPLUG AN APPLIANCE OR SWITCH OFF"},
    { 5,  3, kWarning, "ITS BREAKER BEFORE YOU CLEAN OR"},
    { 5,  4, kWarning, "SERVICE IT. IF YOU SMELL GAS,"},
    { 5,  5, kWarning, "LEAVE AND CALL FROM OUTSIDE."},
    { 5,  6, kWarning, "NEVER OPEN A MICROWAVE OVEN."},
    { 8,  8, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 10, kMenu,    "(V) VIEW APPLIANCE PICTURES"},
    { 8, 12, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 14, kMenu,    "(P) PRINT MAINTENANCE CHECK LIST"},
    { 8, 16, kMenu,    "(I) APPLIANCE MAINTENANCE"},
    { 2, 18, kMenu,    "(You must have a printer on line for P)"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'V', Screen::picture(kSection, kFridge)},
    {'Q', Screen::hand_back(kQuitLetter)},
    {'P', Screen::print_check_list(kSection)},
    {'I', Screen::page(kSection, 0)},
});
// clang-format on

// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows =
    chain_rows(kSection, "(I) APPLIANCE MAINTENANCE MENU", kApplianceChain);
// Both calls take kApplianceChain, so the caption rows and the steps are built from the same list
// of pictures in the same order.
constexpr auto kPictures = chain_steps(kPictureRows, kApplianceChain);
// The build stops here if pictures_are_staged rejects the steps that chain_steps produced.
static_assert(pictures_are_staged(kPictures));
// Ties index kFridge, which the menu's 'V' opens, to fridge.pic. If the chain's order changes, the
// build fails instead of the menu opening another picture.
static_assert(step_shows(kPictures, kFridge, "fridge.pic"));

}  // namespace

// Unlike the air-conditioning menu, 'R' and 'Q' here lead to HandBack screens carrying a letter
// rather than straight to the main menu or the quit confirmation. PrintTo shows such a screen as
// HandBack with that letter in quotes.
constinit const GuideSection kApplianceMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {10, 3, kTitle, "APPLIANCE MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = false,
                 .print_command = "copy applist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

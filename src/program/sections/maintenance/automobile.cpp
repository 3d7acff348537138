// Automobile maintenance: twelve pages of eight procedures, the mini-menu that prints the check
// list with its date and mileage columns, and the engine-compartment and tire pictures.
#include <array>

#include "program/sections/maintenance/maintenance.h"
#include "program/sections/picture_chain.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

constexpr SectionId kSection = SectionId::AutomobileMaintenance;

// Every heading and body row is written out to the end of its region, so nothing of the page
// before shows.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #1.  ENGINE OIL       "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "CAUTION: Engine off,  "},
    {14, 14, kWarning, "parking brake on; let "},
    {14, 15, kWarning, "a hot engine cool.    "},
    {14, 16, kBody,    "Check oil monthly on  "},
    {14, 17, kBody,    "level ground: pull the"},
    { 6, 18, kBody,    "dipstick, wipe it, push it in,"},
    { 6, 19, kBody,    "pull it and read.             "},
});

constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #1.  ENGINE OIL       "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Change oil and filter "},
    {14, 14, kBody,    "as the owner's manual "},
    {14, 15, kBody,    "says; often 5,000 to  "},
    {14, 16, kBody,    "7,500 miles or yearly,"},
    {14, 17, kBody,    "sooner with short     "},
    { 6, 18, kBody,    "trips or towing. Use the oil  "},
    { 6, 19, kBody,    "grade it names.               "},
});

constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Check pressure        "},
    {14, 14, kBody,    "monthly, spare too,   "},
    {14, 15, kBody,    "tires cold: parked 3  "},
    {14, 16, kBody,    "hours or driven under "},
    {14, 17, kBody,    "a mile. Set to the    "},
    { 6, 18, kBody,    "door-post placard, never over "},
    { 6, 19, kBody,    "the sidewall maximum.         "},
});

constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Replace tires worn to "},
    {14, 14, kBody,    "the wear bars, 2/32   "},
    {14, 15, kBody,    "in. (1.6 mm), or with "},
    {14, 16, kBody,    "bulges or cuts. Rotate"},
    {14, 17, kBody,    "every 5,000 to 8,000  "},
    { 6, 18, kBody,    "miles or as the manual says.  "},
    { 6, 19, kBody,    "                              "},
});

constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "Never open a hot      "},
    {14, 14, kWarning, "radiator cap: coolant "},
    {14, 15, kWarning, "can scald. "},
    {25, 15, kBody,    "Engine     "},
    {14, 16, kBody,    "cold, check coolant at"},
    {14, 17, kBody,    "the see-through tank, "},
    { 6, 18, kBody,    "between its marks, and top up "},
    { 6, 19, kBody,    "only there.                   "},
});

constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Brake fluid: if it    "},
    {14, 14, kBody,    "falls, pads are worn  "},
    {14, 15, kBody,    "or it leaks; have the "},
    {14, 16, kBody,    "brakes checked, do not"},
    {14, 17, kBody,    "just top up. Power    "},
    { 6, 18, kBody,    "steering and transmission: as "},
    { 6, 19, kBody,    "the manual says.              "},
});

constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Keep the washer fluid "},
    {14, 14, kBody,    "tank full. In freezing"},
    {14, 15, kBody,    "weather use winter    "},
    {14, 16, kBody,    "washer fluid, never   "},
    {14, 17, kBody,    "plain water. Never mix"},
    { 6, 18, kBody,    "up the tanks: read each cap.  "},
    { 6, 19, kBody,    "                              "},
});

constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "        #4.  BATTERY         "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "Goggles on, no flames "},
    {14, 14, kWarning, "or sparks. Negative   "},
    {14, 15, kWarning, "(-) cable off first,  "},
    {14, 16, kWarning, "on last. "},
    {23, 16, kBody,    "Clean        "},
    {14, 17, kBody,    "corrosion off with    "},
    { 6, 18, kBody,    "baking soda, water and a wire "},
    { 6, 19, kBody,    "brush; dry, tighten.          "},
});

constexpr auto kPage9 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #5.  WIPERS AND LIGHTS    "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Replace wiper blades  "},
    {14, 14, kBody,    "when they streak,     "},
    {14, 15, kBody,    "chatter or crack.     "},
    {14, 16, kBody,    "Monthly, check every  "},
    {14, 17, kBody,    "lamp: head, high beam,"},
    { 6, 18, kBody,    "tail, brake, turn signals,    "},
    { 6, 19, kBody,    "hazards.                      "},
});

constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #6.  BELTS AND HOSES     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Engine off and cool:  "},
    {14, 14, kBody,    "look for cracked,     "},
    {14, 15, kBody,    "glazed or frayed      "},
    {14, 16, kBody,    "belts, and for        "},
    {14, 17, kBody,    "cracked, swollen, soft"},
    { 6, 18, kBody,    "or leaking hoses. Replace them"},
    { 6, 19, kBody,    "as the manual says.           "},
});

constexpr auto kPage11 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #7.  AIR AND CABIN FILTERS  "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Check the engine air  "},
    {14, 14, kBody,    "filter at each oil    "},
    {14, 15, kBody,    "change; replace it on "},
    {14, 16, kBody,    "schedule, sooner on   "},
    {14, 17, kBody,    "dusty roads. Replace  "},
    { 6, 18, kBody,    "the cabin filter as the manual"},
    { 6, 19, kBody,    "says.                         "},
});

constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #8.  BRAKES         "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Have the brakes       "},
    {14, 14, kBody,    "inspected once a year."},
    {14, 15, kBody,    "Have them seen at once"},
    {14, 16, kBody,    "if they squeal or     "},
    {14, 17, kBody,    "grind, the car pulls, "},
    { 6, 18, kBody,    "or the pedal feels soft, low  "},
    { 6, 19, kBody,    "or shaky.                     "},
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
    {.texts = kPage8},
    {.texts = kPage9},
    {.texts = kPage10},
    {.texts = kPage11},
    {.texts = kPage12},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "ENGINE OFF, PARKING BRAKE ON, AND"},
    { 5,  3, kWarning, "LET IT COOL BEFORE YOU REACH IN."},
    { 5,  4, kWarning, "NEVER OPEN A HOT RADIATOR CAP."},
    { 5,  5, kWarning, "WEAR GOGGLES AT THE BATTERY. NEVER"},
    { 5,  6, kWarning, "GO UNDER A CAR HELD BY A JACK."},
    { 8,  8, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 10, kMenu,    "(V) VIEW ENGINE AND TIRE"},
    { 8, 12, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 14, kMenu,    "(P) PRINT MAINTENANCE CHECK LIST"},
    { 8, 16, kMenu,    "(K) AUTOMOBILE MAINTENANCE"},
    { 2, 18, kMenu,    "(You must have a printer on line for P)"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'V', Screen::picture(kSection, 0)},
    {'Q', Screen::hand_back(kQuitLetter)},
    {'P', Screen::print_check_list(kSection)},
    {'K', Screen::page(kSection, 0)},
});
// clang-format on

// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows =
    chain_rows(kSection, "(K) AUTOMOBILE MAINTENANCE MENU", kAutomobileChain);
constexpr auto kPictures = chain_steps(kPictureRows, kAutomobileChain);

}  // namespace

constinit const GuideSection kAutomobileMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {10, 3, kTitle, "AUTOMOBILE MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = false,
                 .print_command = "copy autolist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

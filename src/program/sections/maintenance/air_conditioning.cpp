// Air-conditioning maintenance: fourteen pages of six procedures, the mini-menu that prints the
// check list, and the four air-conditioner pictures.
#include <array>

#include "program/sections/maintenance/maintenance.h"
#include "program/sections/sections.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

constexpr SectionId kSection = SectionId::AirConditioningMaintenance;

// Every page writes rows 7, 8 and 13 to 19 in full, so it looks the same whichever way it is
// reached.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 9,  7, kBody,    "#1.  CHANGE AIR FILTERS   "},
    { 7,  8, kBody,    "                           "},
    {14, 13, kBody,    "Changing or cleaning  "},
    {14, 14, kBody,    "the air filter is the "},
    {14, 15, kBody,    "most important service"},
    {14, 16, kBody,    "you can give your air "},
    {14, 17, kBody,    "conditioner. A clogged"},
    { 6, 18, kBody,    "filter cuts the air flow and  "},
    { 6, 19, kBody,    "can cause major damage.       "},
});

constexpr auto kPage2 = std::to_array<ScreenText>({
    { 9,  7, kBody,    "#1. CHANGE AIR FILTERS  "},
    {15,  8, kBody,    "  (Continued)"},
    {14, 13, kBody,    "Check the filter each "},
    {14, 14, kBody,    "month. Change it when "},
    {14, 15, kBody,    "dirty, at least every "},
    {14, 16, kBody,    "3 months; thick media "},
    {14, 17, kBody,    "filters as the maker  "},
    { 6, 18, kBody,    "says. Washable ones: rinse and"},
    { 6, 19, kBody,    "dry. Arrow points to blower.  "},
});

constexpr auto kPage3 = std::to_array<ScreenText>({
    { 9,  7, kBody,    "#1. CHANGE AIR FILTERS  "},
    { 7,  8, kBody,    "          (Continued)      "},
    {14, 13, kBody,    "When changing filters,"},
    {14, 14, kBody,    "dust or vacuum the    "},
    {14, 15, kBody,    "filter grilles and air"},
    {14, 16, kBody,    "diffusers. Clean the  "},
    {14, 17, kBody,    "ceiling and walls near"},
    { 6, 18, kBody,    "the vents with the vacuum's   "},
    { 6, 19, kBody,    "soft brush attachment.        "},
});

constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Most units have two   "},
    {14, 14, kBody,    "motors to oil: the    "},
    {14, 15, kBody,    "evaporator motor and  "},
    {14, 16, kBody,    "the condenser motor.  "},
    {14, 17, kBody,    "Some units drive both "},
    { 6, 18, kBody,    "coils' fans from one motor.   "},
    { 6, 19, kWarning, "TURN OFF POWER WHEN SERVICING."},
});

constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "          (Continued)      "},
    {14, 13, kBody,    "Power off. Oil motors "},
    {14, 14, kBody,    "once a year if they   "},
    {14, 15, kBody,    "serve cooling only,   "},
    {14, 16, kBody,    "twice if they also    "},
    {14, 17, kBody,    "serve the furnace.    "},
    { 6, 18, kBody,    "A few drops of non-detergent  "},
    { 6, 19, kBody,    "SAE 20 motor oil per bushing. "},
});

constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "          (Continued)      "},
    {14, 13, kBody,    "Wipe up any spilled   "},
    {14, 14, kBody,    "oil. Belt-driven      "},
    {14, 15, kBody,    "blowers and fans also "},
    {14, 16, kBody,    "have bushings to oil. "},
    {14, 17, kBody,    "Replace belts that are"},
    { 6, 18, kBody,    "cracked, frayed or worn.      "},
    { 6, 19, kBody,    "Power off before belt work.   "},
});

constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #3.  ELECTRICAL CONTROLS    "},
    { 7,  8, kBody,    "                            "},
    {14, 13, kBody,    "At the beginning of   "},
    {14, 14, kBody,    "each summer season,   "},
    {14, 15, kBody,    "inspect the unit's    "},
    {14, 16, kBody,    "electrical controls.  "},
    {14, 17, kWarning, "CAUTION: "},
    {23, 17, kWarning, "Turn off the "},
    { 6, 18, kWarning, "unit's power before removing  "},
    { 6, 19, kWarning, "the control panel cover.      "},
});

constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #3.  ELECTRICAL CONTROLS    "},
    { 7,  8, kBody,    "         (Continued)      "},
    {14, 13, kBody,    "Power off at the      "},
    {14, 14, kBody,    "disconnect. Look for  "},
    {14, 15, kBody,    "burned or cracked wire"},
    {14, 16, kBody,    "insulation, tighten   "},
    {14, 17, kBody,    "screw-down terminals, "},
    { 6, 18, kBody,    "vacuum the panel. Never touch "},
    { 6, 19, kBody,    "the capacitor: a tech's job.  "},
});

constexpr auto kPage9 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #4.  CLEAN COILS       "},
    { 7,  8, kBody,    "                      "},
    {14, 13, kBody,    "A dirty evaporator or "},
    {14, 14, kBody,    "condenser coil chokes "},
    {14, 15, kBody,    "the air flow and can  "},
    {14, 16, kBody,    "cause major damage.   "},
    {14, 17, kBody,    "Check the condenser   "},
    { 6, 18, kBody,    "coil at the beginning of each "},
    { 6, 19, kBody,    "summer season.                "},
});

constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #4.  CLEAN COILS       "},
    { 7,  8, kBody,    "         (Continued)       "},
    {14, 13, kBody,    "Some evaporator coils "},
    {14, 14, kBody,    "are hard to reach and "},
    {14, 15, kBody,    "need ducting taken    "},
    {14, 16, kBody,    "apart. Have your      "},
    {14, 17, kBody,    "service contractor    "},
    { 6, 18, kBody,    "show you how. Check the       "},
    { 6, 19, kBody,    "evaporator coil every 2 years."},
});

constexpr auto kPage11 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #4.  CLEAN COILS      "},
    { 7,  8, kBody,    "         (Continued)        "},
    {14, 13, kBody,    "Power off. Clean the  "},
    {14, 14, kBody,    "finned coils with a   "},
    {14, 15, kBody,    "soft coil brush along "},
    {14, 16, kBody,    "the fins, not across. "},
    {14, 17, kBody,    "A coil too dirty for a"},
    { 6, 18, kBody,    "brush should be cleaned by    "},
    { 6, 19, kBody,    "your service contractor.      "},
});

constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "#5.  PROFESSIONAL SERVICE    "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "An air conditioning   "},
    {14, 14, kBody,    "system is complex:    "},
    {14, 15, kBody,    "have it serviced by a "},
    {14, 16, kBody,    "licensed service      "},
    {14, 17, kBody,    "contractor every other"},
    { 6, 18, kBody,    "year.                         "},
    { 6, 19, kBody,    "                              "},
});

constexpr auto kPage13 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #6.  EVAPORATIVE COOLERS    "},
    { 7,  8, kBody,    "     (Service for summer)  "},
    {14, 13, kBody,    "Power off. Replace the"},
    {14, 14, kBody,    "pads. Oil the motor,  "},
    {14, 15, kBody,    "pump and blower       "},
    {14, 16, kBody,    "bushings. Clean the   "},
    {14, 17, kBody,    "sump, connect the     "},
    { 6, 18, kBody,    "water line, fill the sump, set"},
    { 6, 19, kBody,    "the float; check, fit V-belt. "},
});

constexpr auto kPage14 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #6.  EVAPORATIVE COOLERS    "},
    { 7,  8, kBody,    "     (Service for winter)    "},
    {14, 13, kBody,    "Power off. Drain and  "},
    {14, 14, kBody,    "clean the sump; shut  "},
    {14, 15, kBody,    "off and disconnect the"},
    {14, 16, kBody,    "water line; oil the   "},
    {14, 17, kBody,    "pump; remove and check"},
    { 6, 18, kBody,    "the V-belt; leave it off.     "},
    { 6, 19, kBody,    "Cover with a waterproof tarp. "},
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
    {.texts = kPage13},
    {.texts = kPage14},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "ALWAYS DISCONNECT THE POWER, OR"},
    { 5,  3, kWarning, "SWITCH OFF THE CIRCUIT BREAKER"},
    { 5,  4, kWarning, "BEFORE REMOVING ANY PANEL OF"},
    { 5,  5, kWarning, "AN A/C UNIT."},
    { 8,  8, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 10, kMenu,    "(V) VIEW AIR CONDITIONERS"},
    { 8, 12, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 14, kMenu,    "(P) PRINT MAINTENANCE CHECK LIST"},
    { 8, 16, kMenu,    "(A) AIRCONDITIONING MANINTENANCE "},
    { 2, 18, kMenu,    "(You must have a printer on line for P)"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, 0)},
    {'Q', Screen::quit_confirmation()},
    {'P', Screen::print_check_list(kSection)},
    {'A', Screen::page(kSection, 0)},
});

// The repair guide's four pictures, with this section's captions and ways back.
constexpr auto kUnitCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) RETURN TO MAIN MENU"},
    {1, 184, "(A) AIR CONDITIONING MAINTANCE MENU"},
    {1, 192, "(V) VIEW A 'SPLIT' AIR CONDITIONER SYSTEM"},
});
constexpr auto kUnitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, 1)},
});
constexpr auto kSplitCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN MENU"},
    {1, 9, "(A) AIR CONDITIONING MENU"},
    {1, 17, "(V) VIEW AIRCONDITIONER CONTROLS"},
});
constexpr auto kSplitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, 2)},
});
constexpr auto kControlsCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO A/C MAINT     (V) VIEW SCHMATIC"},
});
constexpr auto kControlsKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, 3)},
});
constexpr auto kSchematicCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAIN"},
    {361, 185, "(A) AIRCONDITIONING MAINTENANCE"},
});
constexpr auto kSchematicKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "acart.pic", .captions = kUnitCaptions, .keys = kUnitKeys},
    {.file_name = "acart2.pic", .captions = kSplitCaptions, .keys = kSplitKeys},
    {.file_name = "acart7.pic", .captions = kControlsCaptions, .keys = kControlsKeys},
    {.file_name = "acart04.pic", .captions = kSchematicCaptions, .keys = kSchematicKeys},
});
static_assert(pictures_are_staged(kPictures));

}  // namespace

constinit const GuideSection kAirConditioningMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {7, 3, kTitle, " AIR CONDITIONING MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = false,
                 .print_command = "copy aclist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

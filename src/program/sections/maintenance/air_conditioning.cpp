// Air-conditioning maintenance: its pages of procedures, the mini-menu that prints the
// check list, and the air-conditioner pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every Screen target built in this file names this section, so each mapped key leads into this
// section's pages, mini-menu or pictures and never into another section's.
constexpr SectionId kSection = SectionId::AirConditioningMaintenance;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kUnit = 0;
// Index 1 of kPictures. The unit picture's 'V' key leads here, so the four steps form a chain 0,
// 1, 2, 3 that the V keys walk in order.
constexpr std::uint8_t kSplit = 1;
// Index 2. In this file it is reached only through the split picture's 'V'.
constexpr std::uint8_t kControls = 2;
// Index 3 and the end of the chain. Its keys offer no 'V', so from here the user can only go to
// the main menu or the mini-menu.
constexpr std::uint8_t kSchematic = 3;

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

// This is page index 1. Row 8 starts at column 15 here, but the text "  (Continued)" is 13
// characters, so it covers columns 15 to 27. That lies inside the 27 blanks kPage1 writes from
// column 7 (columns 7 to 33).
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

// The body rows keep one grid: 22 characters from column 14 on rows 13 to 17, and 30 from column 6
// on rows 18 and 19. Both blocks therefore end at column 35 (14+22-1 and 6+30-1), so a shorter
// text would leave the previous page's characters showing.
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

// Topic #2 starts here. Its heading and blank row 8 are 28 and 29 characters from column 7. Row 19
// is the only kWarning text on the three lubrication pages, and it is still padded to the full 30
// columns.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Most motors today are "},
    {14, 14, kBody,    "sealed; oil only those"},
    {14, 15, kBody,    "with oil ports. Switch"},
    {14, 16, kBody,    "off the indoor unit's "},
    {14, 17, kBody,    "switch and the outdoor"},
    { 6, 18, kBody,    "disconnect; prove dead first. "},
    { 6, 19, kWarning, "TURN OFF POWER WHEN SERVICING."},
});

// Page index 4. It is a continuation, so row 8 carries "(Continued)" where kPage4 wrote blanks.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "          (Continued)      "},
    {14, 13, kBody,    "Indoor switch, outdoor"},
    {14, 14, kBody,    "disconnect off, proven"},
    {14, 15, kBody,    "dead: oil only motors "},
    {14, 16, kBody,    "with oil ports, yearly"},
    {14, 17, kBody,    "(furnace blower: fall)"},
    { 6, 18, kBody,    "A few drops of non-detergent  "},
    { 6, 19, kBody,    "SAE 20 motor oil per port.    "},
});

// Last lubrication page, index 5. The next page starts topic #3 and blanks row 8 again.
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  LUBRICATION       "},
    { 7,  8, kBody,    "          (Continued)      "},
    {14, 13, kBody,    "Wipe up spilled oil.  "},
    {14, 14, kBody,    "Belt-driven blowers:  "},
    {14, 15, kBody,    "with the indoor unit's"},
    {14, 16, kBody,    "switch off and proven "},
    {14, 17, kBody,    "dead, oil bushings at "},
    { 6, 18, kBody,    "oil ports only; replace belts "},
    { 6, 19, kBody,    "that are cracked or worn.     "},
});

// This page has ten texts instead of nine. Row 17 is written as two texts: 9 characters at column
// 14 (columns 14 to 22) and 13 at column 23 (columns 23 to 35). Together they cover the same
// columns as one 22-character row. Rows 17 to 19 all draw in kWarning, so the colour in force
// changes back with the next page's first kBody text.
constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #3.  ELECTRICAL CONTROLS    "},
    { 7,  8, kBody,    "                            "},
    {14, 13, kBody,    "Each spring, look over"},
    {14, 14, kBody,    "the controls. Keep the"},
    {14, 15, kBody,    "outdoor unit 2 ft (60 "},
    {14, 16, kBody,    "cm) clear, snow too.  "},
    {14, 17, kWarning, "CAUTION: "},
    {23, 17, kWarning, "Switch off at"},
    { 6, 18, kWarning, "disconnect and indoor switch; "},
    { 6, 19, kWarning, "prove dead before opening it. "},
});

// Row 8's text begins with 9 blanks, which puts "(Continued)" at columns 16 to 26.
constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #3.  ELECTRICAL CONTROLS    "},
    { 7,  8, kBody,    "         (Continued)      "},
    {14, 13, kBody,    "Look, don't touch: the"},
    {14, 14, kBody,    "capacitor holds charge"},
    {14, 15, kBody,    "and 24 V can stay live"},
    {14, 16, kBody,    "with the disconnect   "},
    {14, 17, kBody,    "off. Burned or cracked"},
    { 6, 18, kBody,    "wires, loose or scorched parts"},
    { 6, 19, kBody,    "are a technician's job.       "},
});

// Row 8 here is 22 blanks, columns 7 to 28. That covers the "(Continued)" kPage8 wrote at columns
// 16 to 26.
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

// Page index 9, the first of two continuation pages for the coil topic.
constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #4.  CLEAN COILS       "},
    { 7,  8, kBody,    "         (Continued)       "},
    {14, 13, kBody,    "Many evaporator coils "},
    {14, 14, kBody,    "sit in a sealed case: "},
    {14, 15, kBody,    "your contractor cleans"},
    {14, 16, kBody,    "them yearly. Spring:  "},
    {14, 17, kBody,    "indoor unit switched  "},
    { 6, 18, kBody,    "off, clear the drain line, pan"},
    { 6, 19, kBody,    "and float switch; no bypass.  "},
});

// Page index 10. The next page, topic #5, blanks row 8 with 29 spaces from column 7, covering this
// page's marker.
constexpr auto kPage11 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "      #4.  CLEAN COILS      "},
    { 7,  8, kBody,    "         (Continued)        "},
    {14, 13, kBody,    "Disconnect off, proven"},
    {14, 14, kBody,    "dead: brush the finned"},
    {14, 15, kBody,    "condenser coil with a "},
    {14, 16, kBody,    "soft coil brush, along"},
    {14, 17, kBody,    "the fins, not across. "},
    { 6, 18, kBody,    "A coil too dirty for a brush: "},
    { 6, 19, kBody,    "your service contractor.      "},
});

// Topic #5 takes a single page, so no continuation follows it.
constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "#5.  PROFESSIONAL SERVICE    "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Have a licensed       "},
    {14, 14, kBody,    "contractor service the"},
    {14, 15, kBody,    "system every year: in "},
    {14, 16, kBody,    "spring (heat pumps:   "},
    {14, 17, kBody,    "spring and fall).     "},
    { 6, 18, kBody,    "Refrigerant: a tech certified "},
    { 6, 19, kBody,    "by EPA (US) or your province. "},
});

// Topic #6 uses row 8 for a season subtitle instead of "(Continued)". Both of its pages therefore
// write row 8 with text, not blanks.
constexpr auto kPage13 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #6.  EVAPORATIVE COOLERS    "},
    { 7,  8, kBody,    "     (Service for summer)  "},
    {14, 13, kBody,    "Off and proven dead:  "},
    {14, 14, kBody,    "new pads; oil only    "},
    {14, 15, kBody,    "ported bearings; clean"},
    {14, 16, kBody,    "the sump, connect the "},
    {14, 17, kBody,    "water, set the float. "},
    { 6, 18, kBody,    "Fit the V-belt. Roof unit: use"},
    { 6, 19, kBody,    "a ladder safely (4 to 1 rule) "},
});

// Index 13, the last page. kPages lists the pages in display order, so this is the 14th entry.
constexpr auto kPage14 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #6.  EVAPORATIVE COOLERS    "},
    { 7,  8, kBody,    "     (Service for winter)    "},
    {14, 13, kBody,    "Off and proven dead:  "},
    {14, 14, kBody,    "drain, clean the sump;"},
    {14, 15, kBody,    "shut off and drain the"},
    {14, 16, kBody,    "water line. Close the "},
    {14, 17, kBody,    "ceiling vent. Take the"},
    { 6, 18, kBody,    "V-belt off and keep it. Cover "},
    { 6, 19, kBody,    "with a breathable cover.      "},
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
    { 5,  2, kWarning, "TURN OFF OUTDOOR DISCONNECT AND"},
    { 5,  3, kWarning, "INDOOR UNIT SWITCH; PROVE DEAD"},
    { 5,  4, kWarning, "FIRST. EVEN OFF, NEVER TOUCH"},
    { 5,  5, kWarning, "A CAPACITOR."},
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
    {'V', Screen::picture(kSection, kUnit)},
    {'Q', Screen::quit_confirmation()},
    {'P', Screen::print_check_list(kSection)},
    {'A', Screen::page(kSection, 0)},
});

// The repair guide's pictures, with this section's captions and ways back.
constexpr auto kUnitCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) RETURN TO MAIN MENU"},
    {1, 184, "(A) AIR CONDITIONING MAINTANCE MENU"},
    {1, 192, "(V) VIEW A 'SPLIT' AIR CONDITIONER SYSTEM"},
});
// Each entry matches a caption in kUnitCaptions. The caption tells the user the letter, and this
// table acts on it, so the two must be changed together.
constexpr auto kUnitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kSplit)},
});
// These three captions sit at the same first coordinate, with the second rising by 8 from one
// caption to the next.
constexpr auto kSplitCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN MENU"},
    {1, 9, "(A) AIR CONDITIONING MENU"},
    {1, 17, "(V) VIEW AIRCONDITIONER CONTROLS"},
});
// 'V' moves on to kControls, the next step in the chain.
constexpr auto kSplitKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'A', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kControls)},
});
// Both choices share one caption line here, unlike the earlier steps.
constexpr auto kControlsCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO A/C MAINT     (V) VIEW SCHMATIC"},
});
// Unlike the other steps, 'R' here leads to the section's mini-menu, not the main menu, and there
// is no 'A' key.
constexpr auto kControlsKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kSchematic)},
});
// Two captions share the second coordinate 185 and are set apart by the first.
constexpr auto kSchematicCaptions = std::to_array<PictureCaption>({
    {1, 185, "(R) RETURN TO MAIN"},
    {361, 185, "(A) AIRCONDITIONING MAINTENANCE"},
});
// No 'V' entry, so the chain of pictures ends at this step.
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
// The build stops here if pictures_are_staged rejects the table.
static_assert(pictures_are_staged(kPictures));
// Each of these ties an index constant to the file at that position. Reordering kPictures without
// updating the constants then fails to compile, instead of a key opening the wrong picture.
static_assert(step_shows(kPictures, kUnit, "acart.pic"));
static_assert(step_shows(kPictures, kSplit, "acart2.pic"));
static_assert(step_shows(kPictures, kControls, "acart7.pic"));
// The menu's 'V' enters at kUnit, and only the chain of V keys above reaches this last step.
static_assert(step_shows(kPictures, kSchematic, "acart04.pic"));

}  // namespace

// constinit requires constant initialization, so this section is fully built before any dynamic
// initializer in another file can read it. The mini-menu's 'A' restarts the pages at index 0,
// which is kPage1.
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

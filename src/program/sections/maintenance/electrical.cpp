// Electrical maintenance: its pages of procedures, the mini-menu that prints the check list,
// and the schematic and meter pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every Screen target in this file is built with this value, so each key here leads to a screen of
// the electrical guide.
constexpr SectionId kSection = SectionId::ElectricalMaintenance;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kSchematic = 0;
// Reached only through the schematic picture's V key; the mini-menu has no key for it.
constexpr std::uint8_t kReceptacle = 1;
// The M key's target, which starts the second chain of pictures.
constexpr std::uint8_t kMeters = 2;
// Reached only through the meters picture's V key. Its R and M keys are the only way out of the
// meters chain.
constexpr std::uint8_t kAmmeter = 3;

// Every body row is written out to the end of its region, so nothing of the page before shows.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #1.  SAFETY INSPECTION  "},
    { 8,  8, kBody,    "                          "},
    {14, 13, kBody,    "Press TEST on each    "},
    {14, 14, kBody,    "GFCI/AFCI monthly: it "},
    {14, 15, kBody,    "must trip. Check cords"},
    {14, 16, kBody,    "and plugs for frays,  "},
    {14, 17, kBody,    "scorch marks and parts"},
    { 6, 18, kBody,    "warm to touch. "},
    {21, 18, kWarning, "CAUTION: "},
    {30, 18, kWarning, "Never "},
    { 6, 19, kWarning, "touch bare wires or terminals."},
});

// Row 7 keeps page 1's heading.
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  8, kBody,    "           (Continued)       "},
    {14, 13, kBody,    "Check receptacles,    "},
    {14, 14, kBody,    "switches and fixtures "},
    {14, 15, kBody,    "for damage; tighten   "},
    {14, 16, kBody,    "only what you find    "},
    {14, 17, kBody,    "loose.      "},
    {26, 17, kWarning, "CAUTION:  "},
    { 6, 18, kWarning, "Turn the breaker OFF and prove"},
    { 6, 19, kWarning, "every wire dead before work.  "},
});

// No heading rows: those of the page it was reached from stay.
constexpr auto kPage3 = std::to_array<ScreenText>({
    {14, 13, kWarning, "CAUTION:"},
    {22, 13, kWarning, " Make sure all"},
    {14, 14, kWarning, "breakers are labeled  "},
    {14, 15, kWarning, "correctly. Test each  "},
    {14, 16, kWarning, "wire with a voltmeter "},
    {14, 17, kWarning, "tried on a live one   "},
    { 6, 18, kWarning, "before and after: a no-contact"},
    { 6, 19, kWarning, "pen alone is no proof of dead."},
});

// 1440 W is 80 % of 15 A at 120 V (1800 W), and 1920 W is 80 % of 20 A at 120 V (2400 W). Rows 13
// and 14 change colour partway along: the pieces at columns 22 and 28 begin exactly where the
// piece before ends.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #1.  SAFETY INSPECTION   "},
    { 7,  8, kBody,    "            (CONTINUED)    "},
    {14, 13, kWarning, "CAUTION:"},
    {22, 13, kWarning, " Never over-  "},
    {14, 14, kWarning, "load circuits."},
    {28, 14, kBody,    " Add up "},
    {14, 15, kBody,    "the watts of what runs"},
    {14, 16, kBody,    "at once: keep it under"},
    {14, 17, kBody,    "1440 W on 15 A, 1920 W"},
    { 6, 18, kBody,    "on 20 A (80 %). Amps: a clamp "},
    { 6, 19, kBody,    "meter on a line splitter.     "},
});

// The caution begins on row 16 at column 14, and kWarning holds from there to the bottom of the
// page. Row 16 is split at column 23: "CAUTION: " takes columns 14 to 22 and the rest takes 23 to
// 35.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #2.  ELECTRICAL FIXTURE   "},
    { 7,  8, kBody,    "           MAINTENANCE    "},
    {14, 13, kBody,    "Every 90 days or so,  "},
    {14, 14, kBody,    "dust cover plates and "},
    {14, 15, kBody,    "cool fixtures.        "},
    {14, 16, kWarning, "CAUTION: "},
    {23, 16, kWarning, "Turn the     "},
    {14, 17, kWarning, "circuit breakers OFF  "},
    { 6, 18, kWarning, "and prove dead before cleaning"},
    { 6, 19, kWarning, "fixtures; nothing in the slots"},
});

// Row 13 is split at column 23, and row 18's sentence runs into row 19 at the same column-6 width.
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #3.  CIRCUIT BREAKERS   "},
    { 7,  8, kBody,    "      (ANNUAL MAINTENANCE)  "},
    {14, 13, kWarning, "CAUTION: "},
    {23, 13, kWarning, "ELECTRICAL   "},
    {14, 14, kWarning, "SHOCK HAZZARD!       "},
    {30, 14, kBody,    "Yearly"},
    {14, 15, kBody,    "check the panel: rust,"},
    {14, 16, kBody,    "water, scorch, heat,  "},
    {14, 17, kBody,    "buzzing. Open only its"},
    { 6, 18, kBody,    "door, to reset or TEST. Inner "},
    { 6, 19, kBody,    "cover: electrician (live lugs)"},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.texts = kPage1},
    {.texts = kPage2},
    {.texts = kPage3},
    {.texts = kPage4},
    {.texts = kPage5},
    {.texts = kPage6},
});

// The notice stands one line to a row from the top-left corner; the menu lines follow it.
// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 1,  1, kWarning, "    ALWAYS TURN OFF THE BREAKER AND"},
    { 1,  2, kWarning, "    PROVE DEAD BEFORE WORKING ON A"},
    { 1,  3, kWarning, "    CIRCUIT, RECEPTACLE OR FIXTURE."},
    { 1,  4, kWarning, "    UNPLUG LAMPS AND APPLIANCES"},
    { 1,  5, kWarning, "    BEFORE REPAIRING OR SERVICING."},
    { 8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 11, kMenu,    "(V) VIEW ELECTRICAL SCHEMATIC"},
    { 8, 13, kMenu,    "(M) METERS(AMP,VOLT,OHM)"},
    { 8, 15, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 17, kMenu,    "(P) PRINT MAINTENANCE RECORD"},
    { 8, 19, kMenu,    "(E) ELECTRICAL MAINTENANCE "},
    { 1, 21, kMenu,    "(You must have a printer on line for P )"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, kSchematic)},
    {'M', Screen::picture(kSection, kMeters)},
    {'Q', Screen::quit_confirmation()},
    {'P', Screen::print_check_list(kSection)},
    {'E', Screen::page(kSection, 0)},
});

// Schematic 1 and 2: the electrical schematic, then the receptacle schematic.
constexpr auto kSchematicCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO ELECTRICAL MAINTENANCE MENU"},
    {1, 9, "(V) VIEW RECEPTICLE SCHEMATIC"},
});
// R goes back to this section's mini-menu and V moves on to the receptacle schematic, which is the
// only way to reach it.
constexpr auto kSchematicKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kReceptacle)},
});
// Placed at 40,161 and 40,169 rather than at the top-left 1,1 and 1,9 used on the schematic before
// it.
constexpr auto kReceptacleCaptions = std::to_array<PictureCaption>({
    {40, 161, "(R) RETURN TO MAIN"},
    {40, 169, "(E) ELECTRICAL MAINTENANCE MENU"},
});
// Here R goes to the main menu and E to the mini-menu, while R on the schematic goes to the
// mini-menu. What a letter opens depends on the picture where it is pressed.
constexpr auto kReceptacleKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'E', Screen::mini_menu(kSection)},
});

// Meter 1 and 2: the meters, then the ammeter. The first is left only forwards.
constexpr auto kMetersCaptions = std::to_array<PictureCaption>({
    {1, 1, "(V)IEW AMPMETER"},
});
// With V as its one key, this picture has no direct way back to either menu. A way back would need
// both a caption and a key added.
constexpr auto kMetersKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kAmmeter)},
});
// The captions match the two keys below: R leads to the main menu and M to the mini-menu.
constexpr auto kAmmeterCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R)ETURN TO MAIN"},
    {1, 9, "(M)AINTENANCE MENU"},
});
// On the mini-menu, M is the key that opened kMeters; here M returns to that mini-menu.
constexpr auto kAmmeterKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'M', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "elart.pic", .captions = kSchematicCaptions, .keys = kSchematicKeys},
    {.file_name = "elart00.pic", .captions = kReceptacleCaptions, .keys = kReceptacleKeys},
    {.file_name = "meter.pic", .captions = kMetersCaptions, .keys = kMetersKeys},
    {.file_name = "ampro.pic", .captions = kAmmeterCaptions, .keys = kAmmeterKeys},
});
// A compile-time check on the whole step table. If it fails, the build stops.
static_assert(pictures_are_staged(kPictures));
// Each of these asserts ties an index constant to its file, so reordering kPictures without
// updating kSchematic to kAmmeter stops the build.
static_assert(step_shows(kPictures, kSchematic, "elart.pic"));
// Ties kReceptacle, the schematic's V target.
static_assert(step_shows(kPictures, kReceptacle, "elart00.pic"));
// Ties kMeters, the M key's target.
static_assert(step_shows(kPictures, kMeters, "meter.pic"));
// Ties kAmmeter, the meters picture's V target.
static_assert(step_shows(kPictures, kAmmeter, "ampro.pic"));

}  // namespace

// The only name this file exports. The title's three leading spaces are part of the text.
// print_command copies elclist.prn to the PRN printer device.
constinit const GuideSection kElectricalMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {9, 3, kTitle, "   ELECTRICAL MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = false,
                 .print_command = "copy elclist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

// Troubleshooting household electrical faults: its table pages, the end menu and the schematics.
#include <array>

#include "program/guide/model.h"
#include "program/sections/repair/repair.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace repair;

// Every Screen target in this file is built from kSection, so the end menu's keys and both
// pictures' keys stay inside the electrical guide.
constexpr SectionId kSection = SectionId::ElectricalRepair;

// Picture steps by index, each checked against its file below the steps.
constexpr std::uint8_t kSchematic = 0;
// Both constants index kPictures: 0 is its first entry, elart.pic, and 1 its second, elart00.pic.
// If that array is reordered without changing these, the static_asserts below stop the build.
constexpr std::uint8_t kReceptacle = 1;

// One letter each keeps the cell column of the tables narrow.
// NOLINTBEGIN(readability-identifier-naming)
constexpr Cell T = Cell::Trouble;
constexpr Cell C = Cell::Cause;
constexpr Cell R = Cell::Remedy;
// NOLINTEND(readability-identifier-naming)

// clang-format off
//                                              row cell  text
constexpr auto kPage1 = std::to_array<CellLine>({
    { 7, T, "1.  No power"},
    {11, T, "2.  No power to a room or"},
    {12, T, "    area."},
    {18, T, "3.  No power to one"},
    {19, T, "    receptacle."},

    { 7, C, "1.  No power from utility"},
    { 8, C, "1A. No power inside house"},
    {11, C, "1.  The circuit breaker"},
    {12, C, "    for that area is off"},
    {13, C, "    or tripped."},
    {18, C, "1.  Defective receptacle."},

    { 7, R, "1.  Call utility company"},
    { 8, R, "1A. Reset the main once;"},
    { 9, R, "    trips: electrician."},
    {11, R, "1.  Reset it once: OFF,"},
    {12, R, "    ON. Fuse: same amps,"},
    {13, R, "    never larger. RESET"},
    {14, R, "    GFCIs: kitchen, bath"},
    {15, R, "2.  Breaker trips again:"},
    {16, R, "    call an electrician."},
    {18, R, "1.  RESET GFCIs, try its"},
    {19, R, "    switch; then off,"},
    {20, R, "    prove dead, replace."},
});

// Page 2 carries trouble 3 over from page 1. Its trouble text is repeated with "(continued)" and
// its causes go on at 2 and 3, while each cause's remedies number from 1 again. Rows line the
// columns up: cause 3 at rows 12 to 14 sits beside its remedy at rows 12 and 13.
constexpr auto kPage2 = std::to_array<CellLine>({
    { 7, T, "3.  No power to one"},
    { 8, T, "    receptacle."},
    { 9, T, "      (continued)"},
    {16, T, "4.  Excessively warm"},
    {17, T, "    switch, receptacle,"},
    {18, T, "    breaker or wire."},

    { 7, C, "2.  Loose or burned wire"},
    { 8, C, "    in the circuit from"},
    { 9, C, "    the breaker."},
    {12, C, "3.  Defective on-off"},
    {13, C, "    switch in the"},
    {14, C, "    receptacle's circuit."},
    {16, C, "1.  Overloaded circuit."},

    { 7, R, "1.  Breaker off, prove"},
    { 8, R, "    dead. Burned wire:"},
    { 9, R, "    an electrician."},
    {12, R, "1.  Try it ON. Bad: off,"},
    {13, R, "    prove dead, replace."},
    {16, R, "1.  Move loads off it."},
    {17, R, "    Hot, scorched: off,"},
    {18, R, "    call an electrician"},
    {19, R, "    (wrong-size breaker,"},
    {20, R, "    aluminum wiring?)."},
});

// Row numbers are the only link between a cause and its remedy. Cause 3 of trouble 4, at row 12,
// pairs with the remedy at rows 12 and 13, so moving one without the other splits the pair on
// screen.
constexpr auto kPage3 = std::to_array<CellLine>({
    { 7, T, "4.  Excessively warm"},
    { 8, T, "    switch, receptacle,"},
    { 9, T, "    breaker or wire."},
    {10, T, "        (Continued)"},
    {15, T, "5.  dim or flickering"},
    {16, T, "    lamp or ceiling"},
    {17, T, "    fixture."},

    { 7, C, "2.  Loose terminal or"},
    { 8, C, "    connection."},
    {12, C, "3.  Defective switch or"},
    {13, C, "    receptacle."},
    {15, C, "1.  Loose or burned wire"},
    {16, C, "    at the switch, plug"},
    {17, C, "    or fixture."},
    {19, C, "2.  Bulb; LED on dimmer."},

    { 7, R, "1.  Breaker off, prove"},
    { 8, R, "    dead; tighten device"},
    { 9, R, "    terminals, splices."},
    {10, R, "    Panel: electrician."},
    {12, R, "1.  Off, prove dead; fit"},
    {13, R, "    a tamper-resistant."},
    {15, R, "1.  Breaker off, prove"},
    {16, R, "    dead; tighten, fix"},
    {17, R, "    wire or fixture."},
    {19, R, "2.  Bulb; LED dimmer."},
});

// This is the last of the four pages, index 3 in kPages; the end menu's E key goes back to index
// 0. Cause 2 starts at row 15 to line up with its remedy, which leaves rows 8 to 14 of the cause
// cell empty beside the long first remedy.
constexpr auto kPage4 = std::to_array<CellLine>({
    { 7, T, "6.  Circuit breaker will"},
    { 8, T, "    not reset."},

    { 7, C, "1.  Circuit is shorted."},
    {15, C, "2.  Defective breaker."},

    { 7, R, "1.  Lights off, unplug"},
    { 8, R, "    all; reset it once."},
    { 9, R, "    Holds? Plug items"},
    {10, R, "    back one by one to"},
    {11, R, "    find the faulty one."},
    {12, R, "    Still trips: call an"},
    {13, R, "    electrician."},
    {15, R, "1.  It must be replaced."},
    {16, R, "    (Panel work, and a"},
    {17, R, "    main breaker that"},
    {18, R, "    will not reset, are"},
    {19, R, "    for a licensed"},
    {20, R, "    electrician.)"},
});
// clang-format on

constexpr auto kPages = std::to_array<GuidePage>({
    {.cells = kPage1},
    {.cells = kPage2},
    {.cells = kPage3},
    {.cells = kPage4},
});

// clang-format off
//                                           col row colour  text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    {3,  3, kWarning, "USE EXTREME CAUTION WHEN WORKING ON"},
    {3,  4, kWarning, "ELECTRICAL FIXTURES. WHEN THE JOB"},
    {3,  5, kWarning, "CALLS FOR PROFESSIONAL SERVICE,"},
    {3,  6, kWarning, "CALL A LICENSED ELECTRICAL SERVICE"},
    {3,  7, kWarning, "CONTRACTOR."},
    {3,  9, kWarning, "TURN THE BREAKER OFF, THEN"},
    {3, 10, kWarning, "PROVE DEAD: A VOLTMETER TRIED"},
    {3, 11, kWarning, "ON A LIVE CIRCUIT BEFORE AND"},
    {3, 12, kWarning, "AFTER. ONLY THEN WORK ON IT."},
    {5, 14, kMenu,    "(R) RETURN TO MAIN MENU"},
    {5, 16, kMenu,    "(E) REPEAT ELECTRICAL REPAIR"},
    {5, 18, kMenu,    "(V) VIEW ELECTRICAL SCHEMATIC"},
    {5, 20, kMenu,    "(Q) QUIT PROGRAM  "},
});

//                                            letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'E', Screen::page(kSection, 0)},
    {'V', Screen::picture(kSection, kSchematic)},
    {'Q', Screen::quit_confirmation()},
});

// Picture 1: the electrical schematic.
constexpr auto kSchematicCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO ELECTRICAL MENU"},
    {1, 9, "(V) VIEW RECEPTICLE SCHEMATIC"},
});
// Each key matches a letter printed in kSchematicCaptions, and the two arrays are kept in step by
// hand. R returns to this section's mini menu, and V moves on to the receptacle step, index 1.
constexpr auto kSchematicKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kReceptacle)},
});

// Picture 2: the receptacle schematic. Its E names the maintenance menu but leads to this one.
constexpr auto kReceptacleCaptions = std::to_array<PictureCaption>({
    {40, 161, "(R) RETURN TO MAIN"},
    {40, 169, "(E) ELECTRICAL MAINTENANCE MENU"},
});
// Here R leaves for the main menu rather than going back to the schematic, so the receptacle
// picture has no key that steps back to picture 1. Its captions sit at other pixel positions than
// the schematic's, because each picture places its own.
constexpr auto kReceptacleKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'E', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "elart.pic", .captions = kSchematicCaptions, .keys = kSchematicKeys},
    {.file_name = "elart00.pic", .captions = kReceptacleCaptions, .keys = kReceptacleKeys},
});
// The whole picture array must satisfy pictures_are_staged at compile time, so any step that is
// added or moved has to keep it true.
static_assert(pictures_are_staged(kPictures));
// Each of these asserts pins one index constant to its file name, and a mismatch stops
// compilation.
static_assert(step_shows(kPictures, kSchematic, "elart.pic"));
static_assert(step_shows(kPictures, kReceptacle, "elart00.pic"));

}  // namespace

// constinit makes this object constant-initialized, so code in other files can read the section
// during its own static initialization without depending on initialization order. The tables it
// names are all constexpr, which that requires.
constinit const GuideSection kElectricalRepair{
    .frame = FrameKind::RepairTable,
    .title = {26, 3, repair::kTitle, "     ELECTRICL REPAIR GUIDE"},
    .head_colour = platform::kLightCyan,
    .pages = kPages,
    .end_menu = {.lines = kMenuLines, .letters = kMenuLetters, .selects_mode = true},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

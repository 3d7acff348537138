// Automobile maintenance: its pages of procedures, the mini-menu that prints the check
// list with its date and mileage columns, and the engine-compartment and tire pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/sections/picture_chain.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every Screen target in this file and the chain_rows call below take this value, so each page,
// picture and print key here resolves to the automobile guide and not to another one.
constexpr SectionId kSection = SectionId::AutomobileMaintenance;

// The chain's first picture, checked against its file below the steps.
constexpr std::uint8_t kEngine = 0;

// Every heading and body row is written out to the end of its region, so nothing of the page
// before shows.
// A hybrid with its READY light on starts its engine by itself at any moment: an engine that is
// off is not a car that is off, so every page that sends hands under the hood says how to switch
// the car itself off.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #1.  ENGINE OIL       "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "CAUTION: Ignition or  "},
    {14, 14, kWarning, "power switch OFF,     "},
    {14, 15, kWarning, "READY light out, fob  "},
    {14, 16, kWarning, "away; parking brake on"},
    {14, 17, kWarning, "and the engine cool.  "},
    { 6, 18, kBody,    "Monthly, on level ground, read"},
    { 6, 19, kBody,    "the dipstick (some have none)."},
});

// Repeats topic #1's heading on row 7 and puts "(Continued)" on row 8 over page 1's blank row. A
// text at column 14 is 22 characters and one at column 6 is 30, so both end at column 35 (14 + 22
// = 6 + 30 = 36, the first column past the region).
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #1.  ENGINE OIL       "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Change oil and filter "},
    {14, 14, kBody,    "as the owner's manual "},
    {14, 15, kBody,    "says; often 5,000 to  "},
    {14, 16, kBody,    "7,500 mi (8,000-12,000"},
    {14, 17, kBody,    "km) or yearly, sooner "},
    { 6, 18, kBody,    "with short trips or towing.   "},
    { 6, 19, kBody,    "Use the oil grade it names.   "},
});

// Rows 13 to 19 read as one sentence across the two widths: row 17 breaks mid-phrase at column 35
// and row 18 picks it up at column 6. A reworded line must be refit to exactly 22 or 30
// characters, or the rows after it shift.
constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "       #1.  ENGINE OIL       "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Take used oil, oil    "},
    {14, 14, kBody,    "filters and coolant to"},
    {14, 15, kBody,    "a parts store or      "},
    {14, 16, kBody,    "recycling center,     "},
    {14, 17, kBody,    "never down a drain or "},
    { 6, 18, kBody,    "on the ground. Wipe up coolant"},
    { 6, 19, kBody,    "at once: it poisons pets.     "},
});

// Opens topic #2 with a blank row 8, which is what wipes the "(Continued)" left by page 3. The
// title is centred by the spaces inside its 29 characters, not by its column, so every heading can
// start at column 7.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Check pressure        "},
    {14, 14, kBody,    "monthly, spare too,   "},
    {14, 15, kBody,    "tires cold: parked 3  "},
    {14, 16, kBody,    "hours or driven under "},
    {14, 17, kBody,    "a mile (1.6 km). Set  "},
    { 6, 18, kBody,    "them to the door-post placard,"},
    { 6, 19, kBody,    "never over the sidewall max.  "},
});

// Row 19 pads "it checked." with spaces out to 30 characters, so no tail of the row-19 text before
// it can show after the shorter sentence.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Tire-pressure (TPMS)  "},
    {14, 14, kBody,    "light on: a tire is   "},
    {14, 15, kBody,    "low. Check all four   "},
    {14, 16, kBody,    "cold; set them to the "},
    {14, 17, kBody,    "placard. Flashes, then"},
    { 6, 18, kBody,    "stays on: a system fault; have"},
    { 6, 19, kBody,    "it checked.                   "},
});

// Each imperial depth has its metric figure beside it: 4/32 in. is 3.175 mm, shown as 3 mm, and
// 2/32 in. is 1.5875 mm, shown as 1.6 mm.
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Replace tires at 4/32 "},
    {14, 14, kBody,    "in. (3 mm): wet grip  "},
    {14, 15, kBody,    "is poor by then. 2/32 "},
    {14, 16, kBody,    "in. (1.6 mm), at the  "},
    {14, 17, kBody,    "wear bars, is the     "},
    { 6, 18, kBody,    "legal minimum. Replace any    "},
    { 6, 19, kBody,    "with bulges or cuts.          "},
});

// The rotation range converts as 5,000 mi to about 8,000 km and 8,000 mi to about 12,900 km, shown
// as 13,000. Row 18 breaks after "(8,000-" because that text is exactly 30 characters and ends at
// column 35.
constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #2.  TIRES          "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Age (DOT date code on "},
    {14, 14, kBody,    "the sidewall): replace"},
    {14, 15, kBody,    "at 6 years if the car "},
    {14, 16, kBody,    "maker says so, and by "},
    {14, 17, kBody,    "10 years at the most. "},
    { 6, 18, kBody,    "Rotate: 5,000-8,000 mi (8,000-"},
    { 6, 19, kBody,    "13,000 km) or as manual says. "},
});

// Colour changes between rows here: rows 13 to 15 are kWarning and rows 16 to 19 are kBody. Each
// row keeps one colour across its full 22 or 30 characters.
constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kWarning, "Never open a hot      "},
    {14, 14, kWarning, "radiator or coolant-  "},
    {14, 15, kWarning, "tank cap: it scalds.  "},
    {14, 16, kBody,    "Engine cold, check the"},
    {14, 17, kBody,    "coolant at the see-   "},
    { 6, 18, kBody,    "through tank, between its     "},
    { 6, 19, kBody,    "marks; top up only there.     "},
});

// The topic ends on row 18. Row 19 is still written as 30 spaces so the row-19 sentence of the
// page before is erased.
constexpr auto kPage9 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Brake fluid: if it    "},
    {14, 14, kBody,    "falls, pads are worn  "},
    {14, 15, kBody,    "or it leaks; have the "},
    {14, 16, kBody,    "brakes checked, do not"},
    {14, 17, kBody,    "just top up. Change it"},
    { 6, 18, kBody,    "when the manual says.         "},
    { 6, 19, kBody,    "                              "},
});

// The last page of topic #3. Page 11 starts topic #4 with its own heading and a blank row 8, so no
// "(Continued)" from here carries over.
constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "         #3.  FLUIDS         "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kBody,    "Power steering and    "},
    {14, 14, kBody,    "transmission: as the  "},
    {14, 15, kBody,    "manual says. Keep the "},
    {14, 16, kBody,    "washer tank full; in  "},
    {14, 17, kBody,    "frost, winter washer  "},
    { 6, 18, kBody,    "fluid, never plain water.     "},
    { 6, 19, kBody,    "Never mix up tanks: read caps."},
});

// Row 16 is split so the warning ends in kWarning and the next sentence starts in kBody on the
// same row. "on last. " fills columns 14 to 22 and "Clean        " fills columns 23 to 35, so the
// two pieces meet with no gap and no overlap.
constexpr auto kPage11 = std::to_array<ScreenText>({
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

// Repeats the hybrid power-off steps under the battery topic in kWarning on rows 13 to 17. Rows 18
// and 19 give where the 12 V battery may be, in kBody.
constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "        #4.  BATTERY         "},
    { 7,  8, kBody,    "         (Continued)         "},
    {14, 13, kWarning, "Hybrid or EV: power   "},
    {14, 14, kWarning, "switch OFF, READY     "},
    {14, 15, kWarning, "light out, fob away.  "},
    {14, 16, kWarning, "Never touch the orange"},
    {14, 17, kWarning, "high-voltage parts.   "},
    { 6, 18, kBody,    "Its 12 V battery may be in the"},
    { 6, 19, kBody,    "trunk or under a seat.        "},
});

// Topic #5 fits on one page. Its short title is padded with spaces to 29 characters, 3 before and
// 4 after, so it still reaches column 35.
constexpr auto kPage13 = std::to_array<ScreenText>({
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

// Row 13 sends the reader to "page 1" by number for the power-off steps. Adding or reordering
// pages ahead of kPage1 in kPages would make that reference point at the wrong page.
constexpr auto kPage14 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #6.  BELTS AND HOSES     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Car OFF (see page 1), "},
    {14, 14, kBody,    "engine cool: look for "},
    {14, 15, kBody,    "cracked, glazed or    "},
    {14, 16, kBody,    "frayed belts, and for "},
    {14, 17, kBody,    "cracked, swollen, soft"},
    { 6, 18, kBody,    "or leaking hoses. Replace them"},
    { 6, 19, kBody,    "as the manual says.           "},
});

// A one-page topic whose text fills every body row through row 19, so it needs no all-blank row.
constexpr auto kPage15 = std::to_array<ScreenText>({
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

// The list of brake symptoms starts on row 17 and goes on to rows 18 and 19 at the wider column-6
// width.
constexpr auto kPage16 = std::to_array<ScreenText>({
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

// The recall site on row 17 is plain screen text. It counts against the 22-character width like
// any other row.
constexpr auto kPage17 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #9.  SAFETY RECALLS     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "Twice a year, look up "},
    {14, 14, kBody,    "open recalls by the   "},
    {14, 15, kBody,    "VIN (on the dash, by  "},
    {14, 16, kBody,    "the windshield). US:  "},
    {14, 17, kBody,    "nhtsa.gov/recalls;    "},
    { 6, 18, kBody,    "Canada: Transport Canada's    "},
    { 6, 19, kBody,    "recall site. Repairs are free."},
});

// The last of the 18 pages. kPages below lists them in this order, and the K key on the mini-menu
// opens index 0, kPage1.
constexpr auto kPage18 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #10. A/C AND WINTER     "},
    { 7,  8, kBody,    "                             "},
    {14, 13, kBody,    "A/C refrigerant work  "},
    {14, 14, kBody,    "is for a certified    "},
    {14, 15, kBody,    "shop (new refrigerant "},
    {14, 16, kBody,    "is mildly flammable). "},
    {14, 17, kBody,    "In snow, clear the    "},
    { 6, 18, kBody,    "tailpipe before you idle, and "},
    { 6, 19, kBody,    "never idle in a closed garage."},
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
    {.texts = kPage15},
    {.texts = kPage16},
    {.texts = kPage17},
    {.texts = kPage18},
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 3,  1, kWarning, "CAR OFF (HYBRID: READY LIGHT OUT, FOB"},
    { 3,  2, kWarning, "AWAY; NEVER TOUCH ORANGE CABLES),"},
    { 3,  3, kWarning, "PARKING BRAKE ON, ENGINE COOL: ITS"},
    { 3,  4, kWarning, "FAN CAN START WHEN IT IS OFF. NEVER"},
    { 3,  5, kWarning, "OPEN A HOT RADIATOR OR COOLANT-TANK"},
    { 3,  6, kWarning, "CAP. GOGGLES AT THE BATTERY. UNDER A"},
    { 3,  7, kWarning, "CAR: JACK STANDS, NEVER A JACK ALONE."},
    { 3,  8, kWarning, "NEVER RUN IT IN A CLOSED GARAGE."},
    { 8, 10, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 12, kMenu,    "(V) VIEW ENGINE AND TIRE"},
    { 8, 14, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 16, kMenu,    "(P) PRINT MAINTENANCE CHECK LIST"},
    { 8, 18, kMenu,    "(K) AUTOMOBILE MAINTENANCE"},
    { 2, 20, kMenu,    "(You must have a printer on line for P)"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'V', Screen::picture(kSection, kEngine)},
    {'Q', Screen::hand_back(kQuitLetter)},
    {'P', Screen::print_check_list(kSection)},
    {'K', Screen::page(kSection, 0)},
});
// clang-format on

// The pictures, one after the other, each with the ways back to this menu and the main menu.
constexpr auto kPictureRows =
    chain_rows(kSection, "(K) AUTOMOBILE MAINTENANCE MENU", kAutomobileChain);
// chain_rows above and chain_steps here are both given kAutomobileChain, so the caption rows and
// the steps are built from one list of pictures.
constexpr auto kPictures = chain_steps(kPictureRows, kAutomobileChain);
// Checked at compile time: if this step table fails pictures_are_staged, the build stops instead
// of the guide failing when it is shown.
static_assert(pictures_are_staged(kPictures));
// Ties kEngine, the V key's target, to engine.pic. If the chain is reordered and kEngine is left
// as it is, the build fails here.
static_assert(step_shows(kPictures, kEngine, "engine.pic"));

}  // namespace

// The only name this file exports; every table it points to stays in the unnamed namespace.
// Because of constinit it is set up at constant initialization, so it is ready before any dynamic
// initializer in another file reads it. R and Q use Screen::hand_back with a letter, while the
// other maintenance guides use main_menu() and quit_confirmation(). print_command is a DOS copy of
// autolist.prn to the PRN printer device.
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

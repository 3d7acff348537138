// Tools for the householder, the companion's second guide: one tool or tool family to a page in
// the maintenance frame, the end menu that prints the tool-kit check list, and a picture of each
// tool that has one.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every screen target in this file names this section, so the page, picture, mini-menu and
// check-list jumps all stay inside the tools guide.
constexpr SectionId kSection = SectionId::Tools;

// Picture steps by index, each checked against its file below the steps: the electrical
// testers, then the plumbing tools.
constexpr std::uint8_t kMeter = 0;
// Each index equals a picture's position in kPictures. The electrical chain runs meter 0, then
// testers 1, then ammeter 2. The plumbing chain runs plungers 3 through wrenches 8. Inserting or
// reordering a picture means renumbering every constant after it; the step_shows checks below stop
// the build if one is missed.
constexpr std::uint8_t kTesters = 1;
// The ammeter ends the electrical chain, so its step takes kChainEndKeys rather than a V key of
// its own.
constexpr std::uint8_t kAmmeter = 2;
// Start of the plumbing chain and the target of W on the end menu, just as kMeter is the target of
// E.
constexpr std::uint8_t kPlungers = 3;
// Reached by V from the plungers picture.
constexpr std::uint8_t kSnake = 4;
// Reached by V from the snake picture.
constexpr std::uint8_t kBasinWrench = 5;
// Reached by V from the basin-wrench picture.
constexpr std::uint8_t kSeatTools = 6;
// Reached by V from the seat-tools picture.
constexpr std::uint8_t kDisposerWrench = 7;
// Last plumbing picture; like kAmmeter it takes kChainEndKeys.
constexpr std::uint8_t kWrenches = 8;

// Every page writes its heading rows and every body row out to the end of its region, so nothing
// of the page before shows. The guide opens, as the main program's maintenance guides do, with a
// caution: here the rule every electrical test rests on, that the tester is proven on a live
// circuit before and after.
// clang-format off
//                                         col row colour     text
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "     #1.  VOLT-OHM METER     "},
    { 7,  8, kBody,   "     (PROVING POWER OFF)     "},
    {14, 13, kBody,   "CAUTION: A breaker set"},
    {14, 14, kBody,   "to OFF is not proof.  "},
    {14, 15, kBody,   "Before you touch a    "},
    {14, 16, kBody,   "wire, a meter must    "},
    {14, 17, kBody,   "read zero volts on it."},
    { 6, 18, kBody,   "Test the meter first on a     "},
    { 6, 19, kBody,   "known live receptacle.        "},
    {14, 13, kWarning, "CAUTION:"},
});

// Every row ends at the same column, so it fully covers the same row of the page before. Headings
// start at column 7 with 29 characters, the first five body rows start at column 14 with 22
// characters, and rows 18 and 19 start at column 6 with 30: 7+29 = 14+22 = 6+30 = 36.
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "     #1.  VOLT-OHM METER     "},
    { 7,  8, kBody,   "         (CONTINUED)         "},
    {14, 13, kBody,   "Then test the circuit "},
    {14, 14, kBody,   "hot to neutral, hot to"},
    {14, 15, kBody,   "ground and neutral to "},
    {14, 16, kBody,   "ground; on 240 V, hot "},
    {14, 17, kBody,   "to hot. Last, retest  "},
    { 6, 18, kBody,   "the live receptacle: a meter  "},
    { 6, 19, kBody,   "that fails now proves nothing."},
});

// As on kPage1, the kWarning entry repeats the first eight characters of row 13 at column 14 to
// recolour "CAUTION:". It stands after the body row it covers.
constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "     #1.  VOLT-OHM METER     "},
    { 7,  8, kBody,   "         (CONTINUED)         "},
    {14, 13, kBody,   "CAUTION: For volts the"},
    {14, 14, kBody,   "black lead goes in COM"},
    {14, 15, kBody,   "and the red in the V  "},
    {14, 16, kBody,   "jack, never the AMPS  "},
    {14, 17, kBody,   "jack: across a live   "},
    { 6, 18, kBody,   "circuit that is a dead short  "},
    { 6, 19, kBody,   "that can burn you.            "},
    {14, 13, kWarning, "CAUTION:"},
});

// The fourth and last meter page; the "(CONTINUED)" heading row keeps the 29-character width of
// the pages before it.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "     #1.  VOLT-OHM METER     "},
    { 7,  8, kBody,   "         (CONTINUED)         "},
    {14, 13, kBody,   "Read ohms only on a   "},
    {14, 14, kBody,   "dead circuit. For a   "},
    {14, 15, kBody,   "panel or an appliance "},
    {14, 16, kBody,   "use a meter rated CAT "},
    {14, 17, kBody,   "III 600 V or higher,  "},
    { 6, 18, kBody,   "with leads and probes rated   "},
    { 6, 19, kBody,   "the same.                     "},
});

// The heading moves to tool #2 while keeping the 29-character width, so "VOLT-OHM METER" from
// kPage4 is wholly overwritten.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "    #2.  VOLTAGE TESTERS     "},
    { 7,  8, kBody,   "   (NON-CONTACT, PLUG-IN)    "},
    {14, 13, kBody,   "A non-contact tester  "},
    {14, 14, kBody,   "lights near a live    "},
    {14, 15, kBody,   "wire but can miss one "},
    {14, 16, kBody,   "in shielded cable or  "},
    {14, 17, kBody,   "behind a wall. Use it "},
    { 6, 18, kBody,   "to screen, never to prove a   "},
    { 6, 19, kBody,   "circuit dead: use the meter.  "},
});

// Second testers page; only the heading's second row changes to "(CONTINUED)".
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "    #2.  VOLTAGE TESTERS     "},
    { 7,  8, kBody,   "         (CONTINUED)         "},
    {14, 13, kBody,   "A plug-in tester shows"},
    {14, 14, kBody,   "with three lights if a"},
    {14, 15, kBody,   "receptacle is wired   "},
    {14, 16, kBody,   "wrong. It cannot find "},
    {14, 17, kBody,   "every fault: for odd  "},
    { 6, 18, kBody,   "readings or a warm receptacle "},
    { 6, 19, kBody,   "call a licensed electrician.  "},
});

// Worked figure for the 80 % rule: 0.8 × 15 A = 12 A. The two wires of a cord carry equal and
// opposite current, which is why a clamp around both reads nothing.
constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "    #3.  CLAMP-ON AMMETER    "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Clamp ONE wire only:  "},
    {14, 14, kBody,   "a cord's two wires    "},
    {14, 15, kBody,   "cancel (a line        "},
    {14, 16, kBody,   "splitter reads one).  "},
    {14, 17, kBody,   "A load on 3 hours or  "},
    { 6, 18, kBody,   "more: at most 80 % of the     "},
    { 6, 19, kBody,   "breaker (12 A on a 15 A one). "},
});

// The kWarning entry recolours only the first five characters, "NEVER", of row 18 at column 6, and
// stands after that row.
constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "        #4.  PLUNGERS        "},
    { 7,  8, kBody,   "      (CUP AND FLANGE)       "},
    {14, 13, kBody,   "Cup plunger for sinks "},
    {14, 14, kBody,   "and tubs; flange for  "},
    {14, 15, kBody,   "toilets. Cover the cup"},
    {14, 16, kBody,   "with water; plug any  "},
    {14, 17, kBody,   "overflow with a rag.  "},
    { 6, 18, kBody,   "NEVER plunge a drain holding a"},
    { 6, 19, kBody,   "chemical opener: it splashes. "},
    { 6, 18, kWarning, "NEVER"},
});

// Heading row 8 is 29 blanks, which erases kPage8's "(CUP AND FLANGE)". Here the "NEVER" overlay
// sits on row 16 at column 14, where the word opens that body row.
constexpr auto kPage9 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "    #5.  SNAKE AND AUGER     "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Gloves and goggles on."},
    {14, 14, kBody,   "Feed the cable in and "},
    {14, 15, kBody,   "turn it into the clog."},
    {14, 16, kBody,   "NEVER snake a drain   "},
    {14, 17, kBody,   "holding a chemical    "},
    { 6, 18, kBody,   "opener. Toilets: use a closet "},
    { 6, 19, kBody,   "auger: its boot guards bowls. "},
    {14, 16, kWarning, "NEVER"},
});

// The blank heading row 8 is still written, keeping the rule that each heading row covers the
// previous page's.
constexpr auto kPage10 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "      #6.  BASIN WRENCH      "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Its long shaft and    "},
    {14, 14, kBody,   "spring jaw reach the  "},
    {14, 15, kBody,   "nuts that hold a      "},
    {14, 16, kBody,   "faucet and its supply "},
    {14, 17, kBody,   "lines behind a sink.  "},
    { 6, 18, kBody,   "Close the shut-off valves and "},
    { 6, 19, kBody,   "open the faucet first.        "},
});

// One page covers both seat tools under the single picture index kSeatTools.
constexpr auto kPage11 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "  #7.  SEAT WRENCH, DRESSER  "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "A seat wrench turns a "},
    {14, 14, kBody,   "worn faucet seat out  "},
    {14, 15, kBody,   "by its square or hex  "},
    {14, 16, kBody,   "socket. A seat dresser"},
    {14, 17, kBody,   "grinds a pitted seat  "},
    { 6, 18, kBody,   "smooth if it won't come out.  "},
    { 6, 19, kBody,   "Water off, faucet open first. "},
});

// Paired with the kDisposerWrench picture, reached from the seat-tools picture by V.
constexpr auto kPage12 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "    #8.  DISPOSER WRENCH     "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Jammed disposer: turn "},
    {14, 14, kBody,   "its power OFF. Fit the"},
    {14, 15, kBody,   "1/4 inch hex wrench in"},
    {14, 16, kBody,   "the socket underneath;"},
    {14, 17, kBody,   "work it to and fro    "},
    { 6, 18, kBody,   "till free. Tongs, never hands;"},
    { 6, 19, kBody,   "wait 10 minutes, press RESET. "},
});

// The last tool page that has a picture, kWrenches; pages #10 to #12 have none.
constexpr auto kPage13 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "        #9.  WRENCHES        "},
    { 7,  8, kBody,   "    (ADJUSTABLE AND PIPE)    "},
    {14, 13, kBody,   "Snug an adjustable    "},
    {14, 14, kBody,   "wrench on the nut; a  "},
    {14, 15, kBody,   "pipe wrench's teeth   "},
    {14, 16, kBody,   "scar chrome: wrap it. "},
    {14, 17, kBody,   "Pull, never push.     "},
    { 6, 18, kBody,   "Hold the valve or fitting with"},
    { 6, 19, kBody,   "a second wrench as you turn.  "},
});

// Tool #10 spans this page and kPage15; neither has a picture step.
constexpr auto kPage14 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "      #10. SAFETY GEAR       "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Goggles for power     "},
    {14, 14, kBody,   "tools, chemicals and  "},
    {14, 15, kBody,   "batteries; a face     "},
    {14, 16, kBody,   "shield only over them."},
    {14, 17, kBody,   "Gloves for chemicals, "},
    { 6, 18, kBody,   "ear plugs for loud tools, an  "},
    { 6, 19, kBody,   "N95 mask for dust.            "},
});

// Continuation of #10; the heading's first row is identical to kPage14's, and only row 8 changes.
constexpr auto kPage15 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "      #10. SAFETY GEAR       "},
    { 7,  8, kBody,   "         (CONTINUED)         "},
    {14, 13, kBody,   "A plain dust mask does"},
    {14, 14, kBody,   "not stop fine dust: an"},
    {14, 15, kBody,   "N95 mask does. Homes  "},
    {14, 16, kBody,   "built before 1978 may "},
    {14, 17, kBody,   "have lead paint: test "},
    { 6, 18, kBody,   "it before you sand or scrape, "},
    { 6, 19, kBody,   "or hire a lead-safe firm.     "},
});

// Worked ratio: a ladder reaching 16 ft up stands with its foot 16 / 4 = 4 ft out from the wall.
constexpr auto kPage16 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "        #11. LADDERS         "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Set the foot 1 ft out "},
    {14, 14, kBody,   "for every 4 ft up, and"},
    {14, 15, kBody,   "extend it 3 ft (0.9 m)"},
    {14, 16, kBody,   "past the landing. Face"},
    {14, 17, kBody,   "it; keep three points "},
    { 6, 18, kBody,   "of contact. Keep it and tools "},
    { 6, 19, kBody,   "10 ft (3 m) from power lines. "},
});

// Disturbed asbestos is the hazard; left whole and alone it is not. No mask a householder buys
// makes removing it safe.
constexpr auto kPage17 = std::to_array<ScreenText>({
    { 7,  7, kBody,   "        #12. ASBESTOS        "},
    { 7,  8, kBody,   "                             "},
    {14, 13, kBody,   "Old pipe and boiler   "},
    {14, 14, kBody,   "wrap, chalky fittings,"},
    {14, 15, kBody,   "old floor tiles,      "},
    {14, 16, kBody,   "ceiling texture and   "},
    {14, 17, kBody,   "vermiculite may hold  "},
    { 6, 18, kBody,   "asbestos. Leave it alone; a   "},
    { 6, 19, kBody,   "licensed abatement firm only. "},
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
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "PROVE A CIRCUIT DEAD WITH A METER"},
    { 5,  3, kWarning, "TRIED ON A LIVE ONE BEFORE AND"},
    { 5,  4, kWarning, "AFTER. WEAR EYE PROTECTION WITH"},
    { 5,  5, kWarning, "POWER TOOLS, CHEMICALS, BATTERIES."},
    { 5,  6, kWarning, "WHEN IN DOUBT, CALL A LICENSED PRO."},
    { 8,  8, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 10, kMenu,    "(E) VIEW ELECTRICAL TESTERS"},
    { 8, 12, kMenu,    "(W) VIEW PLUMBING TOOLS"},
    { 8, 14, kMenu,    "(T) REPEAT TOOLS GUIDE"},
    { 8, 16, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 18, kMenu,    "(P) PRINT TOOL KIT CHECK LIST"},
    { 2, 20, kMenu,    "(You must have a printer on line for P)"},
});

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'E', Screen::picture(kSection, kMeter)},
    {'W', Screen::picture(kSection, kPlungers)},
    {'T', Screen::page(kSection, 0)},
    {'Q', Screen::hand_back(kQuitLetter)},
    {'P', Screen::print_check_list(kSection)},
});

// Each picture leads on to the next tool or back to this guide's menu; the last of each chain
// also offers the main menu. Captions over the main program's pictures stand where its own
// captions stand on them.
//                                                   x_px y_px text
constexpr auto kMeterCaptions = std::to_array<PictureCaption>({
    {1, 1, "(V) VIEW VOLTAGE TESTERS"},
    {1, 9, "(R) TOOLS MENU"},
});
// These captions sit at the foot of the picture, at y 176 and 184, 8 px apart, while the meter's
// sit at the top, at 1 and 9.
constexpr auto kTestersCaptions = std::to_array<PictureCaption>({
    {1, 176, "(V) VIEW CLAMP-ON AMMETER"},
    {1, 184, "(R) TOOLS MENU"},
});
// The caption letters match kChainEndKeys: at a chain end, R goes to the main menu and T to this
// guide's menu. Elsewhere in a chain, R means the tools menu.
constexpr auto kAmmeterCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(T) TOOLS MENU"},
});
// First plumbing caption pair, placed at the picture's foot.
constexpr auto kPlungersCaptions = std::to_array<PictureCaption>({
    {1, 176, "(V) VIEW DRAIN SNAKE"},
    {1, 184, "(R) TOOLS MENU"},
});
// This pair is raised to y 160 and 168.
constexpr auto kSnakeCaptions = std::to_array<PictureCaption>({
    {1, 160, "(V) VIEW BASIN WRENCH"},
    {1, 168, "(R) TOOLS MENU"},
});
// The basin-wrench captions sit at the top of the picture, at y 1 and 9.
constexpr auto kBasinWrenchCaptions = std::to_array<PictureCaption>({
    {1, 1, "(V) VIEW SEAT WRENCH AND DRESSER"},
    {1, 9, "(R) TOOLS MENU"},
});
// Placed at y 152 and 160.
constexpr auto kSeatToolsCaptions = std::to_array<PictureCaption>({
    {1, 152, "(V) VIEW DISPOSER WRENCH"},
    {1, 160, "(R) TOOLS MENU"},
});
// Placed at y 144 and 152, the highest of the foot-placed pairs.
constexpr auto kDisposerWrenchCaptions = std::to_array<PictureCaption>({
    {1, 144, "(V) VIEW WRENCHES"},
    {1, 152, "(R) TOOLS MENU"},
});
// Same wording as the ammeter end, but drawn at the foot of the picture.
constexpr auto kWrenchesCaptions = std::to_array<PictureCaption>({
    {1, 176, "(R) RETURN TO MAIN"},
    {1, 184, "(T) TOOLS MENU"},
});

//                                                letter  next screen
constexpr auto kMeterKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kTesters)},
    {'R', Screen::mini_menu(kSection)},
});
// V leads to kAmmeter, the end of the electrical chain.
constexpr auto kTestersKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kAmmeter)},
    {'R', Screen::mini_menu(kSection)},
});
// V moves from plungers (3) to snake (4).
constexpr auto kPlungersKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kSnake)},
    {'R', Screen::mini_menu(kSection)},
});
// V moves from snake (4) to basin wrench (5).
constexpr auto kSnakeKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kBasinWrench)},
    {'R', Screen::mini_menu(kSection)},
});
// V moves from basin wrench (5) to seat tools (6).
constexpr auto kBasinWrenchKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kSeatTools)},
    {'R', Screen::mini_menu(kSection)},
});
// V moves from seat tools (6) to disposer wrench (7).
constexpr auto kSeatToolsKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kDisposerWrench)},
    {'R', Screen::mini_menu(kSection)},
});
// V leads to kWrenches, the end of the plumbing chain.
constexpr auto kDisposerWrenchKeys = std::to_array<KeyTarget>({
    {'V', Screen::picture(kSection, kWrenches)},
    {'R', Screen::mini_menu(kSection)},
});
// Shared by the ammeter and wrenches steps. R hands back the same main-menu letter as R on the end
// menu, and T opens the tools menu, so both chain ends need captions naming R and T this way.
constexpr auto kChainEndKeys = std::to_array<KeyTarget>({
    {'R', Screen::hand_back(kMainMenuLetter)},
    {'T', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "meter.pic", .captions = kMeterCaptions, .keys = kMeterKeys},
    {.file_name = "testers.pic", .captions = kTestersCaptions, .keys = kTestersKeys},
    {.file_name = "ampro.pic", .captions = kAmmeterCaptions, .keys = kChainEndKeys},
    {.file_name = "plungers.pic", .captions = kPlungersCaptions, .keys = kPlungersKeys},
    {.file_name = "snake.pic", .captions = kSnakeCaptions, .keys = kSnakeKeys},
    {.file_name = "basintl.pic", .captions = kBasinWrenchCaptions, .keys = kBasinWrenchKeys},
    {.file_name = "fstool.pic", .captions = kSeatToolsCaptions, .keys = kSeatToolsKeys},
    {.file_name = "disptool.pic", .captions = kDisposerWrenchCaptions, .keys = kDisposerWrenchKeys},
    {.file_name = "wrenches.pic", .captions = kWrenchesCaptions, .keys = kChainEndKeys},
});
// Evaluated at compile time over the whole table, so a false result stops the build.
static_assert(pictures_are_staged(kPictures));
// Ties each index constant to its file name. Reordering kPictures without renumbering the
// constants fails here, at compile time.
static_assert(step_shows(kPictures, kMeter, "meter.pic"));
static_assert(step_shows(kPictures, kTesters, "testers.pic"));
// Pins the electrical chain's end step to ampro.pic.
static_assert(step_shows(kPictures, kAmmeter, "ampro.pic"));
static_assert(step_shows(kPictures, kPlungers, "plungers.pic"));
static_assert(step_shows(kPictures, kSnake, "snake.pic"));
// Pins index 5 to basintl.pic.
static_assert(step_shows(kPictures, kBasinWrench, "basintl.pic"));
static_assert(step_shows(kPictures, kSeatTools, "fstool.pic"));
static_assert(step_shows(kPictures, kDisposerWrench, "disptool.pic"));
// Pins the last index, 8, to wrenches.pic.
static_assert(step_shows(kPictures, kWrenches, "wrenches.pic"));

}  // namespace

// The exported section uses .texts pages in the maintenance frame. Its end menu's print_command is
// a DOS copy of toollist.prn to the PRN printer device, which is why the menu's last line asks for
// a printer on line. T on the end menu restarts at page 0, kPage1.
constinit const GuideSection kTools{
    .frame = FrameKind::Maintenance,
    .title = {8, 3, kTitle, "TOOLS FOR THE HOUSEHOLDER"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = true,
                 .print_command = "copy toollist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

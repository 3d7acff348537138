// Plumbing maintenance: its pages of procedures, the mini-menu that prints the check list,
// and the water-heater, faucet and special-tools pictures.
#include <array>

#include "program/guide/model.h"
#include "program/sections/maintenance/maintenance.h"
#include "program/topics.h"

namespace dwellkit::program {

namespace {

using namespace maintenance;

// Every Screen target in this file is built with this value, so each key here stays inside the
// plumbing guide.
constexpr SectionId kSection = SectionId::PlumbingMaintenance;

// Every body row is written out to the end of its region, so nothing of the page before shows.
// clang-format off
//                                         col row colour     text
// Row 8 is blank from the cleared screen.
constexpr auto kPage1 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "   #1.  EXTERIOR PLUMBING  "},
    {14, 13, kBody,    "Each fall secure pipe "},
    {14, 14, kBody,    "insulation; very cold:"},
    {14, 15, kBody,    "waste pipes too. Heat "},
    {14, 16, kBody,    "tape: unplug, replace "},
    {14, 17, kBody,    "if cracked or charred;"},
    { 6, 18, kBody,    "on a GFCI; no overlap or foam "},
    { 6, 19, kBody,    "over it unless its label says."},
});

// The topic ends on row 16. Rows 17 to 19 are written as spaces so page 1's rows 17 to 19 are
// erased and do not show below it.
constexpr auto kPage2 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "    #1.  EXTERIOR PLUMBING   "},
    { 7,  8, kBody,    "           (Continued)    "},
    {14, 13, kBody,    "In fall, unhook hoses,"},
    {14, 14, kBody,    "shut inside valves and"},
    {14, 15, kBody,    "drain the bibs. Leaks:"},
    {14, 16, kBody,    "PLUMBING REPAIR guide."},
    {14, 17, kBody,    "                      "},
    { 6, 18, kBody,    "                              "},
    { 6, 19, kBody,    "                              "},
});

// Row 8 is 16 spaces from column 13, covering columns 13 to 28. Page 2's "(Continued)" sits at
// columns 18 to 28 (column 7 plus 11 leading spaces), so this short blank covers it exactly.
constexpr auto kPage3 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  WATER HEATER      "},
    {13,  8, kBody,    "                "},
    {14, 13, kBody,    "Flush the water heater"},
    {14, 14, kBody,    "yearly. Gas control to"},
    {14, 15, kBody,    "OFF, or the electric  "},
    {14, 16, kBody,    "heater's breaker OFF. "},
    {14, 17, kBody,    "Shut the cold supply, "},
    { 6, 18, kBody,    "open a hot tap; hose on the   "},
    { 6, 19, kBody,    "drain valve at the bottom.    "},
});

// Continues the flushing steps in order. Row 19 turns the gas back on or the breaker ON, undoing
// the first step on page 3.
constexpr auto kPage4 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "     #2.  WATER HEATER      "},
    { 7,  8, kBody,    "         (Continued)    "},
    {14, 13, kBody,    "Hose to a floor drain "},
    {14, 14, kBody,    "or outside (scalding)."},
    {14, 15, kBody,    "Open the valve, drain "},
    {14, 16, kBody,    "30 min, run cold till "},
    {14, 17, kBody,    "clear; close, unhook. "},
    { 6, 18, kBody,    "Refill till a hot tap runs.   "},
    { 6, 19, kBody,    "Relight by label; breaker ON. "},
});

// Rows 17 and 18 carry one sentence about grease across the two widths, breaking at column 35.
constexpr auto kPage5 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "  #3.  FAUCETS & FIXTURES  "},
    { 7,  8, kBody,    "                            "},
    {14, 13, kBody,    "Yearly, or when stiff "},
    {14, 14, kBody,    "or weeping: valves    "},
    {14, 15, kBody,    "shut, tap open; grease"},
    {14, 16, kBody,    "stems or cartridges,  "},
    {14, 17, kBody,    "O-rings with silicone "},
    { 6, 18, kBody,    "grease, none on ceramic discs."},
    { 6, 19, kBody,    "Replace worn washers, O-rings."},
});

// The heading spells out "AND" where page 5 has "&", so row 7 is written again in full rather than
// left from page 5.
constexpr auto kPage6 = std::to_array<ScreenText>({
    { 7,  7, kBody,    " #3.  FAUCETS AND FIXTURES  "},
    { 7,  8, kBody,    "         (Continued)"},
    {14, 13, kBody,    "Unscrew the aerators, "},
    {14, 14, kBody,    "clean or replace them "},
    {14, 15, kBody,    "and their screens.    "},
    {14, 16, kBody,    "Clean the shower head:"},
    {14, 17, kBody,    "clear its water jets  "},
    { 6, 18, kBody,    "and rinse its screens. Soak   "},
    { 6, 19, kBody,    "lime deposits in vinegar.     "},
});

// Opens the last topic. Page 8 writes no row 7, so this page's heading stays above both pages of
// the topic.
constexpr auto kPage7 = std::to_array<ScreenText>({
    { 7,  7, kBody,    "  #4.  SINK & TUB DRAINS    "},
    { 7,  8, kBody,    "                       "},
    {14, 13, kBody,    "About twice a year, or"},
    {14, 14, kBody,    "when water drains     "},
    {14, 15, kBody,    "slowly, pull out the  "},
    {14, 16, kBody,    "stopper; clean off the"},
    {14, 17, kBody,    "soap and hair. Prevent"},
    { 6, 18, kBody,    "clogs with a liquid enzyme    "},
    { 6, 19, kBody,    "drain cleaner; no lye or acid."},
});

// Row 7 keeps page 7's heading.
constexpr auto kPage8 = std::to_array<ScreenText>({
    { 7,  8, kBody,    "           (Continued)"},
    {14, 13, kBody,    "If an opener fails and"},
    {14, 14, kBody,    "water stands, do not  "},
    {14, 15, kBody,    "plunge, snake or add  "},
    {14, 16, kBody,    "another cleaner: call "},
    {14, 17, kBody,    "a plumber or drain    "},
    { 6, 18, kBody,    "service and name the product. "},
    { 6, 19, kBody,    "Wear gloves and goggles.      "},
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
});

// clang-format off
//                                         col row colour     text
constexpr auto kMenuLines = std::to_array<ScreenText>({
    { 5,  2, kWarning, "READ THE LABEL BEFORE USING DRAIN"},
    { 5,  3, kWarning, "CLEANERS; NEVER MIX THEM. WEAR"},
    { 5,  4, kWarning, "RUBBER GLOVES AND GOGGLES WITH ALL"},
    { 5,  5, kWarning, "CHEMICALS. ELECTRIC WATER HEATER:"},
    { 5,  6, kWarning, "BREAKER OFF, THEN PROVE IT DEAD"},
    { 5,  7, kWarning, "BEFORE SERVICING OR REPAIRING IT."},
    { 8,  9, kMenu,    "(R) RETURN TO MAIN MENU"},
    { 8, 11, kMenu,    "(W) TO VIEW WATER HEATERS"},
    { 8, 13, kMenu,    "(F) TO VIEW FAUCET"},
    { 8, 15, kMenu,    "(T) SPECIAL PLUMBING TOOLS"},
    { 8, 17, kMenu,    "(Q) QUIT PROGRAM"},
    { 8, 19, kMenu,    "(M) PLUMBING MAINTENANCE"},
    { 8, 21, kMenu,    "(P) PRINT MAINTENANCE CHECK LIST"},
    { 2, 23, kMenu,    "(You must have a printer on line for P)"},
});

// Picture steps by index, each checked against its file below the steps: water heaters 1 and 2,
// faucet, washerless faucet, faucet seat tool, special tools 1 to 4.
constexpr std::uint8_t kGasHeater = 0;
// Reached only through the gas heater picture's V key.
constexpr std::uint8_t kElectricHeater = 1;
// The F key's target, which branches two ways.
constexpr std::uint8_t kFaucet = 2;
// Reached through the faucet picture's V key. Its R returns to the mini-menu.
constexpr std::uint8_t kWasherless = 3;
// Reached through the faucet picture's T key. It shows fstool.pic with R back to the mini-menu.
constexpr std::uint8_t kSeatTool = 4;
// Shows the same fstool.pic as kSeatTool but starts the special-tools chain. The mini-menu's T key
// lands here, and its only key is V.
constexpr std::uint8_t kSeatToolOn = 5;
// The second tools picture, reached from kSeatToolOn's V.
constexpr std::uint8_t kDisposerTool = 6;
// The third tools picture, reached from kDisposerTool's V.
constexpr std::uint8_t kSnake = 7;
// The last of the tools chain, and the only one of its four pictures with keys back to a menu.
constexpr std::uint8_t kBasinTool = 8;

//                                         letter  next screen
constexpr auto kMenuLetters = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'F', Screen::picture(kSection, kFaucet)},
    {'W', Screen::picture(kSection, kGasHeater)},
    {'T', Screen::picture(kSection, kSeatToolOn)},
    {'Q', Screen::quit_confirmation()},
    {'P', Screen::print_check_list(kSection)},
    {'M', Screen::page(kSection, 0)},
});

// On the water-heater pictures P means the mini-menu, not printing.
constexpr auto kGasHeaterCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) RETURN TO MAIN"},
    {1, 176, "(P) PLUMBING MAINTENANCE MENU"},
    {1, 184, "(V) VIEW ELECTRICAL HEATER"},
});
// V moves on to the electric heater. That picture has no V, so the water-heater pair is left only
// by R or P.
constexpr auto kGasHeaterKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'P', Screen::mini_menu(kSection)},
    {'V', Screen::picture(kSection, kElectricHeater)},
});
// The gas heater's first two captions at the same rows, 168 and 176, without the V line.
constexpr auto kElectricHeaterCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) RETURN TO MAIN"},
    {1, 176, "(P) PLUMBING MAINTENANCE MENU"},
});
// The same R and P targets as kGasHeaterKeys, without V.
constexpr auto kElectricHeaterKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'P', Screen::mini_menu(kSection)},
});

// R from here goes to the main menu. V and T each lead to a one-key picture that returns to the
// mini-menu.
constexpr auto kFaucetCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) RETURN TO MAIN"},
    {1, 176, "(V) VIEW WASHERLESS TYPE FAUCET"},
    {1, 184, "(T) VIEW FAUCET SEAT TOOL"},
});
constexpr auto kFaucetKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'V', Screen::picture(kSection, kWasherless)},
    {'T', Screen::picture(kSection, kSeatTool)},
});
// R is captioned as the plumbing menu, which matches kBackToMenuKeys and not the main-menu R of
// the faucet picture.
constexpr auto kWasherlessCaptions = std::to_array<PictureCaption>({
    {1, 168, "(R) PLUMBING MAINTENANCE MENU"},
});
// The same caption text as the washerless picture, placed at row 152.
constexpr auto kSeatToolCaptions = std::to_array<PictureCaption>({
    {1, 152, "(R) PLUMBING MAINTENANCE MENU"},
});
// Shared by the washerless and seat-tool steps, which both return to the mini-menu.
constexpr auto kBackToMenuKeys = std::to_array<KeyTarget>({
    {'R', Screen::mini_menu(kSection)},
});

// The special tools are left only from their last picture.
constexpr auto kSeatToolOnCaptions = std::to_array<PictureCaption>({
    {1, 152, "(V) VIEW SPECIAL PLUMBING TOOLS"},
});
// The same caption as the other tools pictures, placed at row 144.
constexpr auto kDisposerToolCaptions = std::to_array<PictureCaption>({
    {1, 144, "(V) VIEW SPECIAL PLUMBING TOOLS"},
});
// The same caption again, placed at row 160.
constexpr auto kSnakeCaptions = std::to_array<PictureCaption>({
    {1, 160, "(V) VIEW SPECIAL PLUMBING TOOLS"},
});
// Captions at 1,1 and 1,9 in the top-left corner, unlike the lower captions on the other three
// tools pictures.
constexpr auto kBasinToolCaptions = std::to_array<PictureCaption>({
    {1, 1, "(R) RETURN TO MAIN"},
    {1, 9, "(M) PLUMBING MAINTENANCE MENU"},
});
// Each of these one-key tables has a single V leading to the next tools picture, so the chain runs
// from the seat tool to the disposer tool, the snake and then the basin tool.
constexpr auto kTool2Keys = std::to_array<KeyTarget>({{'V', Screen::picture(kSection, kDisposerTool)}});
// Leads from the disposer tool picture to the snake.
constexpr auto kTool3Keys = std::to_array<KeyTarget>({{'V', Screen::picture(kSection, kSnake)}});
// Leads from the snake picture to the basin tool.
constexpr auto kTool4Keys = std::to_array<KeyTarget>({{'V', Screen::picture(kSection, kBasinTool)}});
// The exit from the tools chain: R goes to the main menu and M to the mini-menu.
constexpr auto kBasinToolKeys = std::to_array<KeyTarget>({
    {'R', Screen::main_menu()},
    {'M', Screen::mini_menu(kSection)},
});
// clang-format on

constexpr auto kPictures = std::to_array<PictureStep>({
    {.file_name = "gwh.pic", .captions = kGasHeaterCaptions, .keys = kGasHeaterKeys},
    {.file_name = "ewh.pic", .captions = kElectricHeaterCaptions, .keys = kElectricHeaterKeys},
    {.file_name = "fauct.pic", .captions = kFaucetCaptions, .keys = kFaucetKeys},
    {.file_name = "wlfauct.pic", .captions = kWasherlessCaptions, .keys = kBackToMenuKeys},
    {.file_name = "fstool.pic", .captions = kSeatToolCaptions, .keys = kBackToMenuKeys},
    {.file_name = "fstool.pic", .captions = kSeatToolOnCaptions, .keys = kTool2Keys},
    {.file_name = "disptool.pic", .captions = kDisposerToolCaptions, .keys = kTool3Keys},
    {.file_name = "snake.pic", .captions = kSnakeCaptions, .keys = kTool4Keys},
    {.file_name = "basintl.pic", .captions = kBasinToolCaptions, .keys = kBasinToolKeys},
});
// A compile-time check on the step table. If it fails, the build stops.
static_assert(pictures_are_staged(kPictures));
// Ties kGasHeater, the W key's target, to gwh.pic.
static_assert(step_shows(kPictures, kGasHeater, "gwh.pic"));
// Ties kElectricHeater, the gas heater's V target.
static_assert(step_shows(kPictures, kElectricHeater, "ewh.pic"));
// Ties kFaucet, the F key's target.
static_assert(step_shows(kPictures, kFaucet, "fauct.pic"));
// Ties kWasherless, the faucet picture's V target.
static_assert(step_shows(kPictures, kWasherless, "wlfauct.pic"));
// Steps 4 and 5 both name fstool.pic, so each gets its own assert. Swapping the two would still
// show the right file but with the other step's captions and keys.
static_assert(step_shows(kPictures, kSeatTool, "fstool.pic"));
// Ties kSeatToolOn, the T key's target, to the same file.
static_assert(step_shows(kPictures, kSeatToolOn, "fstool.pic"));
// Ties kDisposerTool, the second tools picture.
static_assert(step_shows(kPictures, kDisposerTool, "disptool.pic"));
// Ties kSnake, the third tools picture.
static_assert(step_shows(kPictures, kSnake, "snake.pic"));
// Ties kBasinTool, the last tools picture. Reordering kPictures without updating these constants
// stops the build.
static_assert(step_shows(kPictures, kBasinTool, "basintl.pic"));

}  // namespace

// The only name this file exports. print_command copies plumlist.prn to the PRN printer device,
// and the P key on the mini-menu is the one that asks for the check list.
constinit const GuideSection kPlumbingMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {10, 3, kTitle, "PLUMBING MAINTENANCE"},
    .pages = kPages,
    .end_menu = {.lines = kMenuLines,
                 .letters = kMenuLetters,
                 .selects_mode = false,
                 .print_command = "copy plumlist.prn prn"},
    .pictures = kPictures,
};

}  // namespace dwellkit::program

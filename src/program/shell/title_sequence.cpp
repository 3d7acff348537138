// The title box, the house picture and the disclaimer page, shown once when the program starts
// without a letter.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "platform/pc.h"
#include "program/box_drawing.h"
#include "program/pictures/picture_loader.h"
#include "program/screen_drawers.h"
#include "program/screen_text.h"

namespace dwellkit::program {

namespace {

using platform::Colour;

constexpr unsigned kTitlePause_s = 10;

constexpr auto kTitleBox = box_runs(Colour::kGreen, 5, 13, 6, 34, kDoubleRuledBox);
constexpr auto kDisclaimerFrame = box_runs(Colour::kWhite, 1, 21, 1, 80, kDoubleRuledBox);

// The credit lines stay within columns 7 to 33, inside the box.
// clang-format off
//                                         col row colour          text
constexpr auto kTitleTexts = std::to_array<ScreenText>({
    { 7,  7, Colour::kGreen, "DWELLKIT"},
    { 7,  9, Colour::kGreen, "By the Dwellkit developers"},
    { 7, 11, Colour::kGreen, "Ported to C++ for Linux"},
    { 4, 17, Colour::kGreen, "           Version 2.0"},
});

// Every line starts in column 2 and holds at most 78 characters, so it stays inside the frame.
constexpr std::uint8_t kInk = Colour::kWhite;
//                                             col row colour text
constexpr auto kDisclaimerTexts = std::to_array<ScreenText>({
    {2,  4, kInk, "                         Dwellkit "},
    {2,  6, kInk, " This program is meant for a householder with basic electrical and mechanical"},
    {2,  7, kInk, " skills. Try no repair that is unclear to you; get the permits your area asks."},
    {2,  8, kInk, " WARNING and CAUTION notices are shown in red on colour screens. Read them and"},
    {2,  9, kInk, " follow them every time: they are there to keep you from harm."},
    {2, 10, kInk, " The Dwellkit developers and everyone who passes this program on accept no"},
    {2, 11, kInk, " liability for any injury, loss or damage caused by misuse or misreading of"},
    {2, 12, kInk, " this program or of the work it describes. When in doubt, call a professional."},
    {2, 16, kInk, " Use this program at your own risk: it is free software WITHOUT ANY WARRANTY."},
});
constexpr auto kDisclaimerPrompt = std::to_array<ScreenText>({
    {2, 20, kInk, "  Press H key for help                      Press any other key to continue"},
});
// clang-format on

void show_house_picture(Session& session) {
  set_picture_name(session.pictures, kTitlePictureFile);
  platform::GraphicsKernel& graphics = session.pc.graphics();
  graphics.setgraphmode(kTitlePictureMode);
  graphics.setbkcolor(Colour::kBlue);
  load_picture(session);
}

void draw_disclaimer(platform::TextConsole& console) {
  // Selecting the mode also takes the screen out of graphics and back to the start-up colours.
  console.clrscr();
  console.textmode(platform::TextMode::Colour80);
  console.hide_cursor();
  draw_frame_runs(console, kDisclaimerFrame);
  write_texts(console, kDisclaimerTexts);
  write_texts(console, kDisclaimerPrompt);
}

}  // namespace

std::span<const ScreenText> disclaimer_notice() {
  return kDisclaimerTexts;
}

bool shows_disclaimer(const platform::TextConsole& console) {
  const ScreenText& last = kDisclaimerTexts.back();
  for (std::size_t at = 0; at < last.text.size(); ++at) {
    const int column = last.column + static_cast<int>(at);
    if (console.cell(column, last.row).code != static_cast<std::uint8_t>(last.text[at]))
      return false;
  }
  return true;
}

void draw_title_sequence(Session& session) {
  platform::Pc& pc = session.pc;
  draw_framed_screen(pc.console(), kTitleBox, kTitleTexts);
  pc.timed_pause(kTitlePause_s);
  show_house_picture(session);
  pc.timed_pause(kTitlePause_s);
  // Keys typed during the pauses were left queued: the first of them answers here at once.
  draw_disclaimer(pc.console());
}

}  // namespace dwellkit::program

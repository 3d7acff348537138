// The hub: thirteen topics and the quit choice, one letter each.
#include <array>
#include <string_view>

#include "platform/pc.h"
#include "program/box_drawing.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

using platform::Colour;

struct MenuLine {
  int column;
  int row;
  std::string_view text;
};

// clang-format off
//                                   col row  text
constexpr std::array<MenuLine, 16> kMenuLines{{
    {  3,  7, "MAINTENANCE MENU"},
    {  3,  9, "(A)==> AIR COND."},
    {  3, 10, "(C)==> ELECTRICAL"},
    {  3, 11, "(E)==> HEATING"},
    {  3, 12, "(G)==> PLUMBING"},
    {  3, 13, "(I)==> APLIANCES"},
    {  3, 14, "(K)==> AUTOMOBILE"},
    { 25,  7, "REPAIR MENU"},
    { 23,  9, "(B)==> AIR COND."},
    { 23, 10, "(D)==> ELECTRICAL"},
    { 23, 11, "(F)==> HEATING"},
    { 23, 12, "(H)==> PLUMBING"},
    { 23, 13, "(J)==> APPLIANCES"},
    { 23, 14, "(L)==> AUTOMOBILE"},
    { 12, 17, "(T)=> TOOLS"},
    { 12, 18, "(Q)=> QUIT PROGRAM"},
}};

//                          letter  next screen
constexpr std::array<KeyTarget, 14> kDispatch{{
    {'A', Screen::page(SectionId::AirConditioningMaintenance, 0)},
    {'B', Screen::page(SectionId::AirConditioningRepair, 0)},
    {'C', Screen::page(SectionId::ElectricalMaintenance, 0)},
    {'D', Screen::page(SectionId::ElectricalRepair, 0)},
    {'E', Screen::page(SectionId::HeatingMaintenance, 0)},
    {'F', Screen::page(SectionId::HeatingRepair, 0)},
    {'G', Screen::page(SectionId::PlumbingMaintenance, 0)},
    {'H', Screen::handover('H')},
    {'I', Screen::handover('I')},
    {'J', Screen::handover('J')},
    {'K', Screen::handover('K')},
    {'L', Screen::handover('L')},
    {'T', Screen::handover('T')},
    {'Q', Screen::quit_confirmation()},
}};
// clang-format on

using namespace box;

// clang-format off
//                                              colour  rows    columns  code
constexpr auto kMenuFrame = std::to_array<FrameRun>({
    // The two-column box, rows 6 to 15.
    {Colour::kGreen,  6,  6,  1,  1, kDoubleDownRight},
    {Colour::kGreen,  6,  6,  2, 19, kDoubleHorizontal},
    {Colour::kGreen,  6,  6, 20, 20, kDoubleDownHorizontal},
    {Colour::kGreen,  6,  6, 21, 39, kDoubleHorizontal},
    {Colour::kGreen,  6,  6, 40, 40, kDoubleDownLeft},
    {Colour::kGreen,  7, 14,  1,  1, kDoubleVertical},
    {Colour::kGreen,  7, 14, 20, 20, kDoubleVertical},
    {Colour::kGreen,  7, 14, 40, 40, kDoubleVertical},
    {Colour::kGreen, 15, 15,  1,  1, kDoubleUpRight},
    {Colour::kGreen, 15, 15,  2, 19, kDoubleHorizontal},
    {Colour::kGreen, 15, 15, 20, 20, kDoubleUpHorizontal},
    {Colour::kGreen, 15, 15, 21, 39, kDoubleHorizontal},
    {Colour::kGreen, 15, 15, 40, 40, kDoubleUpLeft},
    // The box that hangs below it, joined over row 15.
    {Colour::kGreen, 15, 15, 30, 30, kDoubleDownHorizontal},
    {Colour::kGreen, 15, 15, 10, 10, kDoubleDownHorizontal},
    {Colour::kGreen, 16, 19, 10, 10, kDoubleVertical},
    {Colour::kGreen, 16, 19, 30, 30, kDoubleVertical},
    {Colour::kGreen, 20, 20, 10, 10, kDoubleUpRight},
    {Colour::kGreen, 20, 20, 11, 29, kDoubleHorizontal},
    {Colour::kGreen, 20, 20, 30, 30, kDoubleUpLeft},
});
// clang-format on

void draw_main_menu(platform::TextConsole& console) {
  console.clrscr();
  console.textmode(platform::TextMode::Colour40);
  console.textbackground(Colour::kBlack);
  console.textcolor(Colour::kBlue);
  console.hide_cursor();
  console.gotoxy(7, 1);
  console.cputs("DWELLKIT");
  console.textcolor(Colour::kWhite);
  console.gotoxy(16, 3);
  console.cputs("MAIN MENU");
  draw_frame_runs(console, kMenuFrame);
  console.textcolor(Colour::kWhite);
  for (const MenuLine& line : kMenuLines) {
    console.gotoxy(line.column, line.row);
    console.cputs(line.text);
  }
  console.textcolor(Colour::kYellow);
  console.gotoxy(5, 21);
  console.cputs("ENTER LETTER OF PROGRAM DESIRED");
}

const KeyTarget* find_letter(char letter) {
  for (const KeyTarget& entry : kDispatch) {
    if (entry.letter == letter) return &entry;
  }
  return nullptr;
}

}  // namespace

Screen dispatch_letter(char letter) {
  const KeyTarget* entry =
      find_letter(static_cast<char>(platform::toupper(static_cast<std::uint8_t>(letter))));
  return entry != nullptr ? entry->target : Screen::main_menu();
}

Screen show_main_menu(Session& session) {
  platform::Pc& pc = session.pc;
  draw_main_menu(pc.console());
  pc.console().gotoxy(1, 25);
  for (;;) {
    const auto letter = static_cast<char>(platform::toupper(pc.getch()));
    if (const KeyTarget* entry = find_letter(letter)) return entry->target;
  }
}

}  // namespace dwellkit::program

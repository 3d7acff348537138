// The hub: thirteen topics and the quit choice, one letter each.
#include <array>
#include <string_view>

#include "platform/pc.h"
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

// Box-drawing codes of the menu frame.
constexpr char kDoubleDownRight = static_cast<char>(201);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleDownHorizontal = static_cast<char>(203);
constexpr char kDoubleDownLeft = static_cast<char>(187);
constexpr char kDoubleVertical = static_cast<char>(186);
constexpr char kDoubleUpRight = static_cast<char>(200);
constexpr char kDoubleUpHorizontal = static_cast<char>(202);
constexpr char kDoubleUpLeft = static_cast<char>(188);

void put_at(platform::TextConsole& console, int column, int row, char code) {
  console.gotoxy(column, row);
  console.putch(code);
}

void draw_rule(platform::TextConsole& console, int row, int first_column, int last_column) {
  for (int column = first_column; column <= last_column; ++column) {
    put_at(console, column, row, kDoubleHorizontal);
  }
}

void draw_frame(platform::TextConsole& console) {
  put_at(console, 1, 6, kDoubleDownRight);
  draw_rule(console, 6, 2, 19);
  put_at(console, 20, 6, kDoubleDownHorizontal);
  draw_rule(console, 6, 21, 39);
  put_at(console, 40, 6, kDoubleDownLeft);
  for (int row = 7; row <= 14; ++row) {
    for (int column : {1, 20, 40}) put_at(console, column, row, kDoubleVertical);
  }
  put_at(console, 1, 15, kDoubleUpRight);
  draw_rule(console, 15, 2, 19);
  put_at(console, 20, 15, kDoubleUpHorizontal);
  draw_rule(console, 15, 21, 39);
  put_at(console, 40, 15, kDoubleUpLeft);
  put_at(console, 30, 15, kDoubleDownHorizontal);
  put_at(console, 10, 15, kDoubleDownHorizontal);
  for (int row = 16; row <= 19; ++row) {
    for (int column : {10, 30}) put_at(console, column, row, kDoubleVertical);
  }
  put_at(console, 10, 20, kDoubleUpRight);
  draw_rule(console, 20, 11, 29);
  put_at(console, 30, 20, kDoubleUpLeft);
}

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
  console.textcolor(Colour::kGreen);
  draw_frame(console);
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

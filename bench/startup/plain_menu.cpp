// The yardstick for start-up cost: a minimal ncurses program that shows a coloured menu like
// dwellkit's main menu and waits for a key. Written in the C subset and linked as needed, so it
// maps what a C program would: libc and ncurses. With --exec-again it is also the floor of the
// hand-over: the key leaves curses and the program replaces itself with a fresh copy that shows
// the menu again, as dwellkit replaces itself with its companion.
#include <curses.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLACK);
  init_pair(2, COLOR_CYAN, COLOR_BLACK);
  init_pair(3, COLOR_YELLOW, COLOR_BLACK);
  attron(COLOR_PAIR(1) | A_BOLD);
  mvaddstr(0, 6, "DWELLKIT");
  mvaddstr(2, 15, "MAIN MENU");
  attroff(COLOR_PAIR(1) | A_BOLD);
  static const char* const kLines[] = {
      "+======================================+", "| MAINTENANCE MENU |    REPAIR MENU    |",
      "| (A)==> AIR COND. |  (B)==> AIR COND. |", "| (C)==> ELECTRICAL|  (D)==> ELECTRICAL|",
      "| (E)==> HEATING   |  (F)==> HEATING   |", "| (G)==> PLUMBING  |  (H)==> PLUMBING  |",
      "| (I)==> APLIANCES |  (J)==> APPLIANCES|", "| (K)==> AUTOMOBILE|  (L)==> AUTOMOBILE|",
      "+======================================+", "         | (T)=> TOOLS       |",
      "         | (Q)=> QUIT PROGRAM|",           "         +===================+",
  };
  attron(COLOR_PAIR(2) | A_BOLD);
  for (int row = 0; row < 12; ++row) mvaddstr(5 + row, 0, kLines[row]);
  attroff(COLOR_PAIR(2) | A_BOLD);
  attron(COLOR_PAIR(3) | A_BOLD);
  mvaddstr(20, 4, "ENTER LETTER OF PROGRAM DESIRED");
  attroff(COLOR_PAIR(3) | A_BOLD);
  refresh();
  getch();
  endwin();
  if (argc > 1 && strcmp(argv[1], "--exec-again") == 0) {
    char* const again[] = {argv[0], NULL};
    execv(argv[0], again);
    return 127;
  }
  return 0;
}

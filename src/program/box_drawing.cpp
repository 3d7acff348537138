/*
 * Puts each run's character into every cell of its rectangle, row by row, in the run's colour, so
 * a later run overwrites an earlier one where they overlap.
 */
#include "program/box_drawing.h"

namespace dwellkit::program {

void draw_frame_runs(platform::TextConsole& console, std::span<const FrameRun> runs) {
  for (const FrameRun& run : runs) {
    console.textcolor(run.colour);
    for (int row = run.first_row; row <= run.last_row; ++row) {
      console.gotoxy(run.first_column, row);
      for (int column = run.first_column; column <= run.last_column; ++column) {
        console.putch(static_cast<char>(run.code));
      }
    }
  }
}

}  // namespace dwellkit::program

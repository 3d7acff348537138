/*
 * Holds the two guide-page frames as run tables and draws them. The repair frame is a three-column
 * table, and the maintenance frame is a box with a ruled heading and an always-ticked check box.
 * frame_runs picks the table by kind, and draw_frame draws it, adding the key prompt for
 * maintenance pages. draw_check_mark rewrites only the mark's cell, so it must run after
 * draw_frame to change what the frame ticked.
 */
#include "program/guide/frames.h"

namespace dwellkit::program {

namespace {

using namespace box;

constexpr std::uint8_t kCheckMark = 251;  // √
// The check box runs from rows 12 to 16 and columns 7 to 11, so row 14, column 9 is its centre:
// the cell the frame ticks and draw_check_mark rewrites.
constexpr std::uint8_t kCheckMarkColumn = 9;
constexpr std::uint8_t kCheckMarkRow = 14;

constexpr std::uint8_t kRepairFrameColour = 14;
constexpr std::uint8_t kMaintenanceFrameColour = 10;
constexpr std::uint8_t kCheckBoxColour = 15;

// clang-format off
//                                                    colour               rows     columns  code
constexpr auto kRepairTableFrame = std::to_array<FrameRun>({
    // Top rule.
    {kRepairFrameColour,  4,  4,  1,  1, kDoubleDownRight},
    {kRepairFrameColour,  4,  4,  2, 27, kDoubleHorizontal},
    {kRepairFrameColour,  4,  4, 28, 28, kDownSingleHorizontalDouble},
    {kRepairFrameColour,  4,  4, 29, 54, kDoubleHorizontal},
    {kRepairFrameColour,  4,  4, 55, 55, kDownSingleHorizontalDouble},
    {kRepairFrameColour,  4,  4, 56, 79, kDoubleHorizontal},
    {kRepairFrameColour,  4,  4, 80, 80, kDoubleDownLeft},
    // Header row.
    {kRepairFrameColour,  5,  5,  1,  1, kDoubleVertical},
    {kRepairFrameColour,  5,  5, 28, 28, kSingleVertical},
    {kRepairFrameColour,  5,  5, 55, 55, kSingleVertical},
    {kRepairFrameColour,  5,  5, 80, 80, kDoubleVertical},
    // Rule under the heads.
    {kRepairFrameColour,  6,  6,  1,  1, kDoubleVerticalRight},
    {kRepairFrameColour,  6,  6,  2, 27, kDoubleHorizontal},
    {kRepairFrameColour,  6,  6, 28, 28, kVerticalSingleHorizontalDouble},
    {kRepairFrameColour,  6,  6, 29, 54, kDoubleHorizontal},
    {kRepairFrameColour,  6,  6, 55, 55, kVerticalSingleHorizontalDouble},
    {kRepairFrameColour,  6,  6, 56, 79, kDoubleHorizontal},
    {kRepairFrameColour,  6,  6, 80, 80, kDoubleVerticalLeft},
    // Table body.
    {kRepairFrameColour,  7, 22,  1,  1, kDoubleVertical},
    {kRepairFrameColour,  7, 22, 28, 28, kSingleVertical},
    {kRepairFrameColour,  7, 22, 55, 55, kSingleVertical},
    {kRepairFrameColour,  7, 22, 80, 80, kDoubleVertical},
    // Bottom rule.
    {kRepairFrameColour, 23, 23,  1,  1, kDoubleUpRight},
    {kRepairFrameColour, 23, 23,  2, 27, kDoubleHorizontal},
    {kRepairFrameColour, 23, 23, 28, 28, kUpSingleHorizontalDouble},
    {kRepairFrameColour, 23, 23, 29, 54, kDoubleHorizontal},
    {kRepairFrameColour, 23, 23, 55, 55, kUpSingleHorizontalDouble},
    {kRepairFrameColour, 23, 23, 56, 79, kDoubleHorizontal},
    {kRepairFrameColour, 23, 23, 80, 80, kDoubleUpLeft},
});

// clang-format on

// The box with a rule under its heading, and the check box, always ticked.
constexpr auto kMaintenanceFrame =
    join_runs(box_runs(kMaintenanceFrameColour, 5, 23, 4, 36, kDoubleBox),
              std::to_array<FrameRun>({
                  {kMaintenanceFrameColour, 10, 10, 4, 4, kDoubleVerticalRight},
                  {kMaintenanceFrameColour, 10, 10, 5, 35, kDoubleHorizontal},
                  {kMaintenanceFrameColour, 10, 10, 36, 36, kDoubleVerticalLeft},
              }),
              box_runs(kCheckBoxColour, 12, 16, 7, 11, kSingleBox),
              std::to_array<FrameRun>({{kCheckBoxColour, kCheckMarkRow, kCheckMarkRow,
                                        kCheckMarkColumn, kCheckMarkColumn, kCheckMark}}));

}  // namespace

// Both tables are constexpr arrays with static storage, so the returned span never dangles.
std::span<const FrameRun> frame_runs(FrameKind frame) {
  // Any kind other than Maintenance falls back to the repair table.
  if (frame == FrameKind::Maintenance) return kMaintenanceFrame;
  return kRepairTableFrame;
}

// Lets a page show its own check state in place of the tick that the frame always draws.
void draw_check_mark(platform::TextConsole& console, bool ticked) {
  console.textcolor(kCheckBoxColour);
  console.gotoxy(kCheckMarkColumn, kCheckMarkRow);
  // A space blanks the cell and leaves the box around it. The colour is set first so that a tick
  // matches the frame's.
  console.putch(static_cast<char>(ticked ? kCheckMark : ' '));
}

void draw_frame(platform::TextConsole& console, FrameKind frame) {
  draw_frame_runs(console, frame_runs(frame));
  // Only maintenance frames get the key prompt; repair frames are drawn bare.
  if (frame == FrameKind::Maintenance) write_text(console, kMaintenanceKeyPrompt);
}

}  // namespace dwellkit::program

// The two page frames of the guide sections and the geometry of what stands inside them, as
// constant data shared by the page drawer and the tests that check the section contents.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text_console.h"
#include "program/box_drawing.h"
#include "program/guide/model.h"

namespace dwellkit::program {

// One cell of the repair table: its column head and the body rows it owns.
struct RepairCell {
  Cell cell;
  std::string_view head;
  std::uint8_t head_column;
  std::uint8_t first_column;
  std::uint8_t width;
  std::uint8_t colour;
};

inline constexpr std::uint8_t kRepairHeadRow = 5;
inline constexpr std::uint8_t kFirstCellRow = 7;
inline constexpr std::uint8_t kLastCellRow = 21;

// clang-format off
//                                                 cell           head       head col  first col  width  colour
inline constexpr auto kRepairCells = std::to_array<RepairCell>({
    {.cell = Cell::Trouble, .head = "TROUBLE", .head_column = 11, .first_column =  3, .width = 25, .colour = 12},
    {.cell = Cell::Cause,   .head = "CAUSE",   .head_column = 39, .first_column = 30, .width = 25, .colour = 13},
    {.cell = Cell::Remedy,  .head = "REMEDY",  .head_column = 66, .first_column = 56, .width = 24, .colour = 10},
});
// clang-format on

inline constexpr const RepairCell& repair_cell(Cell cell) {
  return kRepairCells[static_cast<std::size_t>(cell)];
}

inline constexpr ScreenText kRepairKeyPrompt{28, 25, 11, "    (C)ontinue    (B)ack   "};

// A text region inside the maintenance frame; a maintenance page writes only inside these.
struct MaintenanceRegion {
  std::string_view use;
  std::uint8_t first_row;
  std::uint8_t last_row;
  std::uint8_t first_column;
  std::uint8_t last_column;
};

// clang-format off
//                                                           use                     rows    columns
inline constexpr auto kMaintenanceRegions = std::to_array<MaintenanceRegion>({
    {"heading",                   7,  8,   5, 35},
    {"body beside the check box", 13, 17, 14, 35},
    {"body under the check box",  18, 19,  6, 35},
});
// clang-format on

// Drawn after the frame runs: it belongs to the frame.
inline constexpr ScreenText kMaintenanceKeyPrompt{11, 21, 11, "(C)ontinue   (B)ack"};

// The frame of one kind, in drawing order (later runs overwrite earlier ones).
std::span<const FrameRun> frame_runs(FrameKind frame);

// Draws the frame: its runs, and for the maintenance frame the check box, check mark and prompt.
void draw_frame(platform::TextConsole& console, FrameKind frame);

// The maintenance frame's check box with its mark, or empty (the record's view of a due task).
void draw_check_mark(platform::TextConsole& console, bool ticked);

}  // namespace dwellkit::program

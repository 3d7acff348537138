#include "program/guide/frames.h"

namespace dwellkit::program {

namespace {

using namespace box;

constexpr std::uint8_t kCheckMark = 251;  // √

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

//                                                    colour                    rows     columns  code
constexpr auto kMaintenanceFrame = std::to_array<FrameRun>({
    {kMaintenanceFrameColour,  5,  5,  4,  4, kDoubleDownRight},
    {kMaintenanceFrameColour,  5,  5,  5, 35, kDoubleHorizontal},
    {kMaintenanceFrameColour,  5,  5, 36, 36, kDoubleDownLeft},
    {kMaintenanceFrameColour,  6,  9,  4,  4, kDoubleVertical},
    {kMaintenanceFrameColour,  6,  9, 36, 36, kDoubleVertical},
    {kMaintenanceFrameColour, 10, 10,  4,  4, kDoubleVerticalRight},
    {kMaintenanceFrameColour, 10, 10,  5, 35, kDoubleHorizontal},
    {kMaintenanceFrameColour, 10, 10, 36, 36, kDoubleVerticalLeft},
    {kMaintenanceFrameColour, 11, 22,  4,  4, kDoubleVertical},
    {kMaintenanceFrameColour, 11, 22, 36, 36, kDoubleVertical},
    {kMaintenanceFrameColour, 23, 23,  4,  4, kDoubleUpRight},
    {kMaintenanceFrameColour, 23, 23,  5, 35, kDoubleHorizontal},
    {kMaintenanceFrameColour, 23, 23, 36, 36, kDoubleUpLeft},
    // The check box, always ticked.
    {kCheckBoxColour,         12, 12,  7,  7, kSingleDownRight},
    {kCheckBoxColour,         12, 12,  8, 10, kSingleHorizontal},
    {kCheckBoxColour,         12, 12, 11, 11, kSingleDownLeft},
    {kCheckBoxColour,         13, 15,  7,  7, kSingleVertical},
    {kCheckBoxColour,         13, 15, 11, 11, kSingleVertical},
    {kCheckBoxColour,         16, 16,  7,  7, kSingleUpRight},
    {kCheckBoxColour,         16, 16,  8, 10, kSingleHorizontal},
    {kCheckBoxColour,         16, 16, 11, 11, kSingleUpLeft},
    {kCheckBoxColour,         14, 14,  9,  9, kCheckMark},
});
// clang-format on

}  // namespace

std::span<const FrameRun> frame_runs(FrameKind frame) {
  if (frame == FrameKind::Maintenance) return kMaintenanceFrame;
  return kRepairTableFrame;
}

void draw_frame(platform::TextConsole& console, FrameKind frame) {
  draw_frame_runs(console, frame_runs(frame));
  if (frame == FrameKind::Maintenance) write_text(console, kMaintenanceKeyPrompt);
}

}  // namespace dwellkit::program

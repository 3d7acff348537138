// Frames drawn with code-page-437 box characters, as tables of runs: one character repeated over
// a rectangle in one colour. Every framed screen (main menu, title box, disclaimer, guide pages)
// is such a table, drawn by draw_frame_runs.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/text_console.h"

namespace dwellkit::program {

struct FrameRun {
  std::uint8_t colour;
  std::uint8_t first_row;
  std::uint8_t last_row;
  std::uint8_t first_column;
  std::uint8_t last_column;
  std::uint8_t code;
};

// Draws the runs in order; a later run overwrites an earlier one where they meet.
void draw_frame_runs(platform::TextConsole& console, std::span<const FrameRun> runs);

// Box-drawing codes of code page 437.
namespace box {
inline constexpr std::uint8_t kDoubleDownRight = 201;                 // ╔
inline constexpr std::uint8_t kDoubleDownLeft = 187;                  // ╗
inline constexpr std::uint8_t kDoubleUpRight = 200;                   // ╚
inline constexpr std::uint8_t kDoubleUpLeft = 188;                    // ╝
inline constexpr std::uint8_t kDoubleHorizontal = 205;                // ═
inline constexpr std::uint8_t kDoubleVertical = 186;                  // ║
inline constexpr std::uint8_t kDoubleVerticalRight = 204;             // ╠
inline constexpr std::uint8_t kDoubleVerticalLeft = 185;              // ╣
inline constexpr std::uint8_t kDoubleDownHorizontal = 203;            // ╦
inline constexpr std::uint8_t kDoubleUpHorizontal = 202;              // ╩
inline constexpr std::uint8_t kDownSingleHorizontalDouble = 209;      // ╤
inline constexpr std::uint8_t kUpSingleHorizontalDouble = 207;        // ╧
inline constexpr std::uint8_t kVerticalSingleHorizontalDouble = 216;  // ╪
inline constexpr std::uint8_t kDownSingleRightDouble = 213;           // ╒
inline constexpr std::uint8_t kDownSingleLeftDouble = 184;            // ╕
inline constexpr std::uint8_t kUpSingleRightDouble = 212;             // ╘
inline constexpr std::uint8_t kUpSingleLeftDouble = 190;              // ╛
inline constexpr std::uint8_t kSingleVertical = 179;                  // │
inline constexpr std::uint8_t kSingleHorizontal = 196;                // ─
inline constexpr std::uint8_t kSingleDownRight = 218;                 // ┌
inline constexpr std::uint8_t kSingleDownLeft = 191;                  // ┐
inline constexpr std::uint8_t kSingleUpRight = 192;                   // └
inline constexpr std::uint8_t kSingleUpLeft = 217;                    // ┘
}  // namespace box

// The six characters of a rectangular box.
struct BoxStyle {
  std::uint8_t down_right;
  std::uint8_t horizontal;
  std::uint8_t down_left;
  std::uint8_t vertical;
  std::uint8_t up_right;
  std::uint8_t up_left;
};

// clang-format off
inline constexpr BoxStyle kSingleBox{box::kSingleDownRight, box::kSingleHorizontal,
                                     box::kSingleDownLeft, box::kSingleVertical,
                                     box::kSingleUpRight, box::kSingleUpLeft};
inline constexpr BoxStyle kDoubleBox{box::kDoubleDownRight, box::kDoubleHorizontal,
                                     box::kDoubleDownLeft, box::kDoubleVertical,
                                     box::kDoubleUpRight, box::kDoubleUpLeft};
// Double-line rules across, single-line sides.
inline constexpr BoxStyle kDoubleRuledBox{box::kDownSingleRightDouble, box::kDoubleHorizontal,
                                          box::kDownSingleLeftDouble, box::kSingleVertical,
                                          box::kUpSingleRightDouble, box::kUpSingleLeftDouble};
// clang-format on

// The runs of a box whose corners stand at the given rows and columns: the top rule, the two
// sides, the bottom rule.
constexpr std::array<FrameRun, 8> box_runs(std::uint8_t colour, std::uint8_t top,
                                           std::uint8_t bottom, std::uint8_t left,
                                           std::uint8_t right, const BoxStyle& style) {
  const auto inner = [](std::uint8_t at) { return static_cast<std::uint8_t>(at + 1); };
  const auto outer = [](std::uint8_t at) { return static_cast<std::uint8_t>(at - 1); };
  return {{
      {colour, top, top, left, left, style.down_right},
      {colour, top, top, inner(left), outer(right), style.horizontal},
      {colour, top, top, right, right, style.down_left},
      {colour, inner(top), outer(bottom), left, left, style.vertical},
      {colour, inner(top), outer(bottom), right, right, style.vertical},
      {colour, bottom, bottom, left, left, style.up_right},
      {colour, bottom, bottom, inner(left), outer(right), style.horizontal},
      {colour, bottom, bottom, right, right, style.up_left},
  }};
}

// One table of runs from several, in order.
template <std::size_t... Counts>
constexpr auto join_runs(const std::array<FrameRun, Counts>&... parts) {
  std::array<FrameRun, (Counts + ...)> runs{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), runs.begin() + static_cast<std::ptrdiff_t>(at)),
    at += parts.size()),
   ...);
  return runs;
}

}  // namespace dwellkit::program

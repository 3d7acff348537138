// Frames drawn with code-page-437 box characters, as tables of runs: one character repeated over
// a rectangle in one colour. Every framed screen (main menu, title box, disclaimer, guide pages)
// is such a table, drawn by draw_frame_runs.
#pragma once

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

}  // namespace dwellkit::program

// Runs the whole program headless with any process services, keeping the screen at every key wait
// and at every moment the program shows the screen without waiting (child output, a pause), when a
// test may also type keys as a user would during a pause.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "presenters/headless/headless.h"
#include "program/program.h"
#include "support/program_run.h"

namespace dwellkit::testing {

using PrintRun = WatchedRun;

// What a person sees of a text screen: every cell's character with its background, and its
// foreground where a character shows. (A cleared screen keeps the last text colour in its
// blanks, which no one can see.)
inline std::vector<std::uint16_t> visible(const headless::Snapshot& screen) {
  std::vector<std::uint16_t> cells;
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const platform::Cell& cell = screen.cell(column, row);
      const bool shows = cell.code != ' ' && cell.code != 0 && cell.code != 255;
      const std::uint8_t colours = shows ? cell.attribute : cell.attribute & 0xF0;
      cells.push_back(static_cast<std::uint16_t>(cell.code << 8 | colours));
    }
  }
  return cells;
}

inline PrintRun run_printing(platform::ProcessServices& process, std::string_view keys, char preset,
                             std::uint32_t start_ticks = 1000,
                             std::function<void(platform::Pc&)> on_present = {}) {
  std::function<void(platform::Pc&, std::size_t)> at_present;
  if (on_present) at_present = [&](platform::Pc& pc, std::size_t) { on_present(pc); };
  return run_with(process, keys, preset, start_ticks, at_present);
}

}  // namespace dwellkit::testing

// Letter tables (key targets, the topics) are searched the way the keyboard is read: in either
// case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pc_keys.h"

namespace dwellkit::program {

// The first row whose letter is the key code's, in either case; nullptr when there is none. Every
// table of letters (key targets, hand-over topics) is searched with this.
template <typename Row, std::size_t Extent>
constexpr const Row* find_letter(std::span<const Row, Extent> rows, std::uint8_t code) {
  const std::uint8_t letter = platform::toupper(code);
  for (const Row& row : rows) {
    if (platform::toupper(static_cast<std::uint8_t>(row.letter)) == letter) return &row;
  }
  return nullptr;
}

}  // namespace dwellkit::program

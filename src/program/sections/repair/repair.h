// What the repair guides share: the colours their pages, side pages and mini-menus are
// written in. The table's own colours (frame, cells, key prompt) belong to the frame.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace dwellkit::program::repair {

inline constexpr std::uint8_t kTitle = platform::kWhite;
inline constexpr std::uint8_t kWarning = platform::kLightRed;
inline constexpr std::uint8_t kMenu = platform::kLightCyan;
inline constexpr std::uint8_t kKeyHint = platform::kLightCyan;
inline constexpr std::uint8_t kInstructions = platform::kLightGreen;

}  // namespace dwellkit::program::repair

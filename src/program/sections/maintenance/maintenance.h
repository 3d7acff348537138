// What the maintenance guides share: the colours their pages and mini-menus are written in.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace dwellkit::program::maintenance {

inline constexpr std::uint8_t kTitle = platform::kWhite;
inline constexpr std::uint8_t kBody = platform::kYellow;
inline constexpr std::uint8_t kWarning = platform::kLightRed;
inline constexpr std::uint8_t kMenu = platform::kLightCyan;

}  // namespace dwellkit::program::maintenance

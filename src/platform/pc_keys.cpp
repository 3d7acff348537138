/*
 * Resolves a key's name to the code getch delivers: a table name first, then Ctrl- with one letter
 * of either case, then Alt- with one letter as an extended scan code, else nothing.
 */
#include "platform/pc_keys.h"

namespace dwellkit::platform {

std::optional<PcKey> key_by_name(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  constexpr std::string_view kCtrl = "Ctrl-";
  constexpr std::string_view kAlt = "Alt-";
  if (name.size() == kCtrl.size() + 1 && name.starts_with(kCtrl)) {
    const char letter = name.back();
    // Letters map to 1-26, so "Ctrl-C" gives 'C' - 'A' + 1 = 3.
    if (letter >= 'A' && letter <= 'Z') return PcKey{static_cast<std::uint8_t>(letter - 'A' + 1)};
    if (letter >= 'a' && letter <= 'z') return PcKey{static_cast<std::uint8_t>(letter - 'a' + 1)};
  }
  if (name.size() == kAlt.size() + 1 && name.starts_with(kAlt)) {
    // A scan code of 0 marks a non-letter, so "Alt-1" finds nothing.
    if (const std::uint8_t scan = alt_letter_scan_code(name.back()); scan != 0) {
      return PcKey{scan, true};
    }
  }
  return std::nullopt;
}

}  // namespace dwellkit::platform

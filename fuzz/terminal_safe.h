// The fuzz targets' judge of text on its way to a terminal, written apart from the program's own
// filters so that a fault in those is not copied here.
#pragma once

#include <clocale>
#include <cwchar>
#include <string_view>

// Whether text holds anything that acts on a terminal rather than shows: bytes that are not
// UTF-8 (a lone 0x9b is a CSI to a terminal in 8-bit mode), C0 controls other than allowed, DEL,
// C1 controls, and the characters that turn text around (U+202A-U+202E, U+2066-U+2069).
inline bool acts_on_terminal(std::string_view text, std::string_view allowed = {}) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  const locale_t previous = uselocale(utf8);
  bool acts = false;
  for (std::size_t at = 0; at < text.size() && !acts;) {
    std::mbstate_t state{};
    wchar_t code = 0;
    const std::size_t length = std::mbrtowc(&code, text.data() + at, text.size() - at, &state);
    if (length == 0) {
      acts = allowed.find('\0') == std::string_view::npos;
      at += 1;
      continue;
    }
    if (length > text.size() - at || code > 0x10FFFF) {
      acts = true;
      break;
    }
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool turns = (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    acts = turns || (control && (code >= 0x80 ||
                                 allowed.find(static_cast<char>(code)) == std::string_view::npos));
    at += length;
  }
  uselocale(previous);
  return acts;
}

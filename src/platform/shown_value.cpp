/*
 * Decodes UTF-8 one character at a time and rewrites a string for the terminal. shown_value
 * escapes control, direction and joining characters and undecodable bytes, and stops after
 * kMostShownCharacters characters. printable_text keeps the whole text but puts '?' for each of
 * those. Both step through the input by decode_utf8's length, and move one byte past anything that
 * does not decode.
 */
#include "platform/shown_value.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace dwellkit::platform {

Decoded decode_utf8(std::string_view bytes) {
  // Reads bytes[0] unchecked, so bytes must not be empty; both callers loop only while their input
  // is non-empty.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (bytes.size() < length) return {};
  for (std::size_t at = 1; at < length; ++at) {
    const auto next = static_cast<unsigned char>(bytes[at]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  // least rejects overlong forms: C0 80 builds code 0, below the 0x80 a two-byte sequence needs,
  // so it fails.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

bool acts_unseen(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

std::string shown_value(std::string_view value) {
  std::string shown;
  std::size_t characters = 0;
  while (!value.empty()) {
    // The limit is checked before each character, so exactly 60 characters show, and "..." is
    // added only when more remain.
    if (characters == kMostShownCharacters) {
      shown += "...";
      break;
    }
    const Decoded decoded = decode_utf8(value);
    char escape[16];
    if (decoded.length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(value[0]));
      shown += escape;
      value.remove_prefix(1);
    } else {
      if (!acts_unseen(decoded.code)) {
        shown += value.substr(0, decoded.length);
      } else if (decoded.code < 0x80) {
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(decoded.code));
        shown += escape;
      } else {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(decoded.code));
        shown += escape;
      }
      value.remove_prefix(decoded.length);
    }
    ++characters;
  }
  return shown;
}

std::string printable_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const Decoded decoded = decode_utf8(text);
    const std::size_t length = std::max<std::size_t>(decoded.length, 1);
    if (decoded.length == 0 || acts_unseen(decoded.code)) {
      shown += '?';
    } else {
      shown += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace dwellkit::platform

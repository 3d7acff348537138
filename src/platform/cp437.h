// Code page 437 as the CGA character generator draws it: every code 0-255 to the Unicode
// character of the same shape. Codes 0x01-0x1F and 0x7F are the glyphs, not control characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dwellkit::platform {

extern const std::array<char32_t, 256> kCp437ToUnicode;

// The code-page-437 code of a Unicode character, or nothing (-1) when the code page lacks it.
int unicode_to_cp437(char32_t character);

// Appends a character of the Basic Multilingual Plane (every code page 437 glyph is one) in UTF-8.
void append_utf8(std::string& out, char32_t character);

}  // namespace dwellkit::platform

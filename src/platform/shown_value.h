// A value from outside (an argument, an environment variable) repeated in a message to the
// terminal: whatever its bytes, it cannot move the cursor, recolour the screen, turn the rest of
// the line around or fill the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dwellkit::platform {

// The UTF-8 character at the start of bytes: its code point and length; length 0 for a byte that
// starts no valid sequence (overlong forms and surrogates included).
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};
Decoded decode_utf8(std::string_view bytes);

// Whether a character does something to the terminal or to the text around it rather than show:
// control characters (C0, DEL, C1) and the invisible characters that change the direction or the
// joining of text.
bool acts_unseen(char32_t code);

// Characters of a value a message repeats; the rest is left out, marked "...".
inline constexpr std::size_t kMostShownCharacters = 60;

// value as a message shows it: control characters (C0, DEL, C1), the invisible characters that
// change the direction or the joining of text, and bytes that are not UTF-8 written as escapes
// (\x1b, \u202e, \xff); cut after kMostShownCharacters characters.
std::string shown_value(std::string_view value);

// text read back from a file, whole, with a '?' for each character shown_value would escape and
// each byte that is not UTF-8.
std::string printable_text(std::string_view text);

}  // namespace dwellkit::platform

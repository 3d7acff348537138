/*
 * Turns SDL keyboard events into the PC keys the virtual machine's key queue expects. Key-down
 * events cover named keys from a table, Ctrl and Alt letters, and the Alt-Enter window toggle.
 * Text-input events cover printable characters, which are decoded from UTF-8 and mapped to code
 * page 437. The two paths share the modifier state that the last key event recorded. feed_text
 * reads that state to drop text a modified key press has already produced.
 */
#include "presenters/window/sdl_keys.h"

#include <SDL.h>

#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace dwellkit::window {

namespace {

using platform::PcKey;

// One row of the named-key table: the key sent plain, the key sent with Shift, and whether Num
// Lock disables it.
struct SpecialKey {
  SDL_Scancode scancode;
  PcKey key;
  PcKey shifted;
  // Keypad keys are cursor keys only while Num Lock is off; with it on they type digits, which
  // arrive as text.
  bool keypad = false;
};

// clang-format off
//              scancode                     key                 with Shift               keypad
constexpr auto kSpecialKeys = std::to_array<SpecialKey>({
    {SDL_SCANCODE_RETURN,    platform::named_key("Enter"),     platform::named_key("Enter")},
    {SDL_SCANCODE_KP_ENTER,  platform::named_key("Enter"),     platform::named_key("Enter")},
    {SDL_SCANCODE_TAB,       platform::named_key("Tab"),       platform::named_key("Tab")},
    {SDL_SCANCODE_BACKSPACE, platform::named_key("Backspace"), platform::named_key("Backspace")},
    {SDL_SCANCODE_ESCAPE,    platform::named_key("Esc"),       platform::named_key("Esc")},
    {SDL_SCANCODE_F1,        platform::named_key("F1"),        platform::named_key("Shift-F1")},
    {SDL_SCANCODE_F2,        platform::named_key("F2"),        platform::named_key("Shift-F2")},
    {SDL_SCANCODE_F3,        platform::named_key("F3"),        platform::named_key("Shift-F3")},
    {SDL_SCANCODE_F4,        platform::named_key("F4"),        platform::named_key("Shift-F4")},
    {SDL_SCANCODE_F5,        platform::named_key("F5"),        platform::named_key("Shift-F5")},
    {SDL_SCANCODE_F6,        platform::named_key("F6"),        platform::named_key("Shift-F6")},
    {SDL_SCANCODE_F7,        platform::named_key("F7"),        platform::named_key("Shift-F7")},
    {SDL_SCANCODE_F8,        platform::named_key("F8"),        platform::named_key("Shift-F8")},
    {SDL_SCANCODE_F9,        platform::named_key("F9"),        platform::named_key("Shift-F9")},
    {SDL_SCANCODE_F10,       platform::named_key("F10"),       platform::named_key("Shift-F10")},
    {SDL_SCANCODE_F11,       platform::named_key("F11"),       platform::named_key("F11")},
    {SDL_SCANCODE_F12,       platform::named_key("F12"),       platform::named_key("F12")},
    {SDL_SCANCODE_HOME,      platform::named_key("Home"),      platform::named_key("Home")},
    {SDL_SCANCODE_UP,        platform::named_key("Up"),        platform::named_key("Up")},
    {SDL_SCANCODE_PAGEUP,    platform::named_key("PgUp"),      platform::named_key("PgUp")},
    {SDL_SCANCODE_LEFT,      platform::named_key("Left"),      platform::named_key("Left")},
    {SDL_SCANCODE_RIGHT,     platform::named_key("Right"),     platform::named_key("Right")},
    {SDL_SCANCODE_END,       platform::named_key("End"),       platform::named_key("End")},
    {SDL_SCANCODE_DOWN,      platform::named_key("Down"),      platform::named_key("Down")},
    {SDL_SCANCODE_PAGEDOWN,  platform::named_key("PgDn"),      platform::named_key("PgDn")},
    {SDL_SCANCODE_INSERT,    platform::named_key("Ins"),       platform::named_key("Ins")},
    {SDL_SCANCODE_DELETE,    platform::named_key("Del"),       platform::named_key("Del")},
    {SDL_SCANCODE_KP_7,      platform::named_key("Home"),      platform::named_key("Home"),           true},
    {SDL_SCANCODE_KP_8,      platform::named_key("Up"),        platform::named_key("Up"),             true},
    {SDL_SCANCODE_KP_9,      platform::named_key("PgUp"),      platform::named_key("PgUp"),           true},
    {SDL_SCANCODE_KP_4,      platform::named_key("Left"),      platform::named_key("Left"),           true},
    {SDL_SCANCODE_KP_6,      platform::named_key("Right"),     platform::named_key("Right"),          true},
    {SDL_SCANCODE_KP_1,      platform::named_key("End"),       platform::named_key("End"),            true},
    {SDL_SCANCODE_KP_2,      platform::named_key("Down"),      platform::named_key("Down"),           true},
    {SDL_SCANCODE_KP_3,      platform::named_key("PgDn"),      platform::named_key("PgDn"),           true},
    {SDL_SCANCODE_KP_0,      platform::named_key("Ins"),       platform::named_key("Ins"),            true},
    {SDL_SCANCODE_KP_PERIOD, platform::named_key("Del"),       platform::named_key("Del"),            true},
});
// clang-format on

void push(const PcKey& key, platform::KeyQueue& keys) {
  // Extended keys reach the queue by scan code; the rest reach it by character code.
  if (key.extended) {
    keys.push_extended(key.code);
  } else {
    keys.push(key.code);
  }
}

const SpecialKey* find_special(SDL_Scancode scancode) {
  // This is a linear search, and the first entry with a matching scancode wins.
  for (const SpecialKey& entry : kSpecialKeys) {
    if (entry.scancode == scancode) return &entry;
  }
  return nullptr;
}

// One code point from UTF-8, advancing at; nothing for a malformed sequence (its first byte is
// skipped).
std::optional<char32_t> next_code_point(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  int continuation = 0;
  char32_t value = 0;
  // A byte below 0x80 is a complete ASCII character.
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3;
    value = lead & 0x07;
  } else {
    // A stray continuation byte or a byte of 0xF8 or more is dropped; the caller resumes at the
    // next byte.
    return std::nullopt;
  }
  // A sequence cut off by the end of the string consumes the rest of it.
  if (at + static_cast<std::size_t>(continuation) > utf8.size()) {
    at = utf8.size();
    return std::nullopt;
  }
  for (int index = 0; index < continuation; ++index) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // A bad continuation byte is not consumed, so the next call reads it as a new lead. For "é"
    // (C3 A9), the value is 0x03 << 6 | 0x29 = 0xE9.
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    value = value << 6 | (byte & 0x3F);
    ++at;
  }
  return value;
}

}  // namespace

WindowAction KeyTranslator::feed(const SDL_Event& event, platform::KeyQueue& keys) {
  // A key release only refreshes the modifiers, so releasing Ctrl lets text through again.
  if (event.type == SDL_KEYUP) {
    modifiers_ = event.key.keysym.mod;
    return WindowAction::None;
  }
  if (event.type == SDL_TEXTINPUT) {
    feed_text(event.text.text, keys);
    return WindowAction::None;
  }
  if (event.type != SDL_KEYDOWN) return WindowAction::None;

  const SDL_Keysym& keysym = event.key.keysym;
  modifiers_ = keysym.mod;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  // Num Lock is read from the event's own modifier state, not tracked separately.
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;

  // This check runs before the table lookup, which would otherwise send Alt-Enter to the PC as a
  // plain Enter.
  if (alt && !ctrl &&
      (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
    return WindowAction::ToggleFullScreen;
  }
  if (const SpecialKey* special = find_special(keysym.scancode)) {
    // With Num Lock on a keypad key sends nothing here, and its digit comes through text input
    // instead. Shift picks the second column, which differs only for F1 to F10.
    if (!special->keypad || !num_lock) push(shift ? special->shifted : special->key, keys);
    return WindowAction::None;
  }
  // Letters by the layout's key, so Ctrl-C is the key marked C wherever it sits.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z && ctrl != alt) {
    const auto letter = static_cast<char>(keysym.sym);
    if (ctrl) {
      // Ctrl-a is 1 and Ctrl-z is 26, so Ctrl-C pushes 3.
      keys.push(static_cast<std::uint8_t>(letter - 'a' + 1));
    } else {
      keys.push_extended(platform::alt_letter_scan_code(letter));
    }
  }
  // Any other key-down, including a plain letter, sends nothing here; its character arrives as a
  // text-input event.
  return WindowAction::None;
}

void KeyTranslator::feed_text(std::string_view utf8, platform::KeyQueue& keys) const {
  // With Ctrl or Alt held the key press itself has spoken (or was nothing for the PC).
  if ((modifiers_ & (KMOD_CTRL | KMOD_ALT)) != 0) return;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto character = next_code_point(utf8, at);
    // A malformed byte has already been skipped, so the loop always advances.
    if (!character) continue;
    const int code = platform::unicode_to_cp437(*character);
    // Characters with no code-page 437 form (a negative result) are dropped.
    if (code >= 0) keys.push(static_cast<std::uint8_t>(code));
  }
}

}  // namespace dwellkit::window

#include "presenters/window/sdl_keys.h"

#include <SDL.h>

#include <array>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace dwellkit::window {

namespace {

using platform::PcKey;

// The shared key table by name, resolved at compile time so a misspelt name cannot build.
consteval PcKey named(std::string_view name) {
  for (const platform::NamedKey& entry : platform::kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  throw "no such key in kNamedKeys";
}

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
    {SDL_SCANCODE_RETURN,    named("Enter"),     named("Enter")},
    {SDL_SCANCODE_KP_ENTER,  named("Enter"),     named("Enter")},
    {SDL_SCANCODE_TAB,       named("Tab"),       named("Tab")},
    {SDL_SCANCODE_BACKSPACE, named("Backspace"), named("Backspace")},
    {SDL_SCANCODE_ESCAPE,    named("Esc"),       named("Esc")},
    {SDL_SCANCODE_F1,        named("F1"),        named("Shift-F1")},
    {SDL_SCANCODE_F2,        named("F2"),        named("Shift-F2")},
    {SDL_SCANCODE_F3,        named("F3"),        named("Shift-F3")},
    {SDL_SCANCODE_F4,        named("F4"),        named("Shift-F4")},
    {SDL_SCANCODE_F5,        named("F5"),        named("Shift-F5")},
    {SDL_SCANCODE_F6,        named("F6"),        named("Shift-F6")},
    {SDL_SCANCODE_F7,        named("F7"),        named("Shift-F7")},
    {SDL_SCANCODE_F8,        named("F8"),        named("Shift-F8")},
    {SDL_SCANCODE_F9,        named("F9"),        named("Shift-F9")},
    {SDL_SCANCODE_F10,       named("F10"),       named("Shift-F10")},
    {SDL_SCANCODE_F11,       named("F11"),       named("F11")},
    {SDL_SCANCODE_F12,       named("F12"),       named("F12")},
    {SDL_SCANCODE_HOME,      named("Home"),      named("Home")},
    {SDL_SCANCODE_UP,        named("Up"),        named("Up")},
    {SDL_SCANCODE_PAGEUP,    named("PgUp"),      named("PgUp")},
    {SDL_SCANCODE_LEFT,      named("Left"),      named("Left")},
    {SDL_SCANCODE_RIGHT,     named("Right"),     named("Right")},
    {SDL_SCANCODE_END,       named("End"),       named("End")},
    {SDL_SCANCODE_DOWN,      named("Down"),      named("Down")},
    {SDL_SCANCODE_PAGEDOWN,  named("PgDn"),      named("PgDn")},
    {SDL_SCANCODE_INSERT,    named("Ins"),       named("Ins")},
    {SDL_SCANCODE_DELETE,    named("Del"),       named("Del")},
    {SDL_SCANCODE_KP_7,      named("Home"),      named("Home"),           true},
    {SDL_SCANCODE_KP_8,      named("Up"),        named("Up"),             true},
    {SDL_SCANCODE_KP_9,      named("PgUp"),      named("PgUp"),           true},
    {SDL_SCANCODE_KP_4,      named("Left"),      named("Left"),           true},
    {SDL_SCANCODE_KP_6,      named("Right"),     named("Right"),          true},
    {SDL_SCANCODE_KP_1,      named("End"),       named("End"),            true},
    {SDL_SCANCODE_KP_2,      named("Down"),      named("Down"),           true},
    {SDL_SCANCODE_KP_3,      named("PgDn"),      named("PgDn"),           true},
    {SDL_SCANCODE_KP_0,      named("Ins"),       named("Ins"),            true},
    {SDL_SCANCODE_KP_PERIOD, named("Del"),       named("Del"),            true},
});
// clang-format on

void push(const PcKey& key, platform::KeyQueue& keys) {
  if (key.extended) {
    keys.push_extended(key.code);
  } else {
    keys.push(key.code);
  }
}

const SpecialKey* find_special(SDL_Scancode scancode) {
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
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(continuation) > utf8.size()) {
    at = utf8.size();
    return std::nullopt;
  }
  for (int index = 0; index < continuation; ++index) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    value = value << 6 | (byte & 0x3F);
    ++at;
  }
  return value;
}

}  // namespace

WindowAction KeyTranslator::feed(const SDL_Event& event, platform::KeyQueue& keys) {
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
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;

  if (alt && !ctrl &&
      (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
    return WindowAction::ToggleFullScreen;
  }
  if (const SpecialKey* special = find_special(keysym.scancode)) {
    if (!special->keypad || !num_lock) push(shift ? special->shifted : special->key, keys);
    return WindowAction::None;
  }
  // Letters by the layout's key, so Ctrl-C is the key marked C wherever it sits.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z && ctrl != alt) {
    const auto letter = static_cast<char>(keysym.sym);
    if (ctrl) {
      keys.push(static_cast<std::uint8_t>(letter - 'a' + 1));
    } else {
      keys.push_extended(platform::alt_letter_scan_code(letter));
    }
  }
  return WindowAction::None;
}

void KeyTranslator::feed_text(std::string_view utf8, platform::KeyQueue& keys) const {
  // With Ctrl or Alt held the key press itself has spoken (or was nothing for the PC).
  if ((modifiers_ & (KMOD_CTRL | KMOD_ALT)) != 0) return;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto character = next_code_point(utf8, at);
    if (!character) continue;
    const int code = platform::unicode_to_cp437(*character);
    if (code >= 0) keys.push(static_cast<std::uint8_t>(code));
  }
}

}  // namespace dwellkit::window

// Window keyboard events to PC key codes: one table of event sequences and the codes getch must
// deliver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/key_queue.h"
#include "presenters/window/sdl_keys.h"

namespace dwellkit::window {
namespace {

// Value-initialised, so every field not set here is zero.
SDL_Event key_down(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  event.key.keysym.mod = modifiers;
  return event;
}

// Built from key_down, so the release carries the same scancode, keycode and modifiers as the
// press.
SDL_Event key_up(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event = key_down(scancode, keycode, modifiers);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // strncpy stops one byte short of the array, so its last byte stays zero and a long string is
  // cut rather than left unterminated.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// One row of the table: the events fed in, the codes getch must then yield in order, and whether
// any event asked for full screen.
struct KeyCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::uint8_t> codes;
  bool toggles_full_screen = false;
};

// What a keyboard sends for one press, as SDL reports it: the key, then its text if it has one.
std::vector<SDL_Event> press(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers,
                             const char* typed) {
  // Text sits between key down and key up, the order in which SDL reports them; cases such as
  // CtrlAWithStrayText rely on it.
  std::vector<SDL_Event> events{key_down(scancode, keycode, modifiers)};
  if (typed != nullptr) events.push_back(text(typed));
  events.push_back(key_up(scancode, keycode, modifiers));
  return events;
}

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, DeliversThePcCodes) {
  const KeyCase& c = GetParam();
  // A fresh translator and queue for each case, so no modifier or text state carries over from
  // another case.
  KeyTranslator translator;
  platform::KeyQueue keys;
  bool toggled = false;
  for (const SDL_Event& event : c.events) {
    // Any one event returning ToggleFullScreen marks the case as toggling.
    toggled |= translator.feed(event, keys) == WindowAction::ToggleFullScreen;
  }
  std::vector<std::uint8_t> delivered;
  while (auto code = keys.pop()) delivered.push_back(*code);
  EXPECT_EQ(delivered, c.codes);
  EXPECT_EQ(toggled, c.toggles_full_screen);
}

// In the table, a key with no character gives 0 and then a second code, as getch delivers such
// keys: F1 is 0, 59. Ctrl with a letter gives the letter's place in the alphabet (C is 3). Alt
// with a letter gives 0 and a code chosen by the keycode rather than the scancode, once per press.
// Ctrl with a digit, or Ctrl and Alt together, gives nothing.
constexpr Uint16 kNone = KMOD_NONE;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslation, ::testing::Values(
    //       name                 events                                                        codes
    KeyCase{"Letter",            press(SDL_SCANCODE_A, SDLK_a, kNone, "a"),                     {'a'}},
    KeyCase{"ShiftedLetter",     press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A"),               {'A'}},
    KeyCase{"Space",             press(SDL_SCANCODE_SPACE, SDLK_SPACE, kNone, " "),             {' '}},
    KeyCase{"Enter",             press(SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, nullptr),       {13}},
    KeyCase{"KeypadEnter",       press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNone, nullptr),   {13}},
    KeyCase{"Escape",            press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, nullptr),       {27}},
    KeyCase{"Backspace",         press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, nullptr), {8}},
    KeyCase{"F1",                press(SDL_SCANCODE_F1, SDLK_F1, kNone, nullptr),               {0, 59}},
    KeyCase{"ShiftF1",           press(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, nullptr),         {0, 84}},
    KeyCase{"F12",               press(SDL_SCANCODE_F12, SDLK_F12, kNone, nullptr),             {0, 134}},
    KeyCase{"PageDown",          press(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kNone, nullptr),   {0, 81}},
    KeyCase{"Delete",            press(SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, nullptr),       {0, 83}},
    KeyCase{"KeypadUpNumLockOff", press(SDL_SCANCODE_KP_8, SDLK_KP_8, kNone, nullptr),         {0, 72}},
    KeyCase{"KeypadDigitNumLockOn", press(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, "8"),        {'8'}},
    KeyCase{"CtrlC",             press(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, nullptr),            {3}},
    KeyCase{"CtrlAWithStrayText", press(SDL_SCANCODE_A, SDLK_a, KMOD_RCTRL, "a"),              {1}},
    KeyCase{"CtrlZ",             press(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, nullptr),            {26}},
    KeyCase{"CtrlDigitIsNothing", press(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, "1"),              {}},
    KeyCase{"AltQOnceNotTwice",  press(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, "q"),                 {0, 16}},
    KeyCase{"AltMByLayout",      press(SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_LALT, "m"),         {0, 50}},
    KeyCase{"CtrlAltLetterIsNothing", press(SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL | KMOD_LALT, "x"), {}},
    KeyCase{"TextAfterCtrlReleased",
            [] {
              // Ctrl is pressed and released on its own before x, so the x that follows must come
              // out as plain text, not Ctrl-X.
              std::vector<SDL_Event> events{key_down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL),
                                            key_up(SDL_SCANCODE_LCTRL, SDLK_LCTRL, kNone)};
              // Appends a whole press of x after the released Ctrl.
              for (const SDL_Event& event : press(SDL_SCANCODE_X, SDLK_x, kNone, "x")) events.push_back(event);
              return events;
            }(),                                                                                {'x'}},
    KeyCase{"AccentedLetterToCodePage437", {text("\xC3\xA9")},                                 {130}},
    KeyCase{"SeveralCharactersInOneText",  {text("a\xC2\xBD" "b")},                             {'a', 171, 'b'}},
    KeyCase{"CharacterOutsideTheCodePage", {text("\xE2\x82\xAC")},                              {}},
    KeyCase{"MalformedBytesAreSkipped",    {text("\xC3" "a\xFF" "b")},                          {'a', 'b'}},
    KeyCase{"AltEnterTogglesFullScreen",   press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, nullptr), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace dwellkit::window

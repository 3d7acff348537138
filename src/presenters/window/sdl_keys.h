// SDL keyboard events to the PC key codes getch delivers, through the same key table as the
// terminal: special keys by scancode, characters by text input, Ctrl- and Alt-letters by key.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/key_queue.h"

union SDL_Event;

namespace dwellkit::window {

// What a key asks of the window itself rather than of the program.
enum class WindowAction { None, ToggleFullScreen };

class KeyTranslator {
 public:
  // Queues the PC codes of one SDL_KEYDOWN, SDL_KEYUP or SDL_TEXTINPUT event; other events are
  // ignored.
  WindowAction feed(const SDL_Event& event, platform::KeyQueue& keys);

 private:
  void feed_text(std::string_view utf8, platform::KeyQueue& keys) const;

  // The modifiers as of the last key event: the text input that follows a key press belongs to
  // it, whatever the modifiers are by the time the text is read.
  std::uint16_t modifiers_ = 0;  // KMOD_NONE
};

}  // namespace dwellkit::window

// The virtual PC on a terminal: shows the text screen (or the graphics screen) in the centre of
// the terminal whenever the program waits, and turns what the terminal sends into PC key codes.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "presenters/options.h"
#include "presenters/terminal/key_decoder.h"
#include "presenters/terminal/picture_view.h"
#include "presenters/terminal/screen_area.h"
#include "presenters/terminal/terminal_session.h"

namespace dwellkit::terminal {

// Thrown when the terminal stops giving input (end of file on standard input).
struct TerminalInputEnded {};

class TerminalHost final : public platform::Host {
 public:
  TerminalHost(TerminalSession& session, GraphicsProtocol protocol)
      : session_(session), protocol_(protocol) {
    prepare_graphics_screen(protocol);
  }

  void wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override;
  void release_terminal() override;
  void reclaim_terminal() override;

 private:
  // Reads until at least one event has been decoded, waiting no longer than the escape delay
  // for the rest of a sequence. Leaves everything after it for later reads, as the keyboard
  // buffer would.
  void read_input(platform::KeyQueue& keys);
  // One event from curses; false when none came in time.
  bool read_event(int timeout_ms, platform::KeyQueue& keys);
  void draw_text_screen(const ScreenArea& area, const platform::Pc& pc);
  void draw_size_notice(int rows, int columns);
  void show_cursor(bool visible);

  TerminalSession& session_;
  GraphicsProtocol protocol_;
  KeyDecoder decoder_;
  bool repaint_everything_ = true;
  bool graphics_shown_ = false;
  int cursor_state_ = -1;  // as last given to curs_set
  std::uint32_t bells_heard_ = 0;
  int read_failures_ = 0;
};

}  // namespace dwellkit::terminal

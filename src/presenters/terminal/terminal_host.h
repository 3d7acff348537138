// The virtual PC on a terminal: shows the text screen (or the graphics screen) in the centre of
// the terminal whenever the program waits, and turns what the terminal sends into PC key codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/host.h"
#include "platform/text_console.h"
#include "platform/video.h"
#include "presenters/keys/key_decoder.h"
#include "presenters/terminal/graphics_protocol.h"
#include "presenters/terminal/picture_view.h"
#include "presenters/terminal/screen_area.h"
#include "presenters/terminal/terminal_session.h"

namespace dwellkit::terminal {

// Why the terminal gives no more input.
enum class TerminalEnding : std::uint8_t {
  InputEnded,    // end of file on standard input: the terminal is gone
  AtSizeNotice,  // the user ended the program from the notice that the terminal is too small
  // ... with Ctrl-C, which ends the program as it does at any key wait (status 130)
  InterruptedAtSizeNotice,
};
// The status a run ends with when the terminal ends it.
inline constexpr int kTerminalEndedStatus = 1;

class TerminalHost final : public platform::Host {
 public:
  // Asks the terminal, once, to grow to 80x25 when it is smaller; terminals that do not allow it
  // ignore the request.
  static void ask_for_full_size();

  // Chooses how pictures are drawn, asking the terminal when protocol is auto: see PictureView.
  TerminalHost(TerminalSession& session, GraphicsProtocol protocol,
               std::unique_ptr<PixelEncoder> chosen = nullptr,
               PictureView::ProtocolLearnt learnt = {})
      : session_(session), pictures_(protocol, std::move(chosen), std::move(learnt)) {}

  platform::WaitOutcome wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override;
  platform::ChildInput read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed,
                                           int wait_ms) override;
  void before_replacement() override;
  void after_failed_replacement() override;
  // Takes away what a pixel protocol keeps on the terminal, before the session ends.
  void leave_graphics_screen() { pictures_.leave(); }
  // Waits about duration_ms while keeping the screen: a resize repaints at once, and what is
  // typed stays queued in pc.keys().
  platform::WaitOutcome sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) override;
  // Why the terminal ended the run, when it did.
  std::optional<TerminalEnding> ending() const { return ending_; }

 private:
  // The run ends when the terminal did or Ctrl-C was typed; it goes on otherwise.
  platform::WaitOutcome outcome(const platform::Pc& pc) const;
  // Reads until at least one event has been decoded, waiting at most wait_ms for it (-1: as long
  // as it takes) and no longer than the escape delay for the rest of a sequence; false when none
  // came. Leaves everything after it for later reads, as the keyboard buffer would. While the
  // size notice shows, what was read is filtered as filter_keys_at_notice says.
  bool read_input_within(int wait_ms, platform::KeyQueue& keys);
  // One event from curses, or the keys read past it with the terminal's reply; false when none
  // came in time.
  bool read_event(int timeout_ms, platform::KeyQueue& keys);
  // Decodes the keys typed while the terminal was asked; false when there were none.
  bool decode_typed_past_curses(platform::KeyQueue& keys);
  // Writes the text screen's cells into curses' screen: only those that changed since the last
  // present when the layout is the same and curses' screen still holds that frame, else all.
  void draw_text_screen(const ScreenArea& area, const platform::Pc& pc, int left_out_row);
  void draw_size_notice(int rows, int columns);
  // While the notice shows, keys are not acted on blind: q or Ctrl-C ends the program, the rest
  // is dropped.
  void filter_keys_at_notice(platform::KeyQueue& keys, std::size_t first_new);
  void show_cursor(bool visible);

  // Where and how the last text frame was placed; a frame placed otherwise is drawn in full.
  struct TextLayout {
    int top_row = 0;
    int left_column = 0;
    int rows = 0;
    int left_out_row = 0;
    int columns = 0;
    bool greys = false;
    friend bool operator==(const TextLayout&, const TextLayout&) = default;
  };
  // The text frame last written into curses' screen: comparing against it spares curses the
  // cells that did not change, which are most of them at most keys.
  struct DrawnText {
    bool valid = false;  // false after a picture, the size notice or a full repaint is due
    TextLayout layout;
    std::array<platform::Cell, kAreaRows * platform::kMaxColumns> cells{};
  };

  TerminalSession& session_;
  PictureView pictures_;
  keys::KeyDecoder decoder_;
  ColourPairs colour_pairs_;  // of this session's curses screen
  DrawnText drawn_text_;
  bool repaint_everything_ = true;
  bool graphics_shown_ = false;
  bool notice_shown_ = false;
  int cursor_state_ = -1;  // as last given to curs_set
  std::uint32_t bells_heard_ = 0;
  int read_failures_ = 0;
  std::optional<TerminalEnding> ending_;
};

}  // namespace dwellkit::terminal

// The linear presenter, for screen readers and braille displays: plain lines of text at each key
// wait (no cursor addressing, no colour, no escape sequence ever), keys one character at a time
// from a file descriptor. It works over ssh, in an editor's shell buffer and through a pipe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_queue.h"
#include "platform/narration.h"
#include "platform/pc.h"
#include "platform/program_run.h"
#include "presenters/keys/key_decoder.h"
#include "presenters/linear/linear_text.h"

namespace dwellkit::linear {

// The texts recognised in the picture on show (labels drawn in the picture itself), in pixels.
using PictureReader = std::function<std::vector<PlacedText>(const platform::Pc&)>;

// What the reader gets for the screen on show: the text rows, or a picture's captions and
// recognised texts in reading order.
ReadableScreen readable_screen(const platform::Pc& pc, const PictureReader& recognise = {});

class LinearHost final : public platform::Host {
 public:
  LinearHost(int input_fd, std::FILE* out, PictureReader recognise = {})
      : input_fd_(input_fd), out_(out), recognise_(std::move(recognise)) {}

  // Reads the screen when it is new, then reads one key: a character or a key's escape sequence
  // as a terminal sends it, decoded as the terminal presenter decodes it, or a named key as in
  // --keys (<F9>, <Up>, <<, <Ctrl-C> for code 3). Enter after a key only ends its line; Enter
  // alone reads the screen again. Where the program says what its screen is, the screen is read
  // in the program's words and ends with one line of where the reader is and the keys that act,
  // and a key that does nothing is answered, not given to the program. A Ctrl-C byte ends the
  // program with status 130; the end of the input ends it with status 0, as a headless script does.
  platform::WaitOutcome wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override;
  // A timed pause lasts until a key, which it consumes (D reads a picture's description and
  // Enter the screen, and the pause goes on); at the end of the input it ends the program at
  // once, as no key will ever come.
  platform::WaitOutcome sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) override;
  // From a terminal, the lines typed while the command interpreter runs go to its input, Ctrl-C
  // as the interrupt; from a pipe or a file the input is kept for the program (the interpreter
  // reads end of file), which would otherwise lose the keys meant for the screens after it.
  platform::ChildInput read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed,
                                           int wait_ms) override;
  int child_time_limit_ms() const override { return child_time_limit_ms_; }
  void set_child_time_limit_ms(int limit_ms) { child_time_limit_ms_ = limit_ms; }
  // The program that replaces this one goes on reading the same input: it is told whether the
  // line of the key that replaced it is still open, so that its line end repeats nothing.
  void before_replacement() override;
  void set_line_open(bool open) { key_on_line_ = open; }
  // A program replacing another goes on where the first left off: the reader has been told how
  // to have a screen read again.
  void set_introduced() { introduced_ = true; }

 private:
  enum class Input : std::uint8_t { Key, Again, Interrupt, End };
  struct TypedKey {
    Input input = Input::End;
    std::vector<std::uint8_t> codes;  // a key's codes, two for an extended key
  };
  // What identifies a screen read in full: the program's screen, and text or picture.
  struct Shown {
    std::uint32_t screen_id = 0;
    bool graphics = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // The rows that changed since the last reading, spoken; whether any was.
  bool write_changed_rows(const platform::Pc& pc);
  void write_screen(const platform::Pc& pc);
  void write_line(std::string_view line);
  void end_screen();
  // The screen in full in the program's words (or its text as it stands), then where and keys.
  // whole: the detail too, which otherwise is read only the first time where it is so marked.
  void announce(const platform::Pc& pc, const platform::Narration& narration, bool whole);
  // The place as said after the place last said: without the guide it named again.
  std::string place_said(std::string_view place, bool whole);
  void write_body(const platform::Pc& pc, const platform::Narration& narration, bool whole);
  // The screen's rows as said; keys_said: without a key prompt at its foot.
  std::vector<std::string> spoken_screen(const platform::Pc& pc, bool keys_said);
  // Before a key other than a letter acts: what it does, and the letter it is read as.
  void say_what_a_named_key_does(const platform::Narrator& narrator,
                                 std::span<const std::uint8_t> codes);
  std::optional<std::uint8_t> read_byte();
  // The next key, Enter alone (read the screen again), Ctrl-C or the end of the input.
  TypedKey read_key();
  TypedKey next_decoded_key();
  // At a line end: a sequence it completes, the end of the input, a request to read the screen
  // again, or nothing (the line end only ended a key's line).
  std::optional<TypedKey> key_at_line_end(bool input_ended, bool return_then_newline);
  // After "<": the key it names ("<<" is "<"); nothing when no key has that name.
  std::optional<TypedKey> read_named_key();
  static platform::WaitOutcome run_end_of(Input input);

  int input_fd_;
  std::FILE* out_;
  PictureReader recognise_;
  ScreenReader reader_;
  keys::KeyDecoder decoder_;
  platform::KeyQueue decoded_;  // keys decoded and not yet given
  bool key_on_line_ = false;    // a key was read since the last line end
  bool after_return_ = false;   // the last byte was a carriage return
  std::optional<Shown> announced_;
  bool stale_ = true;            // a key acted or a message was read since the last announcement
  bool pause_note_due_ = false;  // present() showed a screen a pause may follow
  platform::Narration pause_narration_;
  std::set<std::uint32_t> detail_read_;  // screens whose detail was read in this run
  bool introduced_ = false;              // Enter's repeat was said
  std::string last_place_;
  bool block_open_ = false;  // lines were written that no end of screen has followed yet
  int child_time_limit_ms_ = 0;
};

}  // namespace dwellkit::linear

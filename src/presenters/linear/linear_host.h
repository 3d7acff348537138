// The linear presenter, for screen readers and braille displays: plain lines of text at each key
// wait (no cursor addressing, no colour, no escape sequence ever), keys one character at a time
// from a file descriptor. It works over ssh, in an editor's shell buffer and through a pipe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/key_queue.h"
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

  // Writes what changed, then reads one key: a character or a key's escape sequence as a
  // terminal sends it, decoded as the terminal presenter decodes it (Enter alone is ignored, so a
  // line-buffered reader can send "c" then Enter; an Esc is the Esc key at the end of a line), or
  // a named key as in --keys (<F9>, <Up>, <<).
  // The end of the input ends the program with status 0, as a headless script does.
  void wait_for_key(platform::Pc& pc) override;
  void present(platform::Pc& pc) override;
  void release_terminal() override { std::fflush(out_); }
  // A pause ends the program at once when the input has ended: no key will ever follow it.
  void sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) override;
  // From a terminal, the lines typed while the command interpreter runs go to its input, Ctrl-C
  // as the interrupt; from a pipe or a file the input is kept for the program (the interpreter
  // reads end of file), which would otherwise lose the keys meant for the screens after it.
  bool read_keys_for_child(platform::Pc& pc, platform::KeyQueue& typed, int wait_ms) override;
  int child_time_limit_ms() const override { return child_time_limit_ms_; }
  void set_child_time_limit_ms(int limit_ms) { child_time_limit_ms_ = limit_ms; }

 private:
  void write_screen(const platform::Pc& pc);
  std::optional<std::uint8_t> read_byte();
  // The codes of the next key; nothing at the end of the input.
  std::optional<std::vector<std::uint8_t>> read_key();

  int input_fd_;
  std::FILE* out_;
  PictureReader recognise_;
  ScreenReader reader_;
  keys::KeyDecoder decoder_;
  platform::KeyQueue decoded_;                // keys decoded and not yet given
  std::optional<std::uint8_t> looked_ahead_;  // read during a pause, not yet decoded
  bool input_ended_ = false;
  bool key_line_open_ = false;  // the last byte read was no line end
  int child_time_limit_ms_ = 0;
};

// Runs the program through the linear presenter on standard input and output; returns the exit
// status. It needs no terminal.
// A command interpreter is ended after interpreter_limit_s seconds.
int run_linear(platform::ProgramRun& run, int interpreter_limit_s);

}  // namespace dwellkit::linear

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
  void before_replacement() override { std::fflush(out_); }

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
  platform::KeyQueue decoded_;  // keys decoded and not yet given
};

// Runs the program through the linear presenter on standard input and output; returns the exit
// status. It needs no terminal.
int run_linear(platform::ProgramRun& run);

}  // namespace dwellkit::linear

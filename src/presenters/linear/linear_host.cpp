#include "presenters/linear/linear_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "imaging/picture_text.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "platform/program_exit.h"

namespace dwellkit::linear {

namespace {

constexpr std::size_t kLongestKeyName = 16;

}  // namespace

ReadableScreen readable_screen(const platform::Pc& pc, const PictureReader& recognise) {
  const platform::TextConsole& console = pc.console();
  ReadableScreen screen;
  if (console.graphics_on()) {
    screen.kind = ReadableScreen::Kind::Picture;
    std::vector<PlacedText> texts;
    for (const platform::Caption& caption : pc.graphics().captions()) {
      texts.push_back({caption.x_px, caption.y_px, std::string(caption.view())});
    }
    if (recognise) {
      for (PlacedText& label : recognise(pc)) texts.push_back(std::move(label));
    }
    screen.rows = picture_lines(std::move(texts));
    return screen;
  }
  const int columns = console.columns();
  screen.kind = columns == 40 ? ReadableScreen::Kind::Text40 : ReadableScreen::Kind::Text80;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(columns));
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      codes[static_cast<std::size_t>(column - 1)] = console.cell(column, row).code;
    }
    screen.rows.push_back(readable_row(codes));
  }
  return screen;
}

void LinearHost::write_screen(const platform::Pc& pc) {
  const std::vector<std::string> lines = reader_.lines_for(readable_screen(pc, recognise_));
  if (lines.empty()) return;
  for (const std::string& line : lines) {
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
  }
  // An empty line ends each screen, so a reader hears where one ends, also when the companion
  // takes over the output.
  std::fputc('\n', out_);
  std::fflush(out_);
}

std::optional<std::uint8_t> LinearHost::read_byte() {
  // One byte at a time and unbuffered: what is not read stays in the input for the program that
  // may replace this one.
  if (looked_ahead_) {
    const std::uint8_t byte = *looked_ahead_;
    looked_ahead_.reset();
    return byte;
  }
  if (input_ended_) return std::nullopt;
  for (;;) {
    std::uint8_t byte = 0;
    const ssize_t got = ::read(input_fd_, &byte, 1);
    if (got == 1) {
      key_line_open_ = byte != '\n' && byte != '\r';
      return byte;
    }
    if (got < 0 && errno == EINTR) continue;
    input_ended_ = true;
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> LinearHost::read_key() {
  // One key's codes from what was decoded: an extended key is two.
  const auto next_key = [this] {
    std::vector<std::uint8_t> codes{*decoded_.pop()};
    if (codes.front() == 0) {
      if (const auto second = decoded_.pop()) codes.push_back(*second);
    }
    return codes;
  };
  for (;;) {
    if (!decoded_.empty()) return next_key();
    const auto byte = read_byte();
    if (!byte || *byte == '\n' || *byte == '\r') {
      // The end of a line (or of the input) ends a lone Esc or an unfinished sequence.
      decoder_.flush(decoded_);
      if (!decoded_.empty()) return next_key();
      if (!byte) return std::nullopt;
      continue;
    }
    if (*byte == '<' && !decoder_.pending()) {
      std::string name;
      for (;;) {
        const auto next = read_byte();
        if (!next) return std::nullopt;
        if (*next == '<' && name.empty()) return std::vector<std::uint8_t>{'<'};
        if (*next == '>' || *next == '\n' || name.size() > kLongestKeyName) break;
        name.push_back(static_cast<char>(*next));
      }
      if (const auto key = platform::key_by_name(name)) {
        if (key->extended) return std::vector<std::uint8_t>{0, key->code};
        return std::vector<std::uint8_t>{key->code};
      }
      std::fprintf(stderr,
                   "dwellkit: no key is named <%s>; named keys are written as in --keys "
                   "(<F9>, <Up>, <Esc>), and << is <\n",
                   name.c_str());
      continue;
    }
    decoder_.feed_byte(*byte, decoded_);
  }
}

void LinearHost::wait_for_key(platform::Pc& pc) {
  write_screen(pc);
  const auto key = read_key();
  if (!key) {
    std::fflush(out_);
    throw platform::ProgramExit{0};
  }
  for (std::uint8_t code : *key) pc.keys().push(code);
}

void LinearHost::present(platform::Pc& pc) {
  write_screen(pc);
}

void LinearHost::sleep_showing(platform::Pc& pc, std::uint32_t duration_ms) {
  // Only the first byte is looked at: it tells an ended input from a key typed ahead, which is
  // kept for the next key wait.
  if (!looked_ahead_ && !input_ended_) {
    pollfd input{input_fd_, POLLIN, 0};
    if (poll(&input, 1, 0) > 0) looked_ahead_ = read_byte();
  }
  if (input_ended_ && !looked_ahead_) {
    std::fflush(out_);
    throw platform::ProgramExit{0};
  }
  Host::sleep_showing(pc, duration_ms);
}

bool LinearHost::read_keys_for_child(platform::Pc& /*pc*/, platform::KeyQueue& typed, int wait_ms) {
  constexpr std::uint8_t kEnter = 13;
  constexpr std::size_t kMostBytes = 256;
  if (isatty(input_fd_) == 0 || input_ended_) return false;
  pollfd input{input_fd_, POLLIN, 0};
  for (std::size_t count = 0; count < kMostBytes && poll(&input, 1, count == 0 ? wait_ms : 0) > 0;
       ++count) {
    // The Enter that sent the key which started the interpreter ends that key's line, not a line
    // for the interpreter.
    const bool key_line_open = key_line_open_;
    const auto byte = read_byte();
    if (!byte) return false;
    const bool line_end = *byte == '\n' || *byte == '\r';
    // Whatever the interpreter is given leaves no key's line open.
    key_line_open_ = false;
    if (line_end && key_line_open) continue;
    typed.push(line_end ? kEnter : *byte);
  }
  return true;
}

namespace {

// The labels drawn into the picture on show, read back from the frame buffer with the driver's
// font, as the terminal writes them over its braille.
PictureReader picture_labels() {
  return [reader = imaging::LabelReader{}](const platform::Pc& pc) mutable {
    std::vector<imaging::TextRun> runs;
    reader.read(pc.graphics(), runs);
    std::vector<PlacedText> labels;
    labels.reserve(runs.size());
    for (imaging::TextRun& run : runs) {
      labels.push_back({run.column * 8, run.row * 8, std::move(run.text)});
    }
    return labels;
  };
}

}  // namespace

int run_linear(platform::ProgramRun& run, int interpreter_limit_s) {
  LinearHost host(STDIN_FILENO, stdout, picture_labels());
  host.set_child_time_limit_ms(interpreter_limit_s * 1000);
  // Pauses keep their length: a reader needs the time as much as anyone.
  platform::RealClock clock;
  const int status = run.run(host, clock);
  std::fflush(stdout);
  return status;
}

}  // namespace dwellkit::linear

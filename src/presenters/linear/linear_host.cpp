#include "presenters/linear/linear_host.h"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <span>
#include <string>
#include <thread>

#include "platform/cp437.h"
#include "platform/handover_variables.h"
#include "platform/interrupt.h"
#include "platform/pc_keys.h"

namespace dwellkit::linear {

namespace {

constexpr std::size_t kLongestKeyName = 16;

}  // namespace

platform::WaitOutcome LinearHost::run_end_of(Input input) {
  // Ctrl-C ends the run as SIGINT would; the end of the input as a script's end does.
  return platform::WaitOutcome::end_run(input == Input::Interrupt ? platform::kInterruptedStatus
                                                                  : 0);
}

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

void LinearHost::write_line(std::string_view line) {
  if (!introduced_) {
    introduced_ = true;
    write_line("Enter alone repeats a screen.");
  }
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
}

void LinearHost::end_screen() {
  block_open_ = false;
  // An empty line ends each screen, so a reader hears where one ends, also when the companion
  // takes over the output.
  std::fputc('\n', out_);
  std::fflush(out_);
}

std::vector<std::string> LinearHost::spoken_screen(const platform::Pc& pc, bool keys_said) {
  const ReadableScreen screen = readable_screen(pc, recognise_);
  std::vector<std::string> lines;
  for (const std::string& row : screen.rows) {
    std::string said = spoken_row(row);
    if (!said.empty()) lines.push_back(std::move(said));
  }
  // The screen's own prompt at its foot would say the keys a second time, in other words.
  if (keys_said && !lines.empty() && is_key_prompt(lines.back())) lines.pop_back();
  return lines;
}

bool LinearHost::write_changed_rows(const platform::Pc& pc) {
  const std::vector<std::string> lines = reader_.lines_for(readable_screen(pc, recognise_));
  std::vector<std::string> said;
  for (const std::string& line : lines) {
    std::string words = spoken_row(line);
    if (!words.empty()) said.push_back(std::move(words));
  }
  // A message written over a screen is one line however the screen wrapped it.
  if (!reader_.read_whole()) said = {joined_message(said)};
  bool written = false;
  for (const std::string& line : said) {
    if (line.empty()) continue;
    write_line(line);
    written = true;
  }
  return written;
}

void LinearHost::write_screen(const platform::Pc& pc) {
  if (write_changed_rows(pc)) end_screen();
}

namespace {

// Where the reader is, then every key with what it does.
std::string closing_line(std::string_view place, const platform::Narration& narration) {
  std::string line(place);
  if (!narration.keys.empty()) {
    std::string keys = keys_said(narration.keys);
    keys[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(keys[0])));
    line += ". " + keys;
  }
  return line + ".";
}

// A pause waits for any key; a picture described only on request is described by D.
platform::Narration at_pause(platform::Narration narration) {
  narration.keys.clear();
  if (!narration.detail.empty()) narration.keys.push_back({"D", "describe it"});
  narration.keys.push_back({narration.keys.empty() ? "any key" : "any other key", "go on"});
  return narration;
}

// An arrow is named as the keyboard labels it.
std::string named(std::string_view name) {
  for (std::string_view arrow : {"Up", "Down", "Left", "Right"}) {
    if (name == arrow) return std::string(name) + " arrow";
  }
  return std::string(name);
}

// A key as a reader names it: the letter or sign typed, or the key's name.
std::string key_name(std::span<const std::uint8_t> codes) {
  if (codes.size() == 2 && codes[0] == 0) {
    for (const platform::NamedKey& named_key : platform::kNamedKeys) {
      if (named_key.key.extended && named_key.key.code == codes[1]) return named(named_key.name);
    }
    return "That key";
  }
  const std::uint8_t code = codes.empty() ? 0 : codes[0];
  if (code > ' ' && code < 127) return std::string(1, static_cast<char>(platform::toupper(code)));
  for (const platform::NamedKey& named : platform::kNamedKeys) {
    if (!named.key.extended && named.key.code == code) return std::string(named.name);
  }
  if (code == ' ') return "Space";
  if (code >= 1 && code <= 26) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  return "That key";
}

}  // namespace

std::string LinearHost::place_said(std::string_view place, bool whole) {
  std::string said = whole ? std::string(place) : shortened_place(last_place_, place);
  last_place_ = place;
  return said;
}

void LinearHost::write_body(const platform::Pc& pc, const platform::Narration& narration,
                            bool whole) {
  if (narration.read_as_it_stands) {
    for (const std::string& line : spoken_screen(pc, !narration.keys.empty())) write_line(line);
    return;
  }
  const std::uint32_t screen = pc.narrator()->screen_id();
  const bool first_time = narration.detail_first_time && !detail_read_.contains(screen);
  if (whole || first_time) {
    for (const std::string& line : narration.detail) write_line(line);
    if (!narration.detail.empty()) detail_read_.insert(screen);
  } else if (!narration.detail_note.empty()) {
    write_line(narration.detail_note);
  }
  for (const std::string& line : narration.lines) write_line(line);
}

void LinearHost::announce(const platform::Pc& pc, const platform::Narration& narration,
                          bool whole) {
  if (block_open_) end_screen();
  write_body(pc, narration, whole);
  write_line(closing_line(place_said(narration.place, whole), narration));
  end_screen();
  // What is on screen now counts as read, for the rows a message changes next.
  reader_.lines_for(readable_screen(pc, recognise_));
  announced_ = Shown{pc.narrator()->screen_id(), pc.console().graphics_on()};
  stale_ = false;
  pause_note_due_ = false;
}

void LinearHost::present(platform::Pc& pc) {
  const platform::Narrator* narrator = pc.narrator();
  if (narrator == nullptr) {
    write_screen(pc);
    return;
  }
  const platform::Narration narration = narrator->narrate(pc);
  const Shown shown{narrator->screen_id(), pc.console().graphics_on()};
  if (!narration.read_as_it_stands) {
    if (stale_ || announced_ != shown) {
      // The screen's end is written by what follows: the pause, or the next screen.
      write_body(pc, narration, false);
      block_open_ = true;
      reader_.lines_for(readable_screen(pc, recognise_));
      announced_ = shown;
      stale_ = false;
    }
  } else {
    // A message, or text whose words are read as they stand: the rows that changed.
    if (write_changed_rows(pc)) {
      block_open_ = true;
      // The screen the message returns to is read again in full.
      stale_ = true;
    }
  }
  pause_note_due_ = true;
  pause_narration_ = narration;
}

platform::WaitOutcome LinearHost::sleep_showing(platform::Pc& pc, std::uint32_t /*duration_ms*/) {
  // A pause waits for a key: someone listening sets the pace, and no length of pause fits every
  // speech rate. The key is used up by the pause.
  const platform::Narration pause = at_pause(pause_narration_);
  if (pause_note_due_ && pc.narrator() != nullptr) {
    write_line(closing_line(place_said(pause.place, false), pause));
    end_screen();
  }
  pause_note_due_ = false;
  for (;;) {
    const TypedKey key = read_key();
    if (key.input == Input::End || key.input == Input::Interrupt) {
      std::fflush(out_);
      return run_end_of(key.input);
    }
    if (pc.narrator() == nullptr) return platform::WaitOutcome::cut_short();
    const bool describe = key.input == Input::Key && key.codes.size() == 1 &&
                          platform::toupper(key.codes[0]) == 'D' && !pause.detail.empty();
    if (key.input == Input::Key && !describe) return platform::WaitOutcome::cut_short();
    // Enter reads the screen again in full, D the picture's description.
    if (describe) {
      for (const std::string& line : pause.detail) write_line(line);
      write_line(closing_line(pause.place, pause));
      end_screen();
    } else if (pause.read_as_it_stands) {
      for (const std::string& line : spoken_screen(pc, false)) write_line(line);
      write_line(closing_line(pause.place, pause));
      end_screen();
    } else {
      announce(pc, pause, true);
    }
  }
}

std::optional<std::uint8_t> LinearHost::read_byte() {
  // One byte at a time and unbuffered: what is not read stays in the input for the program that
  // may replace this one.
  for (;;) {
    std::uint8_t byte = 0;
    const ssize_t got = ::read(input_fd_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

LinearHost::TypedKey LinearHost::next_decoded_key() {
  // An extended key is two codes.
  std::vector<std::uint8_t> codes{*decoded_.pop()};
  if (codes.front() == 0) {
    if (const auto second = decoded_.pop()) codes.push_back(*second);
  }
  key_on_line_ = true;
  return {Input::Key, std::move(codes)};
}

std::optional<LinearHost::TypedKey> LinearHost::key_at_line_end(bool input_ended,
                                                                bool return_then_newline) {
  // The end of a line (or of the input) ends a lone Esc or an unfinished sequence.
  decoder_.flush(decoded_);
  if (!decoded_.empty()) return next_decoded_key();
  if (input_ended) return TypedKey{};
  // CR LF is one line end; and the Enter that sent a key only ends that key's line.
  if (return_then_newline) return std::nullopt;
  if (key_on_line_) {
    key_on_line_ = false;
    return std::nullopt;
  }
  return TypedKey{Input::Again, {}};
}

std::optional<LinearHost::TypedKey> LinearHost::read_named_key() {
  std::string name;
  for (;;) {
    const auto next = read_byte();
    if (!next) return TypedKey{};
    if (*next == '<' && name.empty()) {
      key_on_line_ = true;
      return TypedKey{Input::Key, {'<'}};
    }
    if (*next == '>' || *next == '\n' || name.size() > kLongestKeyName) break;
    name.push_back(static_cast<char>(*next));
  }
  if (const auto key = platform::key_by_name(name)) {
    key_on_line_ = true;
    if (key->extended) return TypedKey{Input::Key, {0, key->code}};
    return TypedKey{Input::Key, {key->code}};
  }
  std::fprintf(stderr,
               "dwellkit: no key is named <%s>; named keys are written as in --keys "
               "(<F9>, <Up>, <Esc>), and << is <\n",
               name.c_str());
  return std::nullopt;
}

LinearHost::TypedKey LinearHost::read_key() {
  for (;;) {
    if (!decoded_.empty()) return next_decoded_key();
    const auto byte = read_byte();
    const bool return_then_newline = byte && *byte == '\n' && after_return_;
    after_return_ = byte && *byte == '\r';
    if (!byte || *byte == '\n' || *byte == '\r') {
      if (auto key = key_at_line_end(!byte, return_then_newline)) return std::move(*key);
      continue;
    }
    if (*byte == platform::kCtrlC && !decoder_.pending()) return {Input::Interrupt, {}};
    if (*byte == '<' && !decoder_.pending()) {
      if (auto key = read_named_key()) return std::move(*key);
      continue;
    }
    decoder_.feed_byte(*byte, decoded_);
  }
}

platform::WaitOutcome LinearHost::wait_for_key(platform::Pc& pc) {
  const platform::Narrator* narrator = pc.narrator();
  if (narrator == nullptr) {
    write_screen(pc);
  } else if (stale_ || announced_ != Shown{narrator->screen_id(), pc.console().graphics_on()}) {
    announce(pc, narrator->narrate(pc), false);
  }
  for (;;) {
    const TypedKey key = read_key();
    switch (key.input) {
      case Input::End:
      case Input::Interrupt:
        std::fflush(out_);
        return run_end_of(key.input);
      case Input::Again:
        if (narrator != nullptr) {
          announce(pc, narrator->narrate(pc), true);
        } else {
          reader_ = ScreenReader{};
          write_screen(pc);
        }
        continue;
      case Input::Key:
        break;
    }
    if (narrator != nullptr && !narrator->acts_on(key.codes)) {
      write_line(key_name(key.codes) + ": not a key here.");
      const platform::Narration narration = narrator->narrate(pc);
      write_line(closing_line(place_said(narration.place, false), narration));
      end_screen();
      continue;
    }
    if (narrator != nullptr) say_what_a_named_key_does(*narrator, key.codes);
    for (std::uint8_t code : key.codes) pc.keys().push(code);
    stale_ = true;
    return platform::WaitOutcome::go_on();
  }
}

void LinearHost::say_what_a_named_key_does(const platform::Narrator& narrator,
                                           std::span<const std::uint8_t> codes) {
  const bool typed_as_itself = codes.size() == 1 && codes[0] > ' ' && codes[0] < 127;
  if (typed_as_itself) return;
  // The program reads an extended key's second code as a letter, as the old keyboard sent it:
  // an arrow acts as the letter of its code, which the reader could not guess.
  for (std::uint8_t code : codes) {
    const std::string action = narrator.action_of(code);
    if (action.empty()) continue;
    const bool as_letter = codes.size() == 2 && code == codes[1] && std::isalpha(code) != 0;
    std::string line = key_name(codes);
    if (as_letter) {
      line += ", read as ";
      line.push_back(static_cast<char>(platform::toupper(code)));
    }
    // It opens the reading of the screen the key leads to.
    line.append(": ").append(action).append(".");
    write_line(line);
    return;
  }
}

platform::ChildInput LinearHost::read_keys_for_child(platform::Pc& /*pc*/,
                                                     platform::KeyQueue& typed, int wait_ms) {
  constexpr std::uint8_t kEnter = 13;
  constexpr std::size_t kMostBytes = 256;
  if (isatty(input_fd_) == 0) return platform::ChildInput::NoKeyboard;
  pollfd input{.fd = input_fd_, .events = POLLIN, .revents = 0};
  for (std::size_t count = 0; count<kMostBytes&& ::poll(&input, 1, count == 0 ? wait_ms : 0)> 0;
       ++count) {
    const auto byte = read_byte();
    if (!byte) return platform::ChildInput::NoKeyboard;
    const bool line_end = *byte == '\n' || *byte == '\r';
    // The Enter that sent the key which started the interpreter ends that key's line, not a line
    // for the interpreter.
    const bool key_line_end = line_end && key_on_line_;
    key_on_line_ = false;
    if (!key_line_end) typed.push(line_end ? kEnter : *byte);
  }
  return platform::ChildInput::Keyboard;
}

void LinearHost::before_replacement() {
  std::fflush(out_);
  setenv(platform::kLinearLineOpenVariable, key_on_line_ ? "1" : "0", 1);
  setenv(platform::kLinearIntroducedVariable, introduced_ ? "1" : "0", 1);
}

}  // namespace dwellkit::linear

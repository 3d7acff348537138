#include "platform/pc.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/interrupt.h"
#include "platform/program_exit.h"

namespace dwellkit::platform {

namespace {

constexpr std::uint8_t kEnter = 13;
// What follows "run: " on the second of the two message lines, which stay within 39 columns so
// that the plumbing menu, whose printer note stands on row 23, does not scroll.
constexpr std::size_t kReasonWidth = 33;

// The interpreter's screen and keyboard: what it writes lands at the cursor, what the user types
// reaches it as bytes. Enter is a new line, as line-reading programs here expect; extended keys
// have no byte and are dropped; Ctrl-C ends it.
class InterpreterConsole final : public ChildConsole {
 public:
  explicit InterpreterConsole(Pc& pc) : pc_(pc) {}

  void output(std::string_view bytes) override {
    pc_.console().cputs(bytes);
    pc_.host().present(pc_);
  }

  TypedInput input(int wait_ms) override {
    TypedInput input;
    typed_.clear();
    const ChildInput given = pc_.host().read_keys_for_child(pc_, typed_, wait_ms);
    input.closed = given != ChildInput::Keyboard;
    input.interrupt = given == ChildInput::Ended;
    while (const std::optional<std::uint8_t> code = typed_.pop()) {
      if (*code == 0) {
        typed_.pop();
      } else if (*code == kCtrlC) {
        input.interrupt = true;
      } else if (input.count < input.bytes.size()) {
        input.bytes[input.count++] = static_cast<char>(*code == kEnter ? '\n' : *code);
      }
    }
    return input;
  }

  int time_limit_ms() const override { return pc_.host().child_time_limit_ms(); }

 private:
  Pc& pc_;
  KeyQueue typed_;
};

}  // namespace

Pc::Pc(Host& host, Clock& clock, ProcessServices& process, std::uint8_t startup_attribute)
    : host_(host), clock_(clock), process_(process), console_(startup_attribute) {}

namespace {

// Where the program's run ends when the presenter says so: from here the exception unwinds the
// program's own frames only.
void end_if_asked(const WaitOutcome& outcome) {
  if (outcome.end_status) throw ProgramExit{*outcome.end_status};
}

}  // namespace

std::uint8_t Pc::getch() {
  while (keys_.empty()) end_if_asked(host_.wait_for_key(*this));
  return *keys_.pop();
}

WaitOutcome Host::sleep_showing(Pc& pc, std::uint32_t duration_ms) {
  pc.clock().sleep_ms(duration_ms);
  return WaitOutcome::go_on();
}

void Pc::timed_pause(unsigned seconds) {
  host_.present(*this);
  // The pause is measured on the PC's clock and spent by the presenter, which keeps the screen
  // shown and queues what is typed meanwhile.
  // A pause the host ends early reads as over: the clock then shows the whole pause gone by.
  class PresentedClock final : public Clock {
   public:
    PresentedClock(Pc& pc, std::uint32_t pause_ticks) : pc_(pc), pause_ticks_(pause_ticks) {}
    std::uint32_t read_ticks() override {
      const std::uint32_t now = pc_.clock().read_ticks();
      return ended_ ? (now + pause_ticks_) % kTicksPerDay : now;
    }
    void sleep_ms(std::uint32_t duration_ms) override {
      const WaitOutcome outcome = pc_.host().sleep_showing(pc_, duration_ms);
      end_if_asked(outcome);
      if (outcome.pause_cut_short) ended_ = true;
    }

   private:
    Pc& pc_;
    std::uint32_t pause_ticks_;
    bool ended_ = false;
  };
  PresentedClock clock(*this, pause_ticks(seconds));
  platform::timed_pause(clock, seconds);
}

int Pc::replace_program(const char* path, std::span<const char* const> arguments) {
  host_.before_replacement();
  const int error = process_.replace_program(path, arguments);
  host_.after_failed_replacement();
  return error;
}

bool Pc::run_interpreter(std::string_view command, const char* fallback_interpreter) {
  // A DOS command line held 128 bytes: the switch, a blank, the command and a carriage return.
  constexpr std::size_t kMaxCommandLength = 123;
  if (command.size() > kMaxCommandLength) return false;
  const char* comspec = process_.environment("COMSPEC");
  const bool use_comspec = comspec != nullptr && *comspec != '\0' && process_.is_file(comspec);
  const char* interpreter = use_comspec ? comspec : fallback_interpreter;
  // A fixed buffer: printing from a menu allocates nothing in the program.
  std::array<char, kMaxCommandLength + 1> command_text{};
  command.copy(command_text.data(), command.size());
  const std::array<const char*, 3> arguments{interpreter, "/c", command_text.data()};
  host_.present(*this);
  InterpreterConsole console(*this);
  const ChildOutcome outcome = process_.run_child(interpreter, arguments, console);
  if (outcome.end == ChildEnd::NotStarted && use_comspec) {
    // The user named this interpreter, so the user hears why nothing happened.
    console_.cputs("COMSPEC names a file that cannot be\nrun: ");
    console_.cputs(std::string_view(std::strerror(outcome.error)).substr(0, kReasonWidth));
    console_.cputs("\n");
    host_.present(*this);
  } else if (outcome.end == ChildEnd::Interrupted) {
    console_.cputs("^C\n");
    host_.present(*this);
  } else if (outcome.end == ChildEnd::TimedOut) {
    // Two lines within 39 columns, as the COMSPEC message above.
    std::array<char, 96> message{};
    std::snprintf(message.data(), message.size(), "The interpreter ran past %d s and\nwas ended.\n",
                  host_.child_time_limit_ms() / 1000);
    console_.cputs(message.data());
    host_.present(*this);
    host_.child_timed_out();
  }
  return outcome.succeeded();
}

}  // namespace dwellkit::platform

#include "presenters/terminal/run_terminal.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "presenters/terminal/terminal_host.h"
#include "presenters/terminal/terminal_session.h"
#include "program/program.h"

namespace dwellkit::terminal {

int run_terminal(const Options& options) {
  TerminalHost::ask_for_full_size();
  std::string error;
  std::unique_ptr<TerminalSession> session = TerminalSession::open(error);
  if (!session) {
    std::fprintf(stderr, "dwellkit: %s\n", error.c_str());
    return 2;
  }
  TerminalHost host(*session, options.graphics);
  TerminalClock clock(host);
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  clock.attach(pc);

  int status = 0;
  bool graphics_failed = false;
  bool input_ended = false;
  try {
    status = program::run_program(pc, options.preset);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
    graphics_failed = !pc.graphics().initialised();
  } catch (const TerminalInputEnded&) {
    status = 1;
    input_ended = true;
  } catch (const EndedAtSizeNotice&) {
    status = 1;
  }
  session.reset();

  // The kernel's message was written to a screen that has just gone away with the alternate
  // screen; the user still has to see why the program stopped.
  if (graphics_failed) {
    std::fwrite(platform::kNotInitialisedMessage.data(), 1, platform::kNotInitialisedMessage.size(),
                stdout);
    std::fputc('\n', stdout);
  }
  if (input_ended) std::fputs("dwellkit: the terminal's input ended\n", stderr);
  return status;
}

}  // namespace dwellkit::terminal

#include "presenters/terminal/run_terminal.h"

#include <unistd.h>

#include "platform/clock.h"
#include "presenters/terminal/terminal_host.h"
#include "presenters/terminal/terminal_session.h"

namespace dwellkit::terminal {

int run_terminal(GraphicsProtocol graphics, platform::ProgramRun& run, std::string& error) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    error = "standard input and output must be a terminal (or use --linear or --headless)";
    return 2;
  }
  TerminalHost::ask_for_full_size();
  std::unique_ptr<TerminalSession> session = TerminalSession::open(error);
  if (!session) return 2;
  TerminalHost host(*session, graphics);
  // The host spends the program's pauses itself, keeping the screen shown.
  platform::RealClock clock;

  int status = 0;
  try {
    status = run.run(host, clock);
  } catch (const TerminalInputEnded&) {
    status = 1;
    error = "the terminal's input ended";
  } catch (const EndedAtSizeNotice&) {
    status = 1;
  }
  session.reset();
  return status;
}

}  // namespace dwellkit::terminal

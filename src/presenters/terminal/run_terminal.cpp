#include "presenters/terminal/run_terminal.h"

#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "presenters/terminal/picture_pixels.h"
#include "presenters/terminal/picture_view.h"
#include "presenters/terminal/terminal_host.h"
#include "presenters/terminal/terminal_session.h"

namespace dwellkit::terminal {

namespace {

// The encoder a named protocol asks for, opened before the screen is taken so that a protocol
// that cannot be had is said where the user can read it.
std::unique_ptr<PixelEncoder> encoder_named_by(GraphicsProtocol graphics) {
  if (graphics == GraphicsProtocol::Auto) return nullptr;
  // A protocol named on the command line is chosen without looking at the environment.
  const PixelProtocol protocol = choose_pixel_protocol(graphics, nullptr);
  if (protocol == PixelProtocol::None) return nullptr;
  std::string why_not;
  std::unique_ptr<PixelEncoder> encoder = open_encoder_for(protocol, &why_not);
  if (!encoder) {
    std::fprintf(stderr, "%s: --graphics=%s cannot be used: %s; pictures are drawn in braille\n",
                 program_invocation_short_name, name_of(graphics_protocol_of(protocol)),
                 why_not.c_str());
  }
  return encoder;
}

}  // namespace

platform::RunEnd run_terminal(GraphicsProtocol graphics, platform::ProgramRun& run,
                              const std::function<void(GraphicsProtocol)>& learnt) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return {
        .status = 2,
        .message = "standard input and output must be a terminal (or use --linear or --headless)"};
  }
  std::unique_ptr<PixelEncoder> chosen = encoder_named_by(graphics);
  TerminalHost::ask_for_full_size();
  platform::Outcome<std::unique_ptr<TerminalSession>> opened = TerminalSession::open();
  if (!opened) return {.status = 2, .message = opened.error().message};
  std::unique_ptr<TerminalSession> session = std::move(*opened);
  TerminalHost host(*session, graphics, std::move(chosen), learnt);
  // The host spends the program's pauses itself, keeping the screen shown.
  platform::RealClock clock;

  platform::RunEnd end{.status = run.run(host, clock), .message = {}};
  if (host.ending() == TerminalEnding::InputEnded) end.message = "the terminal's input ended";
  session.reset();
  return end;
}

}  // namespace dwellkit::terminal

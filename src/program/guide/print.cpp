#include "program/guide/print.h"

#include "platform/pc.h"
#include "program/guide/model.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

// Long enough to read what the interpreter printed before the mini-menu covers it.
constexpr unsigned kCheckListPauseSeconds = 5;

}  // namespace

void print_check_list(Session& session, std::string_view command, unsigned pause_seconds) {
  session.pc.run_interpreter(command, kInterpreterStandIn);
  if (pause_seconds != 0) session.pc.timed_pause(pause_seconds);
}

Screen print_section_check_list(Session& session, SectionId section) {
  const std::string_view command = section_of(section).end_menu.print_command;
  // A section without a check list has nothing to print; its menu comes straight back.
  if (!command.empty()) print_check_list(session, command, kCheckListPauseSeconds);
  return Screen::mini_menu(section);
}

}  // namespace dwellkit::program

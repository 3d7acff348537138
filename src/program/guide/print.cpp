#include "program/guide/print.h"

#include <algorithm>

#include "platform/pc.h"
#include "program/guide/check_record.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

namespace {

// Long enough to read what the interpreter printed before the screen is drawn anew.
constexpr unsigned kPrintPauseSeconds = 5;

}  // namespace

void run_print_command(Session& session, std::string_view command) {
  session.pc.run_interpreter(command, kInterpreterStandIn);
  session.pc.timed_pause(kPrintPauseSeconds);
}

void print_section_check_list(Session& session, SectionId section) {
  const std::string_view command = section_of(section).end_menu.print_command;
  // A section without a check list has nothing to print; its menu comes straight back.
  if (command.empty()) return;
  if (session.record != nullptr &&
      session.record->print_check_list(session.pc, letter_of(section), command)) {
    session.pc.timed_pause(kPrintPauseSeconds);
    return;
  }
  run_print_command(session, command);
}

std::string_view printed_file(std::string_view command) {
  const auto skip_blanks = [&] {
    while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
  };
  skip_blanks();
  command.remove_prefix(std::min(command.find(' '), command.size()));  // the "copy"
  skip_blanks();
  return command.substr(0, command.find(' '));
}

}  // namespace dwellkit::program

// The one start-up of every executable of the program directory: reads the options, says help
// and version, chooses the presenter (terminal, window or headless), moves into the data
// directory, runs the program on that presenter and turns the program's ways out into the
// process status and the messages the user sees after the screen has gone.
#pragma once

#include "launch/options.h"
#include "platform/pc.h"
#include "program/guide/check_record.h"
#include "search/page_opening.h"

namespace dwellkit {

struct ProgramIdentity {
  const char* name = nullptr;         // the command name in messages and --help
  const char* description = nullptr;  // the paragraph --help prints before the options
  // The program itself: runs on the PC from its first screen and returns the process status;
  // record is the householder's record under --record, else null.
  int (*run)(platform::Pc& pc, const Options& options, program::CheckRecord* record) = nullptr;
  // --page: the keys that bring the topic of a letter to a page, or why it has no such page, the
  // reason naming what asked for the page.
  search::PageOpening (*open_at_page)(char letter, int page, std::string_view asked_by) = nullptr;
};

int launch(int argc, char** argv, const ProgramIdentity& program);

}  // namespace dwellkit

// What a maintenance page asks of the householder's record when the program runs with it
// (--record): the program itself keeps nothing, and without a record every page shows its
// check mark as it always has.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc.h"
#include "program/screen.h"

namespace dwellkit::program {

enum class PageCheck : std::uint8_t {
  NoTask,  // the page explains no task: the faithful check mark
  Done,    // every task of the page was done within its interval
  Due,     // a task of the page is due
};

class CheckRecord {
 public:
  virtual ~CheckRecord() = default;
  virtual PageCheck check(SectionId section, std::uint8_t page) = 0;
  // The space bar on the page: records its tasks done today, or, when they are already, takes
  // today's record back. False when the page has no task or the record could not be written.
  virtual bool toggle_today(SectionId section, std::uint8_t page) = 0;
  // P on the mini-menu: prints the section's check list with the recorded dates in its boxes
  // through the command interpreter, as command would print the blank one. False when it could
  // not, and the blank list is to be printed.
  virtual bool print_check_list(platform::Pc& pc, SectionId section, std::string_view command) = 0;
};

}  // namespace dwellkit::program

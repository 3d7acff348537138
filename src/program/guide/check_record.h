// What a maintenance page asks of the householder's record when the program runs with it
// (--record): the program itself keeps nothing, and without a record every page shows its
// check mark as it always has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "program/screen.h"

namespace dwellkit::program {

enum class PageCheck : std::uint8_t {
  NoTask,  // the page explains no task: the faithful check mark
  Done,    // every task of the page was done within its interval
  Due,     // a task of the page is due, or the record cannot be used
};

// The rows under a maintenance page's frame, which the faithful page leaves empty: where the
// record says what it could not do.
inline constexpr std::uint8_t kRecordNoticeRow = 24;
inline constexpr std::uint8_t kRecordNoticeRows = 2;
inline constexpr std::uint8_t kRecordNoticeWidth = 39;

// A guide is named by its letter on the main menu, the letter its tasks are known by ('E' for E1,
// E2...): the record then needs no more of the program than this interface.
class CheckRecord {
 public:
  virtual ~CheckRecord() = default;
  virtual PageCheck check(char guide, std::uint8_t page) = 0;
  // The space bar on the page: records its tasks done today, or takes back what it recorded
  // itself in this run; an entry made otherwise stays. True when the page is to be drawn again
  // (its box, or its notice changed).
  virtual bool toggle_today(char guide, std::uint8_t page) = 0;
  // What the record has to say on the page: why it cannot be used or written, or how to remove an
  // entry the space bar leaves; lines of at most kRecordNoticeWidth characters, '\n' between
  // them. Empty for nothing.
  virtual std::string notice(char guide, std::uint8_t page) = 0;
  // P on the mini-menu: prints the section's check list with the recorded dates in its boxes
  // through the command interpreter, as command would print the blank one. False when it could
  // not, and the blank list is to be printed.
  virtual bool print_check_list(platform::Pc& pc, char guide, std::string_view command) = 0;
};

}  // namespace dwellkit::program

// The command-line options every executable of the program directory takes, read with GNU
// getopt_long before the program sees its one argument, the topic letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presenters/terminal/graphics_protocol.h"
#include "record/commands.h"

namespace dwellkit {

enum class PresenterKind { Terminal, Window, Headless, Linear };

inline constexpr int kDefaultInterpreterLimit_s = 60;
inline constexpr int kMostInterpreterLimit_s = 24 * 60 * 60;

struct Options {
  // What the command line named; the launcher fills in the rest from the environment.
  std::optional<PresenterKind> presenter;
  std::optional<GraphicsProtocol> graphics;
  bool show_help = false;
  bool show_version = false;
  std::optional<std::string> keys;  // --keys, headless only
  std::string dump_dir;             // --dump, headless only
  bool dump_overwrite = false;      // --dump-overwrite: numbered screen files in it may go
  // The first character of the first argument is the preset letter ('\0' for an empty one).
  std::optional<char> preset;
  // --find WORDS: the words to look for in the guides; the arguments after the options are more
  // words, not a letter.
  std::optional<std::string> find;
  // --all, with --find: every line of the troubles found, not the one that matches.
  bool find_all = false;
  // --page=N: open the topic of the letter at that page.
  std::optional<int> page;
  // --pdf=FILE: write the guide of the letter (every guide without one) to FILE as PDF.
  std::optional<std::string> pdf;
  // --serve[=ADDRESS:PORT]: the guides as web pages; empty for the default address.
  std::optional<std::string> serve;
  // --record: the maintenance pages show and take the householder's record.
  bool record = false;
  // --tasks, --done, --due, --history, --calendar=FILE; the arguments after the options are the
  // tasks they name, not a letter.
  std::optional<record::RecordAction> record_command;
  std::vector<std::string> record_tasks;
  std::optional<std::string> done_on;    // --on=YYYY-MM-DD, with --done or --undo
  std::optional<std::string> done_note;  // --note=TEXT, with --done
  std::optional<int> due_within_days;    // --within=DAYS, with --due
  bool due_quiet = false;                // --quiet, with --due
  std::string calendar_file;             // --calendar
  std::optional<std::string> house;      // --house=NAME, with --calendar
  bool calendar_events = false;          // --calendar-events, with --calendar
  // --interpreter-limit=SECONDS: how long a headless or linear run lets the command interpreter
  // run; no one may be at the keyboard to press Ctrl-C.
  std::optional<int> interpreter_limit_s;

  PresenterKind presenter_kind() const { return presenter.value_or(PresenterKind::Terminal); }
  int interpreter_limit() const { return interpreter_limit_s.value_or(kDefaultInterpreterLimit_s); }
  GraphicsProtocol graphics_protocol() const { return graphics.value_or(GraphicsProtocol::Auto); }
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // why options is empty
};

// Reads argv as getopt_long does (options and the letter in any order, "--" ends the options,
// --name VALUE or --name=VALUE); arguments[0] is the program name.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

std::optional<PresenterKind> presenter_named(std::string_view name);
const char* name_of(PresenterKind kind);

// The synopsis, and the description of the options, keys, environment and exit statuses that
// --help prints after a program's own paragraph. name is the program's command name.
std::string usage_text(std::string_view name);
std::string options_help_text();

// Every long option's name, without its dashes, as the option table has them: the man page and
// the shell completion must name the same.
std::vector<std::string_view> long_option_names();

}  // namespace dwellkit

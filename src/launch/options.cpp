#include "launch/options.h"

#include <getopt.h>

#include <array>
#include <limits>
#include <span>

#include "platform/shown_value.h"
#include "platform/whole_number.h"

namespace dwellkit {

namespace {

// What an option does with its value: sets it in the options, or says why the value is wrong.
using OptionAction = std::string (*)(Options& options, const char* value);

// An option that sets a field to a fixed value, and one that sets a field to its argument.
template <auto kField, auto kValue>
std::string set_to(Options& options, const char* /*value*/) {
  options.*kField = kValue;
  return {};
}
template <auto kField>
std::string set_text(Options& options, const char* value) {
  options.*kField = value;
  return {};
}

std::string set_page(Options& options, const char* value) {
  const auto page = platform::whole_number(value, std::numeric_limits<int>::max());
  if (!page) return "--page needs a page number, not '" + platform::shown_value(value) + "'";
  options.page = static_cast<int>(*page);
  return {};
}

// The record's commands are one at a time; the same twice is once.
template <record::RecordAction kCommand>
std::string set_record_command(Options& options, const char* /*value*/) {
  if (options.record_command && *options.record_command != kCommand) {
    return "--tasks, --done, --undo, --due, --history and --calendar go one at a time";
  }
  options.record_command = kCommand;
  return {};
}

std::string set_calendar(Options& options, const char* value) {
  if (*value == '\0') return "--calendar needs the name of the file to write";
  options.calendar_file = value;
  return set_record_command<record::RecordAction::Calendar>(options, value);
}

std::string set_within(Options& options, const char* value) {
  const auto days = platform::whole_number(value, std::numeric_limits<int>::max());
  if (!days) return "--within needs a number of days, not '" + platform::shown_value(value) + "'";
  options.due_within_days = static_cast<int>(*days);
  return {};
}

std::string set_interpreter_limit(Options& options, const char* value) {
  const auto seconds = platform::whole_number(value, kMostInterpreterLimit_s);
  if (!seconds || *seconds < 1) {
    return "--interpreter-limit needs a number of seconds from 1 to " +
           std::to_string(kMostInterpreterLimit_s) + ", not '" + platform::shown_value(value) + "'";
  }
  options.interpreter_limit_s = static_cast<int>(*seconds);
  return {};
}

// An empty value names nothing: "--dump=" is a mistake, not a request for no dump.
std::string set_dump_dir(Options& options, const char* value) {
  if (*value == '\0') return "--dump needs a directory";
  options.dump_dir = value;
  return {};
}

std::string set_pdf(Options& options, const char* value) {
  if (*value == '\0') return "--pdf needs the name of the file to write";
  options.pdf = value;
  return {};
}

std::string set_graphics(Options& options, const char* value) {
  options.graphics = protocol_named(value);
  if (!options.graphics) {
    return "unknown graphics mode '" + platform::shown_value(value) + "' (" +
           graphics_protocol_words() + ")";
  }
  return {};
}

struct OptionRow {
  const char* name;
  int has_arg;  // as getopt_long wants it
  // What getopt_long returns for it: the short letter, or a code past every character for an
  // option with only the long form.
  int code;
  OptionAction action;
};

// clang-format off
constexpr std::array<OptionRow, 27> kOptionRows{{
  // name             has_arg            code  action
  {"help",            no_argument,       'h',  set_to<&Options::show_help, true>},
  {"version",         no_argument,       'V',  set_to<&Options::show_version, true>},
  {"window",          no_argument,       256,  set_to<&Options::presenter, PresenterKind::Window>},
  {"headless",        no_argument,       257,  set_to<&Options::presenter, PresenterKind::Headless>},
  {"keys",            required_argument, 258,  set_text<&Options::keys>},
  {"dump",            required_argument, 259,  set_dump_dir},
  {"dump-overwrite",  no_argument,       260,  set_to<&Options::dump_overwrite, true>},
  {"graphics",        required_argument, 261,  set_graphics},
  {"linear",          no_argument,       262,  set_to<&Options::presenter, PresenterKind::Linear>},
  {"find",            required_argument, 263,  set_text<&Options::find>},
  {"page",            required_argument, 264,  set_page},
  {"pdf",             required_argument, 265,  set_pdf},
  {"record",          no_argument,       266,  set_to<&Options::record, true>},
  {"tasks",           no_argument,       267,  set_record_command<record::RecordAction::Tasks>},
  {"done",            no_argument,       268,  set_record_command<record::RecordAction::Done>},
  {"due",             no_argument,       269,  set_record_command<record::RecordAction::Due>},
  {"history",         no_argument,       270,  set_record_command<record::RecordAction::History>},
  {"calendar",        required_argument, 271,  set_calendar},
  {"on",              required_argument, 272,  set_text<&Options::done_on>},
  {"note",            required_argument, 273,  set_text<&Options::done_note>},
  {"within",          required_argument, 274,  set_within},
  {"interpreter-limit", required_argument, 275, set_interpreter_limit},
  {"undo",            no_argument,       276,  set_record_command<record::RecordAction::Undo>},
  {"quiet",           no_argument,       277,  set_to<&Options::due_quiet, true>},
  {"house",           required_argument, 278,  set_text<&Options::house>},
  {"calendar-events", no_argument,       279,  set_to<&Options::calendar_events, true>},
  {"all",             no_argument,       'v',  set_to<&Options::find_all, true>},
}};
// clang-format on

// getopt_long's view of the table, ended by a row of zeros.
constexpr std::array<option, kOptionRows.size() + 1> kLongOptions = [] {
  std::array<option, kOptionRows.size() + 1> options{};
  for (std::size_t at = 0; at < kOptionRows.size(); ++at) {
    options[at] = {kOptionRows[at].name, kOptionRows[at].has_arg, nullptr, kOptionRows[at].code};
  }
  return options;
}();

const OptionRow* option_row(int code) {
  for (const OptionRow& row : kOptionRows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// One row per value and the word the command line uses for it.
template <typename Value>
struct Named {
  Value value;
  std::string_view name;
};
constexpr std::array<Named<PresenterKind>, 4> kPresenterNames{{
    {PresenterKind::Terminal, "terminal"},
    {PresenterKind::Window, "window"},
    {PresenterKind::Headless, "headless"},
    {PresenterKind::Linear, "linear"},
}};

template <typename Value, std::size_t kCount>
std::optional<Value> value_named(const std::array<Named<Value>, kCount>& table,
                                 std::string_view name) {
  for (const Named<Value>& row : table) {
    if (row.name == name) return row.value;
  }
  return std::nullopt;
}

// Every value has its row: the first row's word stands for an unknown one.
template <typename Value, std::size_t kCount>
const char* name_in(const std::array<Named<Value>, kCount>& table, Value value) {
  for (const Named<Value>& row : table) {
    if (row.value == value) return row.name.data();
  }
  return table.front().name.data();
}

}  // namespace

std::optional<PresenterKind> presenter_named(std::string_view name) {
  return value_named(kPresenterNames, name);
}

const char* name_of(PresenterKind kind) {
  return name_in(kPresenterNames, kind);
}

namespace {

// Why getopt_long returned code for an option it has no row for. optopt names a known option
// that lacks its value (':') or was given one it does not take; else an unknown short option;
// else (0) an unknown long one, the argument getopt_long has just moved past.
std::string getopt_error(int code, const std::vector<char*>& argv) {
  if (const OptionRow* known = optopt != 0 ? option_row(optopt) : nullptr) {
    return std::string("option --") + known->name +
           (code == ':' ? " needs a value" : " takes no value");
  }
  if (optopt != 0)
    return "unknown option -" + platform::shown_value(std::string(1, static_cast<char>(optopt)));
  return "unknown option " + platform::shown_value(argv[static_cast<std::size_t>(optind - 1)]);
}

// The arguments after the options, as getopt_long permuted them: with --find, more words to look
// for; else the topic letter, the first character of the first one.
void read_operands(Options& options, std::span<char* const> operands) {
  // "--find --all WORDS": getopt_long took --all for the words.
  if (options.find && (*options.find == "--all" || *options.find == "-v")) {
    options.find_all = true;
    options.find->clear();
  }
  if (options.find) {
    for (const char* word : operands) {
      if (!options.find->empty()) *options.find += ' ';
      *options.find += word;
    }
    return;
  }
  if (!operands.empty()) {
    const std::string_view letter = operands.front();
    options.preset = letter.empty() ? '\0' : letter.front();
  }
}

// The record's options that came without the command they go with.
std::string record_options_error(const Options& options) {
  if (options.done_on || options.done_note) return "--on and --note go with --done";
  if (options.due_within_days || options.due_quiet) return "--within and --quiet go with --due";
  if (options.house || options.calendar_events) {
    return "--house and --calendar-events go with --calendar";
  }
  return {};
}

// A record command's tasks, from the arguments after the options; why they do not fit it.
std::string read_record_operands(Options& options, std::span<char* const> operands) {
  const bool done = options.record_command == record::RecordAction::Done;
  if ((options.done_note && !done) ||
      (options.done_on && !done && options.record_command != record::RecordAction::Undo)) {
    return "--on and --note go with --done (--on also with --undo)";
  }
  if ((options.due_within_days || options.due_quiet) &&
      options.record_command != record::RecordAction::Due) {
    return "--within and --quiet go with --due";
  }
  if ((options.house || options.calendar_events) &&
      options.record_command != record::RecordAction::Calendar) {
    return "--house and --calendar-events go with --calendar";
  }
  if (options.find || options.pdf) return "--find, --pdf and the record's options go one at a time";
  for (const char* task : operands) options.record_tasks.emplace_back(task);
  const bool takes_tasks = options.record_command == record::RecordAction::Done ||
                           options.record_command == record::RecordAction::History ||
                           options.record_command == record::RecordAction::Undo;
  if (!takes_tasks && !options.record_tasks.empty()) {
    return "unexpected argument '" + platform::shown_value(options.record_tasks.front()) + "'";
  }
  if (options.record_command == record::RecordAction::Undo && options.record_tasks.size() != 1) {
    return "--undo takes one task";
  }
  if (options.record_command == record::RecordAction::Done && options.record_tasks.empty()) {
    return "--done needs the tasks that were done (--tasks lists them)";
  }
  return {};
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  // getopt_long permutes argv in place and keeps its state in globals: it works on a copy and
  // starts afresh (optind 0) on every call.
  std::vector<std::string> storage = arguments;
  if (storage.empty()) storage.emplace_back("dwellkit");
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  Options options;
  opterr = 0;
  optind = 0;
  for (;;) {
    const int code = getopt_long(argc, argv.data(), ":hVv", kLongOptions.data(), nullptr);
    if (code == -1) break;
    const OptionRow* row = option_row(code);
    std::string error = row != nullptr ? row->action(options, optarg) : getopt_error(code, argv);
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  if (options.presenter != PresenterKind::Headless &&
      (options.keys || !options.dump_dir.empty() || options.dump_overwrite)) {
    return {std::nullopt, "--keys and --dump go with --headless"};
  }
  if (options.find_all && !options.find) return {std::nullopt, "--all goes with --find"};
  if (options.interpreter_limit_s && options.presenter != PresenterKind::Headless &&
      options.presenter != PresenterKind::Linear) {
    return {std::nullopt, "--interpreter-limit goes with --headless or --linear"};
  }
  // getopt_long permuted argv, not storage: what follows the options is read from argv.
  const std::span<char* const> operands = std::span(argv).subspan(
      static_cast<std::size_t>(optind), static_cast<std::size_t>(argc - optind));
  std::string error = options.record_command ? read_record_operands(options, operands)
                                             : record_options_error(options);
  if (!error.empty()) return {std::nullopt, std::move(error)};
  if (!options.record_command) read_operands(options, operands);
  return {options, {}};
}

std::string usage_text(std::string_view name) {
  const std::string command(name);
  std::string text = "Usage: " + command +
                     " [--window | --linear | --graphics=MODE] [--page=N] [--record] [LETTER]\n";
  for (const char* form : {
           " --headless [--keys=KEYS] [--dump=DIR [--dump-overwrite]] [--page=N] [LETTER]\n",
           " [--linear] [--all] --find WORDS...\n",
           " --pdf=FILE [LETTER]\n",
           " --tasks | --due [--within=DAYS] [--quiet] | --history [TASK]\n",
           " --done TASK... [--on=YYYY-MM-DD] [--note=TEXT]\n",
           " --undo TASK [--on=YYYY-MM-DD]\n",
           " --calendar=FILE.ics [--house=NAME] [--calendar-events]\n",
       }) {
    text += "  or:  " + command + form;
  }
  return text;
}

std::string options_help_text() {
  return R"(
Options:
  LETTER               open that main-menu topic at once and skip the title:
                       A-G, H-L and T (the companion), Q to quit
  --graphics=MODE      how pictures reach the terminal: auto (the default: what
                       the terminal answers to), kitty, sixel, iterm2, or
                       symbols (braille characters, for any terminal)
  --window             show the program in a window of its own (needs a display)
  --linear             for screen readers and braille displays: every screen as
                       plain lines of text when the program waits for a key,
                       ending in where you are and every key with what it does;
                       keys read from standard input one character at a time
                       (Enter alone repeats a screen in full; named keys as in
                       --keys, an arrow said as the letter it acts as); pauses
                       wait for a key (D describes the title picture); no
                       cursor movement, colour or escape sequence, so it works
                       over ssh, in an editor's shell buffer and in a pipe
  --page=N             open the topic of LETTER at page N, as paging there with
                       C would leave the screen
  --find WORDS         look for a trouble in every guide ("no heat", "breaker
                       keeps tripping") and print the best places, numbered,
                       each with its trouble or heading, the line that matches
                       and the command that opens it there (with --linear, the
                       command opens it for --linear too)
  -v, --all            with --find: every line of the troubles found
  --pdf=FILE           write the guide of LETTER, or every guide when no letter
                       is given, to FILE as a PDF document to read on a phone or
                       print: its pages as text, its pictures, its check list,
                       with bookmarks; FILE is replaced only once it is whole,
                       and only a regular file or a new name (keeping the
                       mode of the file it replaces)
  --record             keep a maintenance record with the guides: a
                       maintenance page's check box is ticked only when its
                       task was done within its interval; the space bar
                       records it done today (again: takes back what it
                       recorded; an entry made otherwise stays, and the page
                       says how to --undo it); P on the mini-menu prints the
                       check list with the dates
  --tasks              list every maintenance task with its id, how often it
                       is due, when it was last done and when it is due next
  --done TASK...       record tasks (ids such as E1) as done today
    --on=YYYY-MM-DD    ... on that day instead (not in the future)
    --note=TEXT        ... with a note (one line, at most 1000 characters;
                       a second note the same day is added beside the first)
  --undo TASK          remove the latest entry of TASK and say what it was
    --on=YYYY-MM-DD    ... the entry of that day instead
  --due                list what is overdue or due within 30 days, oldest
                       first, each with the command that opens its page;
                       prints nothing when nothing is due
    --within=DAYS      ... within DAYS days instead
    --quiet            ... print nothing: the exit status says (0 something
                       is due, 3 nothing is), for cron
  --history [TASK]     what was done when, with the notes (of one task)
  --calendar=FILE.ics  write an iCalendar file with a recurring to-do for
                       every task, due from its last record, with a reminder
                       on the day, to import into a calendar program; FILE
                       must be a regular file or a new name (a symbolic link
                       is refused: name the file it points to)
    --house=NAME       ... NAME in every to-do's UID, so that the calendars
                       of two houses never merge (default: one of the record)
    --calendar-events  ... all-day events instead of to-dos, for calendar
                       programs that import only events
  --headless           run without a screen, for scripts and tests:
    --keys=KEYS        the keys to type; the run ends when they run out
    --dump=DIR         save the screen shown at every key wait as DIR/NNNNNN.txt,
                       and graphics screens also as DIR/NNNNNN.png
    --dump-overwrite   remove the numbered screen files already in DIR first
  --interpreter-limit=SECONDS
                       in a headless or linear run, end a command interpreter
                       that runs longer than this (default 60) and say so
  -h, --help           show this help and exit
  -V, --version        show the version and licence and exit

Keys:
  Each screen names its own keys: a letter picks a menu line or an action, C
  goes on, Enter or any key leaves a picture or a page that says so. Cursor and
  function keys act through their second code, as on the old PC keyboard: F1
  gives 0 then 59, and the second code is what a screen reads. Ctrl-C ends the
  program (status 130). In KEYS, type characters as they are; name other keys in
  angle brackets: <Enter>, <Esc>, <Up>, <F1>, <Ctrl-C> (code 3, which ends
  nothing), <Alt-x>; << is a '<'.

Environment:
  NO_COLOR             any value: show the screens without colour
  COMSPEC              the command interpreter that prints the check lists
                       (default: dwellkit-cmd, which hands them to CUPS)
  CUPS_SERVER          the CUPS server to print on
  DWELLKIT_PRESENTER   KIND[:GRAPHICS], the screen to use when no option names
                       one; set by the program for its companion and back
  DWELLKIT_RECORD      1: as --record; set by --record for the companion
  XDG_STATE_HOME       the record is XDG_STATE_HOME/dwellkit/record.sqlite3
                       (default: ~/.local/state/dwellkit/record.sqlite3); a
                       relative path is not used; the dwellkit folder must be
                       yours and writable by no one else

Exit status:
  0  the program ended normally (a closed window, keys run out, input ended);
     --find found something
  1  the program ended through its quit confirmation, or on a failure it shows
     (--find: nothing matched; the record options: the record cannot be used,
     or the output or calendar file cannot be written)
  2  wrong usage (an unknown task, a date in the future), no screen could be
     opened, a screen or PDF could not be saved, or standard output could not
     be written
  3  --due --quiet: nothing is due
  127  (the companion guide2.exe) the main program could not be started when
     a choice was handed back
  130  Ctrl-C ended the program
)";
}

}  // namespace dwellkit

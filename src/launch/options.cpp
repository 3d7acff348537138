/*
 * Turns the command line into an Options value and writes the usage and help texts from one table
 * of rows. Each row holds its getopt_long entry, the function that stores its value and its help
 * lines. kLongOptions, the short-option string, the code lookup and the help are all built from
 * kOptionRows and follow its order. parse_options runs getopt_long over a copy of the arguments
 * and applies each row's action as its option appears. It then checks how the options combine and
 * reads the arguments left after the options, either as record tasks or as find words and the
 * topic letter. The first error found ends parsing with its message and no options.
 */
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
  // kField is a pointer to a member of Options and kValue the value stored there, so each
  // instantiation is its own function matching OptionAction; the value getopt_long passes is not
  // read, and every row using it takes no argument.
  options.*kField = kValue;
  return {};
}
template <auto kField>
std::string set_text(Options& options, const char* value) {
  // Stores the argument text as given: a repeated option keeps the last one, and an empty value
  // such as --find= is stored rather than refused.
  options.*kField = value;
  return {};
}

std::string set_page(Options& options, const char* value) {
  // Bounding the parse at the int maximum lets the cast below keep the number unchanged.
  const auto page = platform::whole_number(value, std::numeric_limits<int>::max());
  if (!page) return "--page needs a page number, not '" + platform::shown_value(value) + "'";
  options.page = static_cast<int>(*page);
  return {};
}

// The record's commands are one at a time; the same twice is once.
template <record::RecordAction kCommand>
std::string set_record_command(Options& options, const char* /*value*/) {
  // Example: --tasks --tasks passes the second time because the command is the same, while --tasks
  // --due returns the message; the first command given stays set.
  if (options.record_command && *options.record_command != kCommand) {
    return "--tasks, --done, --undo, --due, --history and --calendar go one at a time";
  }
  options.record_command = kCommand;
  return {};
}

std::string set_calendar(Options& options, const char* value) {
  // The check comes before anything is set, so a refused --calendar= leaves both the file and the
  // command untouched.
  if (*value == '\0') return "--calendar needs the name of the file to write";
  options.calendar_file = value;
  // Going through set_record_command makes --calendar count as a record command, so --calendar
  // with --done is refused like any two commands; repeating --calendar keeps the later file name.
  return set_record_command<record::RecordAction::Calendar>(options, value);
}

std::string set_within(Options& options, const char* value) {
  // As with --page, the int bound keeps the cast exact.
  const auto days = platform::whole_number(value, std::numeric_limits<int>::max());
  if (!days) return "--within needs a number of days, not '" + platform::shown_value(value) + "'";
  options.due_within_days = static_cast<int>(*days);
  return {};
}

std::string set_interpreter_limit(Options& options, const char* value) {
  // whole_number is bounded by kMostInterpreterLimit_s and zero is refused next, so a stored limit
  // lies from 1 to that constant; for example, --interpreter-limit=0 gets the message naming the
  // range.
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
  // As with --dump, an empty name is refused rather than stored.
  if (*value == '\0') return "--pdf needs the name of the file to write";
  options.pdf = value;
  return {};
}

// --serve alone listens at the default address; getopt_long gives no value then.
std::string set_serve(Options& options, const char* value) {
  // Only the --serve=VALUE form reaches here with a value. The empty text stored for a bare
  // --serve is what marks the default address, which is why an explicit empty value is refused
  // rather than taken as that mark.
  if (value != nullptr && *value == '\0') return "--serve= needs ADDRESS:PORT";
  options.serve = value != nullptr ? value : "";
  return {};
}

std::string set_graphics(Options& options, const char* value) {
  // protocol_named gives no value for a word it does not know; the message then lists the accepted
  // words from graphics_protocol_words.
  options.graphics = protocol_named(value);
  if (!options.graphics) {
    return "unknown graphics mode '" + platform::shown_value(value) + "' (" +
           graphics_protocol_words() + ")";
  }
  return {};
}

// One option as both getopt_long and --help see it; a table of these rows is the single source for
// the long-option array, the short-option string and the help.
struct OptionRow {
  const char* name = nullptr;
  int has_arg = no_argument;  // as getopt_long wants it
  char short_name = 0;        // the one-letter form, where it has one
  // Called with optarg each time the option appears; a non-empty return ends parsing with that
  // message.
  OptionAction action = nullptr;
  // The help's line for it: what follows the name ("=MODE", " TASK..."), and what it does, a line
  // of the help's text column to each line. An option that only qualifies the one above it in
  // the help is indented under it.
  const char* value_form = "";
  // Marks a qualifier row: the help indents it four spaces instead of two.
  bool under_the_above = false;
  const char* help = "";
  // An option that an option further up qualifies once more, with this line, under this one.
  const char* qualified_again_by = nullptr;
  const char* qualified_again_help = nullptr;
};

// In the order --help lists them.
constexpr std::array kOptionRows{
    OptionRow{.name = "graphics",
              .has_arg = required_argument,
              .action = set_graphics,
              .value_form = "=MODE",
              .help = "how pictures reach the terminal: auto (the default: what\n"
                      "the terminal answers to), kitty, sixel, iterm2, or\n"
                      "symbols (braille characters, for any terminal)"},
    OptionRow{.name = "window",
              .has_arg = no_argument,
              .action = set_to<&Options::presenter, PresenterKind::Window>,
              .help = "show the program in a window of its own (needs a display)"},
    OptionRow{.name = "linear",
              .has_arg = no_argument,
              .action = set_to<&Options::presenter, PresenterKind::Linear>,
              .help = "for screen readers and braille displays: every screen as\n"
                      "plain lines of text when the program waits for a key,\n"
                      "ending in where you are and every key with what it does;\n"
                      "keys read from standard input one character at a time\n"
                      "(Enter alone repeats a screen in full; named keys as in\n"
                      "--keys, an arrow said as the letter it acts as); pauses\n"
                      "wait for a key (D describes the title picture); no\n"
                      "cursor movement, colour or escape sequence, so it works\n"
                      "over ssh, in an editor's shell buffer and in a pipe"},
    OptionRow{.name = "page",
              .has_arg = required_argument,
              .action = set_page,
              .value_form = "=N",
              .help = "open the topic of LETTER at page N, as paging there with\n"
                      "C would leave the screen"},
    OptionRow{.name = "find",
              .has_arg = required_argument,
              .action = set_text<&Options::find>,
              .value_form = " WORDS",
              .help = "look for a trouble in every guide (\"no heat\", \"breaker\n"
                      "keeps tripping\") and print the best places, numbered,\n"
                      "each with its trouble or heading, the line that matches\n"
                      "and the command that opens it there (with --linear, the\n"
                      "command opens it for --linear too)"},
    OptionRow{.name = "all",
              .has_arg = no_argument,
              .short_name = 'v',
              .action = set_to<&Options::find_all, true>,
              .help = "with --find: every line of the troubles found"},
    OptionRow{.name = "pdf",
              .has_arg = required_argument,
              .action = set_pdf,
              .value_form = "=FILE",
              .help = "write the guide of LETTER, or every guide when no letter\n"
                      "is given, to FILE as a PDF document to read on a phone or\n"
                      "print: its pages as text, its pictures, its check list,\n"
                      "with bookmarks; FILE is replaced only once it is whole,\n"
                      "and only a regular file or a new name (keeping the\n"
                      "mode of the file it replaces)"},
    OptionRow{.name = "serve",
              .has_arg = optional_argument,
              .action = set_serve,
              .value_form = "[=ADDRESS:PORT]",
              .help = "serve the guides as web pages for a phone, until Ctrl-C:\n"
                      "at 127.0.0.1:8080 (this machine only) unless an address\n"
                      "is given; an address beyond this machine puts a random\n"
                      "secret in every page's address and prints it with a QR\n"
                      "code to scan;\n"
                      "with --record, a maintenance page records a task done"},
    OptionRow{.name = "record",
              .has_arg = no_argument,
              .action = set_to<&Options::record, true>,
              .help = "keep a maintenance record with the guides: a\n"
                      "maintenance page's check box is ticked only when its\n"
                      "task was done within its interval; the space bar\n"
                      "records it done today (again: takes back what it\n"
                      "recorded; an entry made otherwise stays, and the page\n"
                      "says how to --undo it); P on the mini-menu prints the\n"
                      "check list with the dates"},
    OptionRow{.name = "tasks",
              .has_arg = no_argument,
              .action = set_record_command<record::RecordAction::Tasks>,
              .help = "list every maintenance task with its id, how often it\n"
                      "is due, when it was last done and when it is due next"},
    OptionRow{.name = "done",
              .has_arg = no_argument,
              .action = set_record_command<record::RecordAction::Done>,
              .value_form = " TASK...",
              .help = "record tasks (ids such as E1) as done today"},
    OptionRow{.name = "on",
              .has_arg = required_argument,
              .action = set_text<&Options::done_on>,
              .value_form = "=YYYY-MM-DD",
              .under_the_above = true,
              .help = "... on that day instead (not in the future)"},
    OptionRow{.name = "note",
              .has_arg = required_argument,
              .action = set_text<&Options::done_note>,
              .value_form = "=TEXT",
              .under_the_above = true,
              .help = "... with a note (one line, at most 1000 characters;\n"
                      "a second note the same day is added beside the first)"},
    OptionRow{.name = "undo",
              .has_arg = no_argument,
              .action = set_record_command<record::RecordAction::Undo>,
              .value_form = " TASK",
              .help = "remove the latest entry of TASK and say what it was",
              .qualified_again_by = "on",
              .qualified_again_help = "... the entry of that day instead"},
    OptionRow{.name = "due",
              .has_arg = no_argument,
              .action = set_record_command<record::RecordAction::Due>,
              .help = "list what is overdue or due within 30 days, oldest\n"
                      "first, each with the command that opens its page;\n"
                      "prints nothing when nothing is due"},
    OptionRow{.name = "within",
              .has_arg = required_argument,
              .action = set_within,
              .value_form = "=DAYS",
              .under_the_above = true,
              .help = "... within DAYS days instead"},
    OptionRow{.name = "quiet",
              .has_arg = no_argument,
              .action = set_to<&Options::due_quiet, true>,
              .under_the_above = true,
              .help = "... print nothing: the exit status says (0 something\n"
                      "is due, 3 nothing is), for cron"},
    OptionRow{.name = "history",
              .has_arg = no_argument,
              .action = set_record_command<record::RecordAction::History>,
              .value_form = " [TASK]",
              .help = "what was done when, with the notes (of one task)"},
    OptionRow{.name = "calendar",
              .has_arg = required_argument,
              .action = set_calendar,
              .value_form = "=FILE.ics",
              .help = "write an iCalendar file with a recurring to-do for\n"
                      "every task, due from its last record, with a reminder\n"
                      "on the day, to import into a calendar program; FILE\n"
                      "must be a regular file or a new name (a symbolic link\n"
                      "is refused: name the file it points to)"},
    OptionRow{.name = "house",
              .has_arg = required_argument,
              .action = set_text<&Options::house>,
              .value_form = "=NAME",
              .under_the_above = true,
              .help = "... NAME in every to-do's UID, so that the calendars\n"
                      "of two houses never merge (default: one of the record)"},
    OptionRow{.name = "calendar-events",
              .has_arg = no_argument,
              .action = set_to<&Options::calendar_events, true>,
              .under_the_above = true,
              .help = "... all-day events instead of to-dos, for calendar\n"
                      "programs that import only events"},
    OptionRow{.name = "headless",
              .has_arg = no_argument,
              .action = set_to<&Options::presenter, PresenterKind::Headless>,
              .help = "run without a screen, for scripts and tests:"},
    OptionRow{.name = "keys",
              .has_arg = required_argument,
              .action = set_text<&Options::keys>,
              .value_form = "=KEYS",
              .under_the_above = true,
              .help = "the keys to type; the run ends when they run out"},
    OptionRow{.name = "dump",
              .has_arg = required_argument,
              .action = set_dump_dir,
              .value_form = "=DIR",
              .under_the_above = true,
              .help = "save the screen shown at every key wait as DIR/NNNNNN.txt,\n"
                      "and graphics screens also as DIR/NNNNNN.png"},
    OptionRow{.name = "dump-overwrite",
              .has_arg = no_argument,
              .action = set_to<&Options::dump_overwrite, true>,
              .under_the_above = true,
              .help = "remove the numbered screen files already in DIR first"},
    OptionRow{.name = "interpreter-limit",
              .has_arg = required_argument,
              .action = set_interpreter_limit,
              .value_form = "=SECONDS",
              .help = "in a headless or linear run, end a command interpreter\n"
                      "that runs longer than this (default 60) and say so"},
    OptionRow{.name = "help",
              .has_arg = no_argument,
              .short_name = 'h',
              .action = set_to<&Options::show_help, true>,
              .help = "show this help and exit"},
    OptionRow{.name = "version",
              .has_arg = no_argument,
              .short_name = 'V',
              .action = set_to<&Options::show_version, true>,
              .help = "show the version and licence and exit"},
};

// What getopt_long returns for a row: its short name, or a code past every character for an
// option with only the long form.
constexpr int kFirstLongOnlyCode = 256;
// Example: the row "window" at index 1 has no short name and gets 257, while "all" returns 'v'.
// Starting at 256 keeps long-only codes apart from every character, including the '?' and ':' that
// getopt_long returns for errors. Codes follow the row order, so reordering the table changes them
// the same way everywhere they are derived.
constexpr int option_code(std::size_t at) {
  return kOptionRows[at].short_name != 0 ? kOptionRows[at].short_name
                                         : kFirstLongOnlyCode + static_cast<int>(at);
}

// getopt_long's view of the table, ended by a row of zeros.
constexpr std::array<option, kOptionRows.size() + 1> kLongOptions = [] {
  // Value-initialised, so the slot past the last row stays all zeros as getopt_long's end marker.
  std::array<option, kOptionRows.size() + 1> options{};
  for (std::size_t at = 0; at < kOptionRows.size(); ++at) {
    // With a null flag pointer, getopt_long returns the fourth field, the row's code, when the
    // option is seen.
    options[at] = {kOptionRows[at].name, kOptionRows[at].has_arg, nullptr, option_code(at)};
  }
  return options;
}();

// The short names as getopt_long's option string, led by ':' so that a missing value is told
// apart from an unknown option.
std::string short_options() {
  // For the current table this builds ":vhV": none of the three short options takes a value, so no
  // ':' follows any of them.
  std::string letters = ":";
  for (const OptionRow& row : kOptionRows) {
    if (row.short_name != 0) {
      letters += row.short_name;
      if (row.has_arg == required_argument) letters += ':';
    }
  }
  return letters;
}

// Linear search over the table. It returns null for codes that no row has, such as the '?' and ':'
// of getopt_long's errors, which parse_options then turns into getopt_error's message.
const OptionRow* option_row(int code) {
  for (std::size_t at = 0; at < kOptionRows.size(); ++at) {
    if (option_code(at) == code) return &kOptionRows[at];
  }
  return nullptr;
}

// Finds a row by its long name; options_help_text uses it for qualified_again_by and dereferences
// the result, so that name has to be one in the table.
const OptionRow* option_named(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The help's column where what an option does starts, and how far an option is indented under
// the one it qualifies.
constexpr std::size_t kHelpTextColumn = 23;
constexpr std::string_view kHelpIndent = "  ";
constexpr std::string_view kHelpQualifierIndent = "    ";

// One entry of the help: the form in its indent, then the text in its column, on the next line
// when the form reaches it.
std::string help_entry(std::string_view indent, const std::string& form, std::string_view text) {
  // Example: "  --window" is 10 characters and 10 + 2 <= 23, so 13 spaces bring the text to column
  // 23; "  --interpreter-limit=SECONDS" is 29, so its text starts on a new line indented 23. The +
  // 2 keeps at least two spaces between form and text.
  std::string entry = std::string(indent) + form;
  entry += entry.size() + 2 <= kHelpTextColumn ? std::string(kHelpTextColumn - entry.size(), ' ')
                                               : "\n" + std::string(kHelpTextColumn, ' ');
  // Each '\n'-separated piece of text becomes its own line, and every piece after the first is
  // indented to the text column. The loop ends once find gives npos for the last piece, so text
  // need not end in a newline.
  for (std::size_t at = 0; at != std::string_view::npos;) {
    const std::size_t end = text.find('\n', at);
    // A count of npos makes substr take the rest of the text.
    entry += text.substr(at, end == std::string_view::npos ? end : end - at);
    entry += '\n';
    at = end == std::string_view::npos ? end : end + 1;
    if (at != std::string_view::npos) entry += std::string(kHelpTextColumn, ' ');
  }
  return entry;
}

std::string help_form(const OptionRow& row) {
  // Example: the row "all" gives "-v, --all" and the row "page" gives "--page=N".
  std::string form = row.short_name != 0 ? std::string{'-', row.short_name, ',', ' '} : "";
  return form + "--" + row.name + row.value_form;
}

// One row per value and the word the command line uses for it.
template <typename Value>
struct Named {
  Value value;
  std::string_view name;
};
// The four kinds listed map both ways between the enum and the word the command line uses.
constexpr std::array<Named<PresenterKind>, 4> kPresenterNames{{
    {PresenterKind::Terminal, "terminal"},
    {PresenterKind::Window, "window"},
    {PresenterKind::Headless, "headless"},
    {PresenterKind::Linear, "linear"},
}};

template <typename Value, std::size_t kCount>
std::optional<Value> value_named(const std::array<Named<Value>, kCount>& table,
                                 std::string_view name) {
  // Exact, case-sensitive match of the whole word; no match gives nullopt.
  for (const Named<Value>& row : table) {
    if (row.name == name) return row.value;
  }
  return std::nullopt;
}

// Every value has its row: the first row's word stands for an unknown one.
template <typename Value, std::size_t kCount>
const char* name_in(const std::array<Named<Value>, kCount>& table, Value value) {
  for (const Named<Value>& row : table) {
    // The words are string literals, so data() gives a terminated string that lasts for the whole
    // run.
    if (row.value == value) return row.name.data();
  }
  return table.front().name.data();
}

}  // namespace

// The presenter for a word such as "linear", or none for an unknown word.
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
  // Example: --page without a value makes getopt_long return ':' with optopt 259, the page row's
  // code, which gives "option --page needs a value"; --window=x returns '?' with the window row's
  // code, which gives "takes no value".
  if (const OptionRow* known = optopt != 0 ? option_row(optopt) : nullptr) {
    return std::string("option --") + known->name +
           (code == ':' ? " needs a value" : " takes no value");
  }
  // An unknown short option such as -x leaves optopt at that character.
  if (optopt != 0)
    return "unknown option -" + platform::shown_value(std::string(1, static_cast<char>(optopt)));
  // An unknown long option leaves optopt at 0; optind has already moved past the offending
  // argument, so the entry before it is shown.
  return "unknown option " + platform::shown_value(argv[static_cast<std::size_t>(optind - 1)]);
}

// The arguments after the options, as getopt_long permuted them: with --find, more words to look
// for; else the topic letter, the first character of the first one.
void read_operands(Options& options, std::span<char* const> operands) {
  // "--find --all WORDS": getopt_long took --all for the words.
  if (options.find && (*options.find == "--all" || *options.find == "-v")) {
    // Only these two exact spellings are recognised; the find text is emptied so that the operands
    // alone form the words.
    options.find_all = true;
    options.find->clear();
  }
  if (options.find) {
    for (const char* word : operands) {
      // Example: --find no heat gives find "no" and the operand "heat", joined as "no heat"; a
      // space goes in only once there is text, so words after an emptied find start without one.
      if (!options.find->empty()) *options.find += ' ';
      *options.find += word;
    }
    return;
  }
  if (!operands.empty()) {
    // Only the first operand counts, and only its first character; further operands are ignored,
    // and an empty first operand sets the letter to '\0'.
    const std::string_view letter = operands.front();
    options.preset = letter.empty() ? '\0' : letter.front();
  }
}

// The record's options that came without the command they go with.
std::string record_options_error(const Options& options) {
  // Called only when no record command was given, so any of these qualifiers on its own is an
  // error.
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
  // These are the same qualifier checks as record_options_error, now made against the command
  // given; --on is also allowed with --undo, where it picks the entry of that day.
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
  // A record command rules out the other one-shot modes.
  if (options.find || options.pdf || options.serve) {
    return "--find, --pdf, --serve and the record's options go one at a time";
  }
  // The tasks are gathered before they are checked, so an error return still leaves them in
  // options; the caller discards options on any error.
  for (const char* task : operands) options.record_tasks.emplace_back(task);
  // Only --done, --history and --undo read tasks; every other command refuses any operand and
  // names the first one.
  const bool takes_tasks = options.record_command == record::RecordAction::Done ||
                           options.record_command == record::RecordAction::History ||
                           options.record_command == record::RecordAction::Undo;
  if (!takes_tasks && !options.record_tasks.empty()) {
    return "unexpected argument '" + platform::shown_value(options.record_tasks.front()) + "'";
  }
  // Example: --undo E1 E2 and a bare --undo both fail here; --history has no count check after
  // this.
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
  // getopt_long takes argv[0] as the program name and reads from argv[1], so an empty list gets a
  // name to stand in that place.
  if (storage.empty()) storage.emplace_back("dwellkit");
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  // argv holds pointers into the strings of storage, so storage must outlive every use of argv,
  // including the operand span read below.
  for (std::string& argument : storage) argv.push_back(argument.data());
  // Ends the pointer list with a null, as a C argv is ended.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  Options options;
  const std::string letters = short_options();
  // Silences getopt_long's own messages, so every error becomes a returned string instead.
  opterr = 0;
  optind = 0;
  for (;;) {
    // No long index is requested because the returned code alone identifies the row.
    const int code = getopt_long(argc, argv.data(), letters.c_str(), kLongOptions.data(), nullptr);
    if (code == -1) break;
    const OptionRow* row = option_row(code);
    // Known codes run the row's action with optarg, which is null when no value was given; unknown
    // codes, '?' and ':', get getopt_error's text.
    std::string error = row != nullptr ? row->action(options, optarg) : getopt_error(code, argv);
    // The first error stops parsing, and later arguments are never looked at.
    if (!error.empty()) return {std::nullopt, std::move(error)};
  }
  // These combination checks run only after every option is read, so the order of options on the
  // line does not matter to them; the first check that fails is the one reported.
  if (options.presenter != PresenterKind::Headless &&
      (options.keys || !options.dump_dir.empty() || options.dump_overwrite)) {
    return {std::nullopt, "--keys and --dump go with --headless"};
  }
  if (options.find_all && !options.find) return {std::nullopt, "--all goes with --find"};
  if (options.serve && (options.find || options.pdf)) {
    return {std::nullopt, "--find, --pdf and --serve go one at a time"};
  }
  // Example: --window --interpreter-limit=5 fails here, while --linear --interpreter-limit=5
  // passes.
  if (options.interpreter_limit_s && options.presenter != PresenterKind::Headless &&
      options.presenter != PresenterKind::Linear) {
    return {std::nullopt, "--interpreter-limit goes with --headless or --linear"};
  }
  // getopt_long permuted argv, not storage: what follows the options is read from argv.
  const std::span<char* const> operands = std::span(argv).subspan(
      static_cast<std::size_t>(optind), static_cast<std::size_t>(argc - optind));
  // With a record command the operands are its tasks; without one, the record qualifiers are
  // checked on their own and the operands go to read_operands.
  std::string error = options.record_command ? read_record_operands(options, operands)
                                             : record_options_error(options);
  if (!error.empty()) return {std::nullopt, std::move(error)};
  if (!options.record_command) read_operands(options, operands);
  return {options, {}};
}

std::string usage_text(std::string_view name) {
  const std::string command(name);
  // With the name "dwellkit", the first line reads "Usage: dwellkit [--window ..." and each
  // further form follows on its own "  or:  dwellkit" line.
  std::string text = "Usage: " + command +
                     " [--window | --linear | --graphics=MODE] [--page=N] [--record] [LETTER]\n";
  for (const char* form : {
           " --headless [--keys=KEYS] [--dump=DIR [--dump-overwrite]] [--page=N] [LETTER]\n",
           " [--linear] [--all] --find WORDS...\n",
           " --pdf=FILE [LETTER]\n",
           " --serve[=ADDRESS:PORT] [--record]\n",
           " --tasks | --due [--within=DAYS] [--quiet] | --history [TASK]\n",
           " --done TASK... [--on=YYYY-MM-DD] [--note=TEXT]\n",
           " --undo TASK [--on=YYYY-MM-DD]\n",
           " --calendar=FILE.ics [--house=NAME] [--calendar-events]\n",
       }) {
    text += "  or:  " + command + form;
  }
  return text;
}

std::vector<std::string_view> long_option_names() {
  // The names point at the table's string literals, so the views stay valid for the whole run.
  std::vector<std::string_view> names;
  names.reserve(kOptionRows.size());
  for (const OptionRow& row : kOptionRows) names.emplace_back(row.name);
  return names;
}

std::string options_help_text() {
  std::string text = "\nOptions:\n";
  // LETTER is an operand rather than a row, so its entry is written first, by hand.
  text += help_entry(kHelpIndent, "LETTER",
                     "open that main-menu topic at once and skip the title:\n"
                     "A-G, H-L and T (the companion), Q to quit");
  for (const OptionRow& row : kOptionRows) {
    // Qualifier rows get the deeper indent so they read as belonging to the row above them.
    text += help_entry(row.under_the_above ? kHelpQualifierIndent : kHelpIndent, help_form(row),
                       row.help);
    if (row.qualified_again_by != nullptr) {
      // This repeats a row listed higher up under this one: --on is listed under --done and again
      // under --undo, with its own line there.
      text += help_entry(kHelpQualifierIndent, help_form(*option_named(row.qualified_again_by)),
                         row.qualified_again_help);
    }
  }
  // The fixed text after the options; this file only prints the exit codes and environment names
  // it lists and acts on none of them.
  return text + R"(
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
  4  a part of the program the option needs (--find, --pdf, --window, --serve,
     the record), or a library it needs, is not installed
  127  (the companion guide2.exe) the main program could not be started when
     a choice was handed back
  130  Ctrl-C ended the program
)";
}

}  // namespace dwellkit

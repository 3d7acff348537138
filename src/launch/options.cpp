#include "launch/options.h"

#include <getopt.h>

#include <array>
#include <charconv>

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
  const std::string_view number = value;
  int page = 0;
  const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), page);
  if (failure != std::errc() || end != number.data() + number.size()) {
    return "--page needs a page number, not '" + std::string(number) + "'";
  }
  options.page = page;
  return {};
}

std::string set_interpreter_limit(Options& options, const char* value) {
  const std::string_view number = value;
  int seconds = 0;
  const auto [end, failure] =
      std::from_chars(number.data(), number.data() + number.size(), seconds);
  if (failure != std::errc() || end != number.data() + number.size() || seconds < 1 ||
      seconds > kMostInterpreterLimit_s) {
    return "--interpreter-limit needs a number of seconds from 1 to " +
           std::to_string(kMostInterpreterLimit_s) + ", not '" + std::string(number) + "'";
  }
  options.interpreter_limit_s = seconds;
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
    return std::string("unknown graphics mode '") + value +
           "' (auto, kitty, sixel, iterm2 or symbols)";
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
constexpr std::array<OptionRow, 13> kOptionRows{{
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
  {"interpreter-limit", required_argument, 266, set_interpreter_limit},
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
constexpr std::array<Named<GraphicsProtocol>, 5> kProtocolNames{{
    {GraphicsProtocol::Auto, "auto"},
    {GraphicsProtocol::Kitty, "kitty"},
    {GraphicsProtocol::Sixel, "sixel"},
    {GraphicsProtocol::Iterm2, "iterm2"},
    {GraphicsProtocol::Symbols, "symbols"},
}};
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

std::optional<GraphicsProtocol> protocol_named(std::string_view name) {
  return value_named(kProtocolNames, name);
}

const char* name_of(GraphicsProtocol protocol) {
  return name_in(kProtocolNames, protocol);
}

std::optional<PresenterKind> presenter_named(std::string_view name) {
  return value_named(kPresenterNames, name);
}

const char* name_of(PresenterKind kind) {
  return name_in(kPresenterNames, kind);
}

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
    const int code = getopt_long(argc, argv.data(), ":hV", kLongOptions.data(), nullptr);
    if (code == -1) break;
    if (const OptionRow* row = option_row(code)) {
      std::string error = row->action(options, optarg);
      if (!error.empty()) return {std::nullopt, std::move(error)};
      continue;
    }
    // optopt names a known option that lacks its value (':') or was given one it does not take;
    // else an unknown short option; else (0) an unknown long one, the argument getopt_long has
    // just moved past.
    if (const OptionRow* known = optopt != 0 ? option_row(optopt) : nullptr) {
      return {std::nullopt, std::string("option --") + known->name +
                                (code == ':' ? " needs a value" : " takes no value")};
    }
    if (optopt != 0) {
      return {std::nullopt, std::string("unknown option -") + static_cast<char>(optopt)};
    }
    return {std::nullopt,
            "unknown option " + std::string(argv[static_cast<std::size_t>(optind - 1)])};
  }
  if (options.presenter != PresenterKind::Headless &&
      (options.keys || !options.dump_dir.empty() || options.dump_overwrite)) {
    return {std::nullopt, "--keys and --dump go with --headless"};
  }
  if (options.interpreter_limit_s && options.presenter != PresenterKind::Headless &&
      options.presenter != PresenterKind::Linear) {
    return {std::nullopt, "--interpreter-limit goes with --headless or --linear"};
  }
  if (options.find) {
    // getopt_long permuted argv, not storage: the words are read from argv.
    for (int at = optind; at < argc; ++at) {
      *options.find += ' ';
      *options.find += argv[static_cast<std::size_t>(at)];
    }
    return {options, {}};
  }
  if (optind < argc) {
    // getopt_long permuted argv, not storage: the letter is read from argv.
    const std::string_view letter = argv[static_cast<std::size_t>(optind)];
    options.preset = letter.empty() ? '\0' : letter.front();
  }
  return {options, {}};
}

std::string usage_text(std::string_view name) {
  const std::string command(name);
  return "Usage: " + command + " [--window | --linear | --graphics=MODE] [--page=N] [LETTER]\n" +
         "  or:  " + command +
         " --headless [--keys=KEYS] [--dump=DIR [--dump-overwrite]] [--page=N] [LETTER]\n" +
         "  or:  " + command + " --find WORDS...\n" +  //
         "  or:  " + command + " --pdf=FILE [LETTER]\n";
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
                       plain lines of text when the program waits for a key (the
                       rows that changed; a picture as its captions and the text
                       in it), keys read from standard input one character at a
                       time (Enter alone is ignored; named keys as in --keys);
                       no cursor movement, colour or escape sequence, so it
                       works over ssh, in an editor's shell buffer and in a pipe
  --page=N             open the topic of LETTER at page N, as paging there with
                       C would leave the screen
  --find WORDS         look for a trouble in every guide ("no heat", "breaker
                       keeps tripping") and print the best places, each with
                       its matching lines and the command that opens it there
  --pdf=FILE           write the guide of LETTER, or every guide when no letter
                       is given, to FILE as a PDF document to read on a phone or
                       print: its pages as text, its pictures, its check list,
                       with bookmarks; FILE is replaced only once it is whole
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

Exit status:
  0  the program ended normally (a closed window, keys run out, input ended);
     --find found something
  1  the program ended through its quit confirmation, or on a failure it shows
     (--find: nothing matched)
  2  wrong usage, no screen could be opened, a screen or PDF could not be
     saved, or standard output could not be written
  127  (the companion guide2.exe) the main program could not be started when
     a choice was handed back
  130  Ctrl-C ended the program
)";
}

}  // namespace dwellkit

/*
 * Turns the command line into Options through getopt_long, and maps graphics-mode and presenter
 * names to their enum values and back through two small tables. parse_options copies the arguments
 * into writable strings, reads each option into Options, and on the first bad option or value
 * returns no options with a message saying why. Once every option is read, it checks that --keys
 * and --dump came with --headless, then reads the leftover words: all of them as search words for
 * --find, or else the first character of the first one as the preset letter. usage_text and
 * options_help_text build the usage lines and the option help.
 */
#include "presenters/options.h"

#include <getopt.h>

#include <array>
#include <charconv>

namespace dwellkit {

namespace {

// Values getopt_long returns for the options that have no short form.
enum LongOnly : int {
  // Starting at 256 keeps these values clear of every short option character, 'h' and 'V'
  // included; the rest follow one by one.
  kWindow = 256,
  kHeadless,
  kKeys,
  kDump,
  kDumpOverwrite,
  kGraphics,
  kLinear,
  kFind,
  kPage,
};

// clang-format off
//                                                 name              has_arg            flag     val
constexpr std::array<option, 12> kLongOptions{{{"help",           no_argument,       nullptr, 'h'},
                                               {"version",        no_argument,       nullptr, 'V'},
                                               {"window",         no_argument,       nullptr, kWindow},
                                               {"headless",       no_argument,       nullptr, kHeadless},
                                               {"keys",           required_argument, nullptr, kKeys},
                                               {"dump",           required_argument, nullptr, kDump},
                                               {"dump-overwrite", no_argument,       nullptr, kDumpOverwrite},
                                               {"graphics",       required_argument, nullptr, kGraphics},
                                               {"linear",         no_argument,       nullptr, kLinear},
                                               {"find",           required_argument, nullptr, kFind},
                                               {"page",           required_argument, nullptr, kPage},
                                               {nullptr,          0,                 nullptr, 0}}};
// clang-format on

struct ProtocolName {
  GraphicsProtocol protocol;
  const char* name;
};
// The names are distinct, so each lookup below matches at most one entry.
constexpr std::array<ProtocolName, 5> kProtocolNames{{{GraphicsProtocol::Auto, "auto"},
                                                      {GraphicsProtocol::Kitty, "kitty"},
                                                      {GraphicsProtocol::Sixel, "sixel"},
                                                      {GraphicsProtocol::Iterm2, "iterm2"},
                                                      {GraphicsProtocol::Symbols, "symbols"}}};

struct PresenterName {
  PresenterKind kind;
  const char* name;
};
constexpr std::array<PresenterName, 4> kPresenterNames{{{PresenterKind::Terminal, "terminal"},
                                                        {PresenterKind::Window, "window"},
                                                        {PresenterKind::Headless, "headless"},
                                                        {PresenterKind::Linear, "linear"}}};

}  // namespace

// The match is exact and case-sensitive: "Kitty" is not found, and parse_options reports it as an
// unknown graphics mode.
std::optional<GraphicsProtocol> protocol_named(std::string_view name) {
  for (const ProtocolName& entry : kProtocolNames) {
    if (name == entry.name) return entry.protocol;
  }
  return std::nullopt;
}

const char* name_of(GraphicsProtocol protocol) {
  for (const ProtocolName& entry : kProtocolNames) {
    if (entry.protocol == protocol) return entry.name;
  }
  // A value with no table entry is named as the default protocol.
  return "auto";
}

std::optional<PresenterKind> presenter_named(std::string_view name) {
  for (const PresenterName& entry : kPresenterNames) {
    if (name == entry.name) return entry.kind;
  }
  return std::nullopt;
}

const char* name_of(PresenterKind kind) {
  for (const PresenterName& entry : kPresenterNames) {
    if (entry.kind == kind) return entry.name;
  }
  // A kind with no table entry is named as the default presenter.
  return "terminal";
}

// On success the error is empty; on the first bad option the result has no options and the
// arguments after it are not checked.
ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  // getopt_long permutes argv in place and keeps its state in globals: it works on a copy and
  // starts afresh (optind 0) on every call.
  std::vector<std::string> storage = arguments;
  // getopt_long skips argv[0], so an empty list still needs a program name; this keeps argc at
  // least 1.
  if (storage.empty()) storage.emplace_back("dwellkit");
  std::vector<char*> argv;
  // One more slot for the null pointer that ends argv.
  argv.reserve(storage.size() + 1);
  // argv points into storage's strings, so storage must outlive every use of argv below.
  for (std::string& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  Options options;
  // With opterr 0 getopt_long prints nothing itself; the default branch below words each error
  // instead.
  opterr = 0;
  optind = 0;
  for (;;) {
    // Where the scan stood before this call; on the first call optind is 0, but scanning begins at
    // argument 1.
    const int previous = optind == 0 ? 1 : optind;
    // Only -h and -V have short forms; every other option is matched through kLongOptions.
    const int code = getopt_long(argc, argv.data(), "hV", kLongOptions.data(), nullptr);
    if (code == -1) break;
    switch (code) {
      case 'h':
        options.show_help = true;
        break;
      case 'V':
        options.show_version = true;
        break;
      // Each presenter option overwrites the last, so "--window --linear" ends with the linear
      // presenter.
      case kWindow:
        options.presenter = PresenterKind::Window;
        break;
      case kHeadless:
        options.presenter = PresenterKind::Headless;
        break;
      case kKeys:
        options.keys = optarg;
        break;
      case kDump:
        options.dump_dir = optarg;
        break;
      case kDumpOverwrite:
        options.dump_overwrite = true;
        break;
      case kLinear:
        options.presenter = PresenterKind::Linear;
        break;
      case kFind:
        options.find = optarg;
        break;
      case kPage: {
        const std::string_view number = optarg;
        int page = 0;
        // The whole value must be digits: "--page=3" gives 3, while "--page=3a" stops at 'a' and
        // fails the end check, and a number too large for int fails with result_out_of_range.
        const auto [end, failure] =
            std::from_chars(number.data(), number.data() + number.size(), page);
        if (failure != std::errc() || end != number.data() + number.size()) {
          return {std::nullopt, "--page needs a page number, not '" + std::string(number) + "'"};
        }
        options.page = page;
        break;
      }
      case kGraphics: {
        // Example: "--graphics=sixel" sets Sixel; "--graphics=none" matches no name and ends the
        // parse with the list of modes.
        const auto protocol = protocol_named(optarg);
        if (!protocol) {
          return {std::nullopt, std::string("unknown graphics mode '") + optarg +
                                    "' (auto, kitty, sixel, iterm2 or symbols)"};
        }
        options.graphics = *protocol;
        break;
      }
      default: {
        // The argument getopt_long stopped at: optind has moved past it, unless it was a
        // short option cluster still being read.
        const int at = optind > previous ? optind - 1 : previous;
        const std::string offending = at < argc ? argv[static_cast<std::size_t>(at)] : "";
        // A lone two-character short option is reported by its letter: "-q" gives "unknown option
        // -q"; longer words fall through to the checks below.
        if (optopt != 0 && offending.size() == 2 && offending[0] == '-') {
          return {std::nullopt, std::string("unknown option -") + static_cast<char>(optopt)};
        }
        // A known option that needs a value but got none, such as "--keys" as the last argument,
        // is reported as missing its value rather than as unknown.
        for (const option& entry : kLongOptions) {
          if (entry.name != nullptr && entry.has_arg == required_argument &&
              offending == std::string("--") + entry.name) {
            return {std::nullopt, "option " + offending + " needs a value"};
          }
        }
        // Anything else, such as "--bogus", is quoted whole.
        return {std::nullopt, "unknown option " + offending};
      }
    }
  }
  // The check runs after every option is read, so "--keys=x --headless" passes in either order,
  // and an empty "--keys=" still counts as given.
  if (options.presenter != PresenterKind::Headless &&
      (options.keys || !options.dump_dir.empty() || options.dump_overwrite)) {
    return {std::nullopt, "--keys and --dump go with --headless"};
  }
  // The words after the options follow --find's own value, each after a space: "--find no heat"
  // looks for "no heat". No preset letter is read in this case.
  if (options.find) {
    // getopt_long permuted argv, not storage: the words are read from argv.
    for (int at = optind; at < argc; ++at) {
      *options.find += ' ';
      *options.find += argv[static_cast<std::size_t>(at)];
    }
    return {options, {}};
  }
  // Only the first leftover word is read, and only its first character: "B extra" gives 'B'.
  if (optind < argc) {
    // getopt_long permuted argv, not storage: the letter is read from argv.
    const std::string_view letter = argv[static_cast<std::size_t>(optind)];
    options.preset = letter.empty() ? '\0' : letter.front();
  }
  return {options, {}};
}

std::string usage_text(std::string_view name) {
  const std::string command(name);
  // The program name opens each of the three usage forms.
  return "Usage: " + command + " [--window | --linear | --graphics=MODE] [--page=N] [LETTER]\n" +
         "  or:  " + command +
         " --headless [--keys=KEYS] [--dump=DIR [--dump-overwrite]] [--page=N] [LETTER]\n" +
         "  or:  " + command + " --find WORDS...\n";
}

std::string options_help_text() {
  // The raw string opens with a line break, so the help text begins with a blank line.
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
  --headless           run without a screen, for scripts and tests:
    --keys=KEYS        the keys to type; the run ends when they run out
    --dump=DIR         save the screen shown at every key wait as DIR/NNNNNN.txt,
                       and graphics screens also as DIR/NNNNNN.png
    --dump-overwrite   remove the numbered screen files already in DIR first
  -h, --help           show this help and exit
  -V, --version        show the version and licence and exit

Keys:
  Each screen names its own keys: a letter picks a menu line or an action, C
  goes on, Enter or any key leaves a picture or a page that says so. Cursor and
  function keys act through their second code, as on the old PC keyboard: F1
  gives 0 then 59, and the second code is what a screen reads. Ctrl-C ends the
  program. In KEYS, type characters as they are; name other keys in angle
  brackets: <Enter>, <Esc>, <Up>, <F1>, <Ctrl-C>, <Alt-x>; << is a '<'.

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
  2  wrong usage, no screen could be opened, or a screen could not be saved
)";
}

}  // namespace dwellkit

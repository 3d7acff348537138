#include "launch/launcher.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/pdf_command.h"
#include "launch/standard_output.h"
#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"
#include "platform/handover_variables.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "platform/program_run.h"
#include "platform/regular_file.h"
#include "platform/shown_value.h"
#include "platform/whole_number.h"
#include "presenters/headless/run_headless.h"
#include "presenters/linear/run_linear.h"
#include "presenters/terminal/run_terminal.h"
#include "presenters/window/run_window.h"
#include "record/record_module.h"
#include "search/find_client.h"
#include "web/listen_address.h"
#include "web/web_module.h"

namespace dwellkit {

namespace {

constexpr const char* kLicence =
    "Copyright (C) 2026 The Dwellkit developers.\n"
    "License GPLv2+: GNU GPL version 2 or later "
    "<https://gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

class LaunchedRun final : public platform::ProgramRun {
 public:
  LaunchedRun(const ProgramIdentity& program, const Options& options,
              std::vector<std::uint8_t> typed_ahead, program::CheckRecord* record)
      : program_(program),
        options_(options),
        typed_ahead_(std::move(typed_ahead)),
        record_(record) {}

  int run(platform::Host& host, platform::Clock& clock) override {
    // The programs it starts (the companion, the interpreter stand-in) are its own.
    platform::PosixProcessServices process(platform::program_directory());
    platform::Pc pc(host, clock, process);
    // --page: the pages before it go by as if C had been typed ahead.
    for (std::uint8_t code : typed_ahead_) pc.keys().push(code);
    try {
      return program_.run(pc, options_, record_);
    } catch (const platform::ProgramExit& exit) {
      // The kernel ends the program when the driver never loaded; a presenter ends it when its
      // input ended (status 0), at Ctrl-C or when it can show nothing more.
      graphics_failed_ = pc.graphics().ended_the_program();
      return exit.status;
    }
  }

  bool graphics_failed() const { return graphics_failed_; }

 private:
  const ProgramIdentity& program_;
  const Options& options_;
  std::vector<std::uint8_t> typed_ahead_;
  program::CheckRecord* record_;
  bool graphics_failed_ = false;
};

// The presenter and graphics named by the environment, where the command line names none; the
// error that names the variable when its value names no screen (a typing mistake would otherwise
// show the default screen with no word of why). Empty is unset.
platform::Outcome<void> apply_environment(Options& options) {
  const char* value = std::getenv(platform::kPresenterVariable);
  if (value == nullptr || *value == '\0') return {};
  const std::string_view text(value);
  const std::size_t colon = text.find(':');
  const std::optional<PresenterKind> presenter = presenter_named(text.substr(0, colon));
  const std::optional<GraphicsProtocol> graphics =
      colon == std::string_view::npos ? std::nullopt : protocol_named(text.substr(colon + 1));
  if (!presenter || (colon != std::string_view::npos && !graphics)) {
    return platform::failure(std::string(platform::kPresenterVariable) + " is '" +
                             platform::shown_value(text) +
                             "', not KIND[:GRAPHICS] (KIND terminal, window, headless or linear; "
                             "GRAPHICS " +
                             graphics_protocol_words() + ")");
  }
  if (!options.presenter) options.presenter = presenter;
  if (!options.graphics && graphics) options.graphics = graphics;
  return {};
}

// The record's commands, through the record's module.
int run_record_command(const Options& options, const char* name) {
  record::RecordRequest request;
  request.action = *options.record_command;
  request.tasks = options.record_tasks;
  request.on = options.done_on;
  request.note = options.done_note.value_or("");
  request.within_days = options.due_within_days.value_or(request.within_days);
  request.quiet = options.due_quiet;
  request.calendar_file = options.calendar_file;
  request.house = options.house.value_or("");
  request.calendar_events = options.calendar_events;
  const platform::Outcome<record::CommandEntry*> entry =
      platform::Module::entry<record::CommandEntry>(record::kRecordModule, record::kCommandEntry);
  if (!entry) {
    std::fprintf(stderr, "%s: the record is not available: %s\n", name,
                 entry.error().message.c_str());
    return platform::kNotInstalledStatus;
  }
  return (*entry)(request, stdout, stderr, name);
}

// --record, or DWELLKIT_RECORD=1: the record for the screens, passed on to the companion. Without
// it the program goes on as it always does, after saying why.
std::unique_ptr<program::CheckRecord> open_record(const Options& options, const char* name) {
  const char* variable = std::getenv(platform::kRecordVariable);
  if (!options.record && (variable == nullptr || std::string_view(variable) != "1")) return nullptr;
  setenv(platform::kRecordVariable, "1", 1);
  const platform::Outcome<record::ScreenEntry*> entry =
      platform::Module::entry<record::ScreenEntry>(record::kRecordModule, record::kScreenEntry);
  std::string reason = entry ? std::string() : entry.error().message;
  // A record that cannot be used comes back all the same, to say so on the pages.
  std::unique_ptr<program::CheckRecord> record(entry ? (*entry)({}, reason) : nullptr);
  if (!reason.empty()) {
    std::fprintf(stderr, "%s: going on without the record: %s\n", name, reason.c_str());
  }
  return record;
}

// Pages are few; anything longer than this is no page number.
constexpr std::uint64_t kLongestPage = 9999;

platform::RunEnd run_window(platform::ProgramRun& run) {
  // A missing library first: a user who sets DISPLAY next should not meet it only then.
  const platform::Outcome<window::WindowEntry*> entry =
      platform::Module::entry<window::WindowEntry>(window::kWindowModule, window::kWindowEntry);
  if (!entry) {
    return {.status = platform::kNotInstalledStatus,
            .message = "the window is not available: " + entry.error().message};
  }
  // Without a display SDL (and the libraries under it) would only print their own complaints.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    return {
        .status = 2,
        .message = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)"};
  }
  platform::RunEnd end;
  end.status = (*entry)(run, end.message);
  return end;
}

// Why the launcher stops before the program runs. A usage fault is the command line's: its
// message is followed by the synopsis; any other names what is wrong around the program.
enum class LaunchFaultKind { Usage, Surroundings };
struct LaunchFault {
  LaunchFaultKind kind;
  std::string message;
};

// The one place a launch fault is told.
int report(const ProgramIdentity& program, const LaunchFault& fault) {
  if (fault.kind == LaunchFaultKind::Usage) {
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", program.name,
                 fault.message.c_str(), usage_text(program.name).c_str(), program.name);
  } else {
    std::fprintf(stderr, "%s: %s\n", program.name, fault.message.c_str());
  }
  return 2;
}

// --page, or a page handed over with a companion's letter (for this program only, not for the
// one it hands back to; a search opens none, whatever a shell has left in the environment): the
// keys typed ahead to reach it, the companion's page put in the environment for it; no keys
// without a page. A page the user typed no --page for is a fault of the surroundings, named by
// its variable.
std::optional<LaunchFault> open_page(const ProgramIdentity& program, Options& options,
                                     std::vector<std::uint8_t>& typed_ahead) {
  std::string_view asked_by = search::kPageOption;
  LaunchFaultKind kind = LaunchFaultKind::Usage;
  if (const char* page = std::getenv(platform::kPageVariable);
      page != nullptr && !options.page && !options.find) {
    asked_by = platform::kPageVariable;
    kind = LaunchFaultKind::Surroundings;
    const auto number = platform::whole_number(page, kLongestPage);
    if (!number) {
      return LaunchFault{kind, std::string(asked_by) + " is '" + platform::shown_value(page) +
                                   "', not a page number (left by a hand-over, or set by hand?)"};
    }
    options.page = static_cast<int>(*number);
  }
  unsetenv(platform::kPageVariable);
  if (!options.page) return std::nullopt;
  if (program.open_at_page == nullptr || !options.preset) {
    return LaunchFault{kind, std::string(asked_by) + " needs the letter of a guide after it"};
  }
  const search::PageOpening opening =
      program.open_at_page(*options.preset, *options.page, asked_by);
  if (!opening.error.empty()) return LaunchFault{kind, opening.error};
  if (opening.companion_page) {
    setenv(platform::kPageVariable, std::to_string(*opening.companion_page).c_str(), 1);
  }
  typed_ahead = opening.typed_ahead;
  return std::nullopt;
}

// Where the data files are: pictures, check lists, print.doc, the graphics driver. An installed
// program finds them where the install layout puts them, relative to its own directory, so that
// an installed tree can be moved or unpacked anywhere. A program directory without that place
// beside it (the build tree's build/run, or a copy run from one directory) holds them itself.
std::filesystem::path data_directory(const std::filesystem::path& programs) {
  if (programs.empty()) return {};
  const std::filesystem::path installed = programs / DWELLKIT_DATA_FROM_PROGRAMS;
  std::error_code ignored;
  return std::filesystem::is_directory(installed, ignored) ? installed.lexically_normal()
                                                           : programs;
}

// What a command is handed: the program, its options and the keys typed ahead to its page.
struct Launch {
  const ProgramIdentity& program;
  Options options;
  std::vector<std::uint8_t> typed_ahead;
};

// The environment's screen, the page and the data directory, for the commands that read the
// guides; the fault that stops them.
std::optional<LaunchFault> prepare_to_read_the_guides(Launch& launch) {
  Options& options = launch.options;
  if (const platform::Outcome<void> applied = apply_environment(options); !applied) {
    return LaunchFault{LaunchFaultKind::Surroundings, applied.error().message};
  }
  if (std::optional<LaunchFault> fault = open_page(launch.program, options, launch.typed_ahead)) {
    return fault;
  }
  // Every file the program opens is in its data directory, which it works in; a relative --dump
  // is the user's, from where they stand.
  if (!options.dump_dir.empty()) {
    std::error_code ignored;
    options.dump_dir = std::filesystem::absolute(options.dump_dir, ignored).string();
  }
  if (options.pdf && !options.pdf->empty()) {
    std::error_code ignored;
    options.pdf = std::filesystem::absolute(*options.pdf, ignored).string();
  }
  const std::filesystem::path programs = platform::program_directory();
  if (programs.empty()) {
    // Without it every file, and the companion and the interpreter, would be taken from wherever
    // the user stands: a program planted there would run.
    return LaunchFault{LaunchFaultKind::Surroundings,
                       "cannot learn the program directory (is /proc mounted?); nothing is run "
                       "from the current directory instead"};
  }
  const std::filesystem::path directory = data_directory(programs);
  if (chdir(directory.c_str()) != 0) {
    return LaunchFault{
        LaunchFaultKind::Surroundings,
        "cannot enter the data directory " + directory.string() + ": " + std::strerror(errno)};
  }
  return std::nullopt;
}

int show_help(Launch& launch) {
  const ProgramIdentity& program = launch.program;
  put_standard_output(usage_text(program.name) + "\n" + program.description + options_help_text());
  return finish_standard_output(program.name, 0);
}

int show_version(Launch& launch) {
  put_standard_output(std::string(launch.program.name) + " " + DWELLKIT_VERSION + "\n" + kLicence);
  return finish_standard_output(launch.program.name, 0);
}

int run_record(Launch& launch) {
  return run_record_command(launch.options, launch.program.name);
}

// --find only reads the guides and writes plain text: no screen, no terminal.
int run_find(Launch& launch) {
  const Options& options = launch.options;
  const search::FindOptions find_options{
      .every_line = options.find_all, .linear = options.presenter_kind() == PresenterKind::Linear};
  return finish_standard_output(
      launch.program.name, search::find_in_guides(*options.find, find_options, stdout, stderr));
}

// --pdf writes a file and shows nothing either.
int run_pdf_command(Launch& launch) {
  return run_pdf(*launch.options.pdf, launch.options.preset, launch.program.name, stderr);
}

// --serve answers web pages until it is stopped; it shows no screen either.
int run_serve(Launch& launch) {
  const Options& options = launch.options;
  const platform::Outcome<web::ServeEntry*> entry =
      platform::Module::entry<web::ServeEntry>(web::kWebModule, web::kServeEntry);
  if (!entry) {
    std::fprintf(stderr, "%s: --serve is not available: %s\n", launch.program.name,
                 entry.error().message.c_str());
    return platform::kNotInstalledStatus;
  }
  const web::ServeRequest request{
      .address = options.serve->empty() ? std::string(web::kDefaultListenAddress) : *options.serve,
      .record_writable = options.record,
      .program_name = launch.program.name};
  return finish_standard_output(launch.program.name, (*entry)(request, stdout, stderr));
}

// The program on its screen, each presenter reached its own way, with the presenter's message, if
// any.
using PresenterRunner = platform::RunEnd (*)(const Options& options, platform::ProgramRun& run);

platform::RunEnd run_on_headless(const Options& options, platform::ProgramRun& run) {
  return headless::run_headless({.keys = options.keys,
                                 .dump_dir = options.dump_dir,
                                 .dump_overwrite = options.dump_overwrite,
                                 .interpreter_limit_s = options.interpreter_limit()},
                                run);
}

platform::RunEnd run_on_window(const Options& /*options*/, platform::ProgramRun& run) {
  return run_window(run);
}

platform::RunEnd run_on_terminal(const Options& options, platform::ProgramRun& run) {
  // What the terminal answered about pictures goes to a program started by a hand-over, so that
  // no terminal is asked twice.
  return terminal::run_terminal(options.graphics_protocol(), run, [](GraphicsProtocol learnt) {
    const std::string value = std::string(name_of(PresenterKind::Terminal)) + ":" + name_of(learnt);
    setenv(platform::kPresenterVariable, value.c_str(), 1);
  });
}

platform::RunEnd run_on_linear(const Options& options, platform::ProgramRun& run) {
  return {.status = linear::run_linear(run, options.interpreter_limit()), .message = {}};
}

struct PresenterRow {
  PresenterKind kind;
  PresenterRunner run;
};
constexpr std::array kPresenterRows{
    PresenterRow{.kind = PresenterKind::Headless, .run = run_on_headless},
    PresenterRow{.kind = PresenterKind::Window, .run = run_on_window},
    PresenterRow{.kind = PresenterKind::Terminal, .run = run_on_terminal},
    PresenterRow{.kind = PresenterKind::Linear, .run = run_on_linear},
};

// The kernel's message went to a screen that has gone away (or to none): the user still has to
// see why the program stopped, and where the driver was looked for.
void tell_graphics_failure(const char* name) {
  std::error_code ignored;
  std::fwrite(platform::kNotInitialisedMessage.data(), 1, platform::kNotInitialisedMessage.size(),
              stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  const std::string driver(platform::kCgaDriverFileName);
  const int descriptor = platform::open_regular_file(driver.c_str());
  const bool unreadable = descriptor < 0 && (errno == EACCES || errno == EPERM);
  if (descriptor >= 0) close(descriptor);
  std::fprintf(stderr, "%s: the graphics driver %s is %s in %s\n", name, driver.c_str(),
               unreadable ? "not readable" : "missing or invalid",
               std::filesystem::current_path(ignored).c_str());
}

int run_on_screen(Launch& launch) {
  const ProgramIdentity& program = launch.program;
  const Options& options = launch.options;
  // A program started by a hand-over is shown on the same kind of screen.
  std::string presenter_value = name_of(options.presenter_kind());
  if (options.graphics_protocol() != GraphicsProtocol::Auto) {
    presenter_value += std::string(":") + name_of(options.graphics_protocol());
  }
  setenv(platform::kPresenterVariable, presenter_value.c_str(), 1);

  // Whatever ends the program (a signal, a closed terminal) ends the command interpreter it runs
  // and everything that one started.
  platform::end_children_with_the_program();
  const std::unique_ptr<program::CheckRecord> record = open_record(options, program.name);
  LaunchedRun run(program, options, std::move(launch.typed_ahead), record.get());
  platform::RunEnd end;
  for (const PresenterRow& row : kPresenterRows) {
    if (row.kind == options.presenter_kind()) end = row.run(options, run);
  }
  if (!end.message.empty()) std::fprintf(stderr, "%s: %s\n", program.name, end.message.c_str());
  if (run.graphics_failed()) tell_graphics_failure(program.name);
  return finish_standard_output(program.name, end.status);
}

// The commands, the first that the options ask for taken: help and version say what the program
// is; the record's commands print and end with no screen and no program directory; the rest
// read the guides.
struct CommandRow {
  bool (*asked)(const Options& options);
  bool reads_the_guides;
  int (*run)(Launch& launch);
};
constexpr std::array kCommandRows{
    CommandRow{.asked = [](const Options& options) { return options.show_help; },
               .reads_the_guides = false,
               .run = show_help},
    CommandRow{.asked = [](const Options& options) { return options.show_version; },
               .reads_the_guides = false,
               .run = show_version},
    CommandRow{.asked = [](const Options& options) { return options.record_command.has_value(); },
               .reads_the_guides = false,
               .run = run_record},
    CommandRow{.asked = [](const Options& options) { return options.find.has_value(); },
               .reads_the_guides = true,
               .run = run_find},
    CommandRow{.asked = [](const Options& options) { return options.pdf.has_value(); },
               .reads_the_guides = true,
               .run = run_pdf_command},
    CommandRow{.asked = [](const Options& options) { return options.serve.has_value(); },
               .reads_the_guides = true,
               .run = run_serve},
    CommandRow{.asked = [](const Options& /*options*/) { return true; },
               .reads_the_guides = true,
               .run = run_on_screen},
};

}  // namespace

int launch(int argc, char** argv, const ProgramIdentity& program) {
  const ParsedOptions parsed = parse_options(std::vector<std::string>(argv, argv + argc));
  if (!parsed.options) return report(program, {LaunchFaultKind::Usage, parsed.error});
  Launch launch{.program = program, .options = *parsed.options, .typed_ahead = {}};
  for (const CommandRow& command : kCommandRows) {
    if (!command.asked(launch.options)) continue;
    if (command.reads_the_guides) {
      if (const std::optional<LaunchFault> fault = prepare_to_read_the_guides(launch)) {
        return report(program, *fault);
      }
    }
    return command.run(launch);
  }
  return 0;  // the last row takes every command line
}

}  // namespace dwellkit

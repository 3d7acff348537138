#include "launch/launcher.h"

#include <unistd.h>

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
std::string apply_environment(Options& options) {
  const char* value = std::getenv(platform::kPresenterVariable);
  if (value == nullptr || *value == '\0') return {};
  const std::string_view text(value);
  const std::size_t colon = text.find(':');
  const std::optional<PresenterKind> presenter = presenter_named(text.substr(0, colon));
  const std::optional<GraphicsProtocol> graphics =
      colon == std::string_view::npos ? std::nullopt : protocol_named(text.substr(colon + 1));
  if (!presenter || (colon != std::string_view::npos && !graphics)) {
    return std::string(platform::kPresenterVariable) + " is '" + platform::shown_value(text) +
           "', not KIND[:GRAPHICS] (KIND terminal, window, headless or linear; GRAPHICS " +
           graphics_protocol_words() + ")";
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
  std::string reason;
  record::CommandEntry* entry = platform::Module::entry<record::CommandEntry>(
      record::kRecordModule, record::kCommandEntry, reason);
  if (entry == nullptr) {
    std::fprintf(stderr, "%s: the record is not available: %s\n", name, reason.c_str());
    return 1;
  }
  return entry(request, stdout, stderr, name);
}

// --record, or DWELLKIT_RECORD=1: the record for the screens, passed on to the companion. Without
// it the program goes on as it always does, after saying why.
std::unique_ptr<program::CheckRecord> open_record(const Options& options, const char* name) {
  const char* variable = std::getenv(platform::kRecordVariable);
  if (!options.record && (variable == nullptr || std::string_view(variable) != "1")) return nullptr;
  setenv(platform::kRecordVariable, "1", 1);
  std::string reason;
  record::ScreenEntry* entry = platform::Module::entry<record::ScreenEntry>(
      record::kRecordModule, record::kScreenEntry, reason);
  // A record that cannot be used comes back all the same, to say so on the pages.
  std::unique_ptr<program::CheckRecord> record(entry != nullptr ? entry({}, reason) : nullptr);
  if (!reason.empty()) {
    std::fprintf(stderr, "%s: going on without the record: %s\n", name, reason.c_str());
  }
  return record;
}

// Pages are few; anything longer than this is no page number.
constexpr std::uint64_t kLongestPage = 9999;

// The page a hand-over left in the environment for this program, or the error that names the
// variable: the user typed no --page.
std::optional<int> page_from_environment(const char* value, std::string& error) {
  const auto page = platform::whole_number(value, kLongestPage);
  if (!page) {
    error = std::string(platform::kPageVariable) + " is '" + platform::shown_value(value) +
            "', not a page number (left by a hand-over, or set by hand?)";
    return std::nullopt;
  }
  return static_cast<int>(*page);
}

int run_window(platform::ProgramRun& run, std::string& error) {
  // A missing library first: a user who sets DISPLAY next should not meet it only then.
  std::string reason;
  window::WindowEntry* entry = platform::Module::entry<window::WindowEntry>(
      window::kWindowModule, window::kWindowEntry, reason);
  if (entry == nullptr) {
    error = "the window is not available: " + reason;
    return 2;
  }
  // Without a display SDL (and the libraries under it) would only print their own complaints.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return 2;
  }
  return entry(run, error);
}

// --page, or a page handed over with a companion's letter (for this program only, not for the
// one it hands back to; a search opens none, whatever a shell has left in the environment): the
// keys typed ahead to reach it, the companion's page put in the environment for it; nothing without
// a page, the reason in the opening's error when it cannot be opened.
struct PageRequest {
  search::PageOpening opening;
  bool from_hand_over = false;  // the page came from the environment, not from --page
};

PageRequest open_page(const ProgramIdentity& program, Options& options) {
  PageRequest request;
  if (const char* page = std::getenv(platform::kPageVariable);
      page != nullptr && !options.page && !options.find) {
    request.from_hand_over = true;
    options.page = page_from_environment(page, request.opening.error);
  }
  unsetenv(platform::kPageVariable);
  if (!options.page) return request;
  request.opening = program.open_at_page == nullptr || !options.preset
                        ? search::PageOpening{{}, {}, "--page needs the letter of a guide after it"}
                        : program.open_at_page(*options.preset, *options.page);
  std::string& error = request.opening.error;
  if (request.from_hand_over && error.starts_with("--page")) {
    error.replace(0, 6, platform::kPageVariable);
  }
  if (error.empty() && request.opening.companion_page) {
    setenv(platform::kPageVariable, std::to_string(*request.opening.companion_page).c_str(), 1);
  }
  return request;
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

}  // namespace

int launch(int argc, char** argv, const ProgramIdentity& program) {
  const ParsedOptions parsed = parse_options(std::vector<std::string>(argv, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", program.name,
                 parsed.error.c_str(), usage_text(program.name).c_str(), program.name);
    return 2;
  }
  Options options = *parsed.options;
  if (options.show_help) {
    put_standard_output(usage_text(program.name) + "\n" + program.description +
                        options_help_text());
    return finish_standard_output(program.name, 0);
  }
  if (options.show_version) {
    put_standard_output(std::string(program.name) + " " + DWELLKIT_VERSION + "\n" + kLicence);
    return finish_standard_output(program.name, 0);
  }
  // The record's commands print and end: no screen, no program directory.
  if (options.record_command) return run_record_command(options, program.name);
  if (const std::string error = apply_environment(options); !error.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
    return 2;
  }
  const PageRequest page = open_page(program, options);
  if (!page.opening.error.empty()) {
    if (page.from_hand_over) {
      // The user typed no --page: the message names the variable, with no usage.
      std::fprintf(stderr, "%s: %s\n", program.name, page.opening.error.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", program.name,
                   page.opening.error.c_str(), usage_text(program.name).c_str(), program.name);
    }
    return 2;
  }
  std::vector<std::uint8_t> typed_ahead = page.opening.typed_ahead;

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
    std::fprintf(stderr,
                 "%s: cannot learn the program directory (is /proc mounted?); nothing is run "
                 "from the current directory instead\n",
                 program.name);
    return 2;
  }
  const std::filesystem::path directory = data_directory(programs);
  if (chdir(directory.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter the data directory %s: %s\n", program.name,
                 directory.c_str(), std::strerror(errno));
    return 2;
  }

  // --find only reads the guides and writes plain text: no screen, no terminal.
  if (options.find) {
    const search::FindOptions find_options{
        .every_line = options.find_all,
        .linear = options.presenter_kind() == PresenterKind::Linear};
    return finish_standard_output(
        program.name, search::find_in_guides(*options.find, find_options, stdout, stderr));
  }
  // --pdf writes a file and shows nothing either.
  if (options.pdf) return run_pdf(*options.pdf, options.preset, program.name, stderr);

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
  LaunchedRun run(program, options, std::move(typed_ahead), record.get());
  std::string error;
  int status = 0;
  switch (options.presenter_kind()) {
    case PresenterKind::Headless:
      status = headless::run_headless({.keys = options.keys,
                                       .dump_dir = options.dump_dir,
                                       .dump_overwrite = options.dump_overwrite,
                                       .interpreter_limit_s = options.interpreter_limit()},
                                      run, error);
      break;
    case PresenterKind::Window:
      status = run_window(run, error);
      break;
    case PresenterKind::Terminal:
      // What the terminal answered about pictures goes to a program started by a hand-over,
      // so that no terminal is asked twice.
      status = terminal::run_terminal(
          options.graphics_protocol(), run, error, [](GraphicsProtocol learnt) {
            const std::string value =
                std::string(name_of(PresenterKind::Terminal)) + ":" + name_of(learnt);
            setenv(platform::kPresenterVariable, value.c_str(), 1);
          });
      break;
    case PresenterKind::Linear:
      status = linear::run_linear(run, options.interpreter_limit());
      break;
  }
  if (!error.empty()) std::fprintf(stderr, "%s: %s\n", program.name, error.c_str());
  if (run.graphics_failed()) {
    std::error_code ignored;
    // The kernel's message went to a screen that has gone away (or to none): the user still
    // has to see why the program stopped, and where the driver was looked for.
    std::fwrite(platform::kNotInitialisedMessage.data(), 1, platform::kNotInitialisedMessage.size(),
                stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    const std::string driver(platform::kCgaDriverFileName);
    const int descriptor = platform::open_regular_file(driver.c_str());
    const bool unreadable = descriptor < 0 && (errno == EACCES || errno == EPERM);
    if (descriptor >= 0) close(descriptor);
    std::fprintf(stderr, "%s: the graphics driver %s is %s in %s\n", program.name, driver.c_str(),
                 unreadable ? "not readable" : "missing or invalid",
                 std::filesystem::current_path(ignored).c_str());
  }
  return finish_standard_output(program.name, status);
}

}  // namespace dwellkit

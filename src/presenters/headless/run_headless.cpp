#include "presenters/headless/run_headless.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/handover_variables.h"
#include "platform/shown_value.h"
#include "platform/whole_number.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "presenters/headless/screen_dump.h"

namespace dwellkit::headless {

namespace {

constexpr int kDumpFailedStatus = 2;
constexpr int kUsageStatus = 2;
// Longer scripts go to the next process in a file: one environment string may hold 128 KiB in all.
constexpr std::size_t kLongestKeysVariable = 64 * 1024;
// The screens dumped so far, handed over to the next process of a run: any count a run could
// reach (names past 999999 have seven digits).
constexpr std::uint64_t kMostScreens = std::uint64_t{1} << 48;

// The whole number a hand-over left in variable, at most max (0 when it left none); an error
// naming the variable when the value is anything else.
platform::Outcome<std::uint64_t> number_in(const char* variable, std::uint64_t max) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return std::uint64_t{0};
  const auto number = platform::whole_number(value, max);
  if (!number) {
    return platform::failure(std::string(variable) + " is '" + platform::shown_value(value) +
                             "', not a whole number from 0 to " + std::to_string(max));
  }
  return *number;
}

// The script a hand-over left in a file: read whole from the descriptor named, which is closed.
platform::Outcome<std::string> script_from_file(const char* named) {
  const auto descriptor = platform::whole_number(named, INT_MAX);
  struct stat info {};
  if (!descriptor || fstat(static_cast<int>(*descriptor), &info) != 0 || !S_ISREG(info.st_mode)) {
    return platform::failure(std::string(platform::kHeadlessKeysFileVariable) + " is '" +
                             platform::shown_value(named) +
                             "', not a descriptor open on the key script");
  }
  const int fd = static_cast<int>(*descriptor);
  std::string script;
  std::array<char, 65536> chunk{};
  for (off_t at = 0;;) {
    const ssize_t count = pread(fd, chunk.data(), chunk.size(), at);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    script.append(chunk.data(), static_cast<std::size_t>(count));
    at += count;
  }
  close(fd);
  return script;
}

// Leaves the script for the next process: in the environment, or in an anonymous file when it is
// too long for that.
void hand_over_script(const std::string& script) {
  // One file at a time: a hand-over that failed leaves its file behind for the next attempt.
  static int script_file = -1;
  if (script_file >= 0) close(script_file);
  script_file = -1;
  unsetenv(platform::kHeadlessKeysFileVariable);
  if (script.size() <= kLongestKeysVariable) {
    setenv(platform::kHeadlessKeysVariable, script.c_str(), 1);
    return;
  }
  unsetenv(platform::kHeadlessKeysVariable);
  // Not closed on exec: the next program reads it.
  script_file = memfd_create("dwellkit-keys", 0);
  if (script_file < 0) return;
  for (std::size_t written = 0; written < script.size();) {
    const ssize_t count = write(script_file, script.data() + written, script.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
  setenv(platform::kHeadlessKeysFileVariable, std::to_string(script_file).c_str(), 1);
}

// The script a process started by a hand-over goes on with: the run's whole script, from the
// environment or a file, as given to the first process. No script when this process started the
// run; an error when what was left cannot be read.
platform::Outcome<std::optional<std::string>> inherited_script(const Script& options) {
  platform::Outcome<std::optional<std::string>> inherited = std::optional<std::string>();
  if (const char* file = std::getenv(platform::kHeadlessKeysFileVariable);
      file != nullptr && !options.keys) {
    platform::Outcome<std::string> script = script_from_file(file);
    if (script) {
      inherited = std::optional<std::string>(std::move(*script));
    } else {
      inherited = script.error();
    }
  } else if (const char* keys = std::getenv(platform::kHeadlessKeysVariable);
             keys != nullptr && !options.keys) {
    inherited = std::optional<std::string>(keys);
  }
  unsetenv(platform::kHeadlessKeysFileVariable);
  return inherited;
}

// Where the processes before this one left the run: how many keys they gave, and the dump
// directory and how many screens they wrote there, unless this process names its own.
struct Progress {
  std::size_t keys_given = 0;
  std::string dump_directory;
  std::size_t screens_dumped = 0;
};

platform::Outcome<Progress> progress_before(const Script& options, std::size_t script_keys) {
  Progress progress{.dump_directory = options.dump_dir};
  const auto given = number_in(platform::kHeadlessKeysGivenVariable, script_keys);
  if (!given) return given.error();
  progress.keys_given = static_cast<std::size_t>(*given);
  if (!progress.dump_directory.empty()) return progress;
  if (const char* inherited_dump = std::getenv(platform::kHeadlessDumpVariable)) {
    progress.dump_directory = inherited_dump;
  }
  const auto dumped = number_in(platform::kHeadlessDumpedVariable, kMostScreens);
  if (!dumped) return dumped.error();
  progress.screens_dumped = static_cast<std::size_t>(*dumped);
  return progress;
}

// Leaves word for the process a hand-over starts: the script, how far it went, the dump.
void hand_over_run(const std::string& script, std::size_t keys_given,
                   const std::optional<ScreenDump>& dump) {
  hand_over_script(script);
  setenv(platform::kHeadlessKeysGivenVariable, std::to_string(keys_given).c_str(), 1);
  if (dump) {
    setenv(platform::kHeadlessDumpVariable, dump->directory().c_str(), 1);
    setenv(platform::kHeadlessDumpedVariable, std::to_string(dump->written()).c_str(), 1);
    if (!dump->failure().empty())
      setenv(platform::kHeadlessDumpFailureVariable, dump->failure().c_str(), 1);
  } else {
    unsetenv(platform::kHeadlessDumpVariable);
    unsetenv(platform::kHeadlessDumpedVariable);
  }
  if (!dump || dump->failure().empty()) unsetenv(platform::kHeadlessDumpFailureVariable);
}

}  // namespace

platform::RunEnd run_headless(const Script& options, platform::ProgramRun& run) {
  // A process started by a hand-over names no keys: it goes on with the run's.
  const platform::Outcome<std::optional<std::string>> inherited = inherited_script(options);
  if (!inherited) return {.status = kUsageStatus, .message = inherited.error().message};
  const bool continued = inherited->has_value();
  const std::string script = options.keys ? *options.keys : inherited->value_or("");

  auto keys = parse_key_script(script);
  if (!keys) return {.status = kUsageStatus, .message = keys.error().message};
  Progress before{.dump_directory = options.dump_dir};
  if (continued) {
    const platform::Outcome<Progress> progress = progress_before(options, keys->size());
    if (!progress) return {.status = kUsageStatus, .message = progress.error().message};
    before = *progress;
  }
  keys->erase(keys->begin(), keys->begin() + static_cast<std::ptrdiff_t>(before.keys_given));

  std::optional<ScreenDump> dump;
  if (!before.dump_directory.empty()) {
    platform::Outcome<ScreenDump> opened =
        ScreenDump::open(before.dump_directory, options.dump_overwrite, before.screens_dumped);
    if (!opened) return {.status = kUsageStatus, .message = opened.error().message};
    dump.emplace(std::move(*opened));
    const char* inherited_failure = std::getenv(platform::kHeadlessDumpFailureVariable);
    if (continued && inherited_failure != nullptr) dump->inherit_failure(inherited_failure);
  }

  HeadlessHost host(std::move(*keys));
  host.set_child_time_limit_ms(options.interpreter_limit_s * 1000);
  // A screen that cannot be written (a full disk) ends the run there: what follows would be
  // missing from the dump without anyone noticing.
  if (dump) {
    host.on_wait([&](const platform::Pc& pc) {
      dump->write(take_snapshot(pc));
      if (!dump->failure().empty()) host.end_run(kDumpFailedStatus);
    });
  }
  host.on_hand_over([&] { hand_over_run(script, before.keys_given + host.keys_given(), dump); });
  platform::SimulatedClock clock;
  platform::RunEnd end{.status = run.run(host, clock), .message = {}};
  if (host.children_timed_out() > 0) {
    // The screen said so only while the run went on; a script reads it here.
    end.message = "a command interpreter ran past " + std::to_string(options.interpreter_limit_s) +
                  " s and was ended (--interpreter-limit); the run went on";
  }
  if (dump && !dump->failure().empty()) {
    end.message = dump->failure();
    end.status = kDumpFailedStatus;
  }
  return end;
}

}  // namespace dwellkit::headless

// Runs the whole program through the headless presenter with a script of keys and keeps the screen
// of every key wait, and of every moment it shows the screen without waiting.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "program/program.h"

namespace dwellkit::testing {

// Process services that run nothing and remember what they were asked.
class RecordingProcessServices final : public platform::ProcessServices {
 public:
  std::vector<std::vector<std::string>> replaced;  // each attempt's path and arguments
  std::vector<std::vector<std::string>> children;
  std::string child_output;                                    // what a child "prints"
  platform::ChildOutcome outcome{platform::ChildEnd::Exited};  // how every child "ends"
  const char* comspec = nullptr;

  int replace_error = ENOENT;  // why every replacement "fails"

  int replace_program(const char* path, std::span<const char* const> arguments) override {
    std::vector<std::string> call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    replaced.push_back(call);
    return replace_error;
  }
  platform::ChildOutcome run_child(const char* path, std::span<const char* const> arguments,
                                   platform::ChildConsole& console) override {
    std::vector<std::string> call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    children.push_back(call);
    if (!child_output.empty()) console.output(child_output);
    return outcome;
  }
  const char* environment(const char* name) override {
    return std::string_view(name) == "COMSPEC" ? comspec : nullptr;
  }
  bool is_file(const char*) override { return comspec != nullptr; }
};

// Process services that run nothing and keep nothing, so a long run does not grow.
class NullProcessServices final : public platform::ProcessServices {
 public:
  int replace_program(const char*, std::span<const char* const>) override { return ENOENT; }
  platform::ChildOutcome run_child(const char*, std::span<const char* const>,
                                   platform::ChildConsole&) override {
    return {platform::ChildEnd::Exited};
  }
  const char* environment(const char*) override { return nullptr; }
  bool is_file(const char*) override { return false; }
};

// The foreground and background colours of a cell.
inline int fg(const headless::Snapshot& s, int column, int row) {
  return platform::foreground_of(s.cell(column, row).attribute);
}
inline int bg(const headless::Snapshot& s, int column, int row) {
  return platform::background_of(s.cell(column, row).attribute);
}

// Every screen of a run: at each key wait, and at each moment the program shows the screen without
// waiting (before a pause, while a child program writes), with the ticks slept by then.
struct WatchedRun {
  int status = 0;
  std::vector<headless::Snapshot> waits;
  std::vector<headless::Snapshot> presents;
  std::vector<std::uint64_t> ticks_at_wait;
  std::vector<std::uint64_t> ticks_at_present;
  std::uint64_t ticks_paused = 0;
};

// The key waits and presents of a run are handed, with their numbers from 0, to these as they
// come: a wait's before its keys are given, a present's before the pause that follows it. Either
// may look at the live PC; a present's may type keys into pc.keys() as a user types during a
// pause.
using WaitHook = std::function<void(const platform::Pc&, std::size_t)>;
using PresentHook = std::function<void(platform::Pc&, std::size_t)>;

// Runs a program's entry (the main program's or the companion's) on a fresh headless PC with the
// given process services, in the current directory (the staged program directory under ctest).
inline WatchedRun run_entry(platform::ProcessServices& process, std::string_view keys,
                            const std::function<int(platform::Pc&)>& entry,
                            std::uint32_t start_ticks = 1000, const PresentHook& at_present = {},
                            const WaitHook& at_wait = {}) {
  headless::HeadlessHost host(*headless::parse_key_script(keys));
  platform::SimulatedClock clock(start_ticks);
  platform::Pc pc(host, clock, process);
  WatchedRun run;
  host.on_wait([&](const platform::Pc& waiting) {
    run.waits.push_back(headless::take_snapshot(waiting));
    run.ticks_at_wait.push_back(clock.ticks_slept());
    if (at_wait) at_wait(waiting, run.waits.size() - 1);
  });
  host.on_present([&](platform::Pc& presenting) {
    run.presents.push_back(headless::take_snapshot(presenting));
    run.ticks_at_present.push_back(clock.ticks_slept());
    if (at_present) at_present(presenting, run.presents.size() - 1);
  });
  try {
    run.status = entry(pc);
  } catch (const platform::ProgramExit& exit) {
    run.status = exit.status;
  }
  run.ticks_paused = clock.ticks_slept();
  return run;
}

// The main program, from its main menu or the preset letter.
inline WatchedRun run_with(platform::ProcessServices& process, std::string_view keys,
                           std::optional<char> preset, std::uint32_t start_ticks = 1000,
                           const PresentHook& at_present = {}, const WaitHook& at_wait = {}) {
  return run_entry(
      process, keys, [&](platform::Pc& pc) { return program::run_program(pc, preset); },
      start_ticks, at_present, at_wait);
}

// The same with process services that run nothing (or the given recording ones).
inline WatchedRun run_watched(std::string_view keys, std::optional<char> preset = std::nullopt,
                              std::function<void(platform::Pc&, std::size_t)> at_present = {},
                              std::uint32_t start_ticks = 1000,
                              RecordingProcessServices* process = nullptr) {
  RecordingProcessServices default_process;
  return run_with(process != nullptr ? *process : default_process, keys, preset, start_ticks,
                  std::move(at_present));
}

// A run that has ended: its exit status and what the screen showed at each key wait.
struct FinishedRun {
  int status = 0;
  std::vector<headless::Snapshot> screens;  // one per key wait
  std::uint64_t ticks_paused = 0;
  const headless::Snapshot& last() const { return screens.back(); }
};

// The screens of the key waits only.
inline FinishedRun run_program(std::string_view keys, std::optional<char> preset = std::nullopt,
                               RecordingProcessServices* process = nullptr,
                               std::uint32_t start_ticks = 1000) {
  WatchedRun watched = run_watched(keys, preset, {}, start_ticks, process);
  return {watched.status, std::move(watched.waits), watched.ticks_paused};
}

}  // namespace dwellkit::testing

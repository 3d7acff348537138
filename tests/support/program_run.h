// Runs the whole program through the headless presenter with a script of keys and keeps the screen
// of every key wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "presenters/headless/headless.h"
#include "program/program.h"

namespace dwellkit::testing {

// Process services that run nothing and remember what they were asked.
class RecordingProcessServices final : public platform::ProcessServices {
 public:
  std::vector<std::vector<std::string>> replaced;  // each attempt's path and arguments
  std::vector<std::vector<std::string>> children;
  std::string child_output;  // what a child "prints"
  const char* comspec = nullptr;

  void replace_program(const char* path, std::span<const char* const> arguments) override {
    std::vector<std::string> call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    replaced.push_back(call);
  }
  bool run_child(const char* path, std::span<const char* const> arguments,
                 const std::function<void(std::string_view)>& on_output) override {
    std::vector<std::string> call{path};
    call.insert(call.end(), arguments.begin(), arguments.end());
    children.push_back(call);
    if (!child_output.empty()) on_output(child_output);
    return true;
  }
  const char* environment(const char* name) override {
    return std::string_view(name) == "COMSPEC" ? comspec : nullptr;
  }
  bool is_file(const char*) override { return comspec != nullptr; }
};

struct ProgramRun {
  int status = 0;
  std::vector<headless::Snapshot> screens;  // one per key wait
  std::uint64_t ticks_paused = 0;
  const headless::Snapshot& last() const { return screens.back(); }
};

// Runs the program in the current directory (the staged program directory under ctest).
inline ProgramRun run_program(std::string_view keys, std::optional<char> preset = std::nullopt,
                              RecordingProcessServices* process = nullptr,
                              std::uint32_t start_ticks = 1000) {
  RecordingProcessServices default_process;
  headless::HeadlessHost host(*headless::parse_key_script(keys));
  platform::SimulatedClock clock(start_ticks);
  platform::Pc pc(host, clock, process != nullptr ? *process : default_process);
  ProgramRun run;
  host.on_wait([&](const platform::Pc& waiting) {
    run.screens.push_back(headless::take_snapshot(waiting));
  });
  try {
    run.status = program::run_program(pc, preset);
  } catch (const platform::ProgramExit& exit) {
    run.status = exit.status;
  }
  run.ticks_paused = clock.ticks_slept();
  return run;
}

}  // namespace dwellkit::testing

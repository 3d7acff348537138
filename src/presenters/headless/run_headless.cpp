#include "presenters/headless/run_headless.h"

#include <cstdlib>
#include <optional>

#include "platform/handover_variables.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/screen_dump.h"

namespace dwellkit::headless {

namespace {

constexpr int kDumpFailedStatus = 2;

std::size_t count_in(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) return 0;
  char* end = nullptr;
  const unsigned long long count = std::strtoull(value, &end, 10);
  return end != value && *end == '\0' ? static_cast<std::size_t>(count) : 0;
}

// Where this process starts in the run: a process started by a hand-over names no keys, and
// goes on with the run's script, past the codes already given, dumping into the same directory.
struct Continuation {
  bool continued = false;
  std::string script;
  std::size_t keys_before = 0;
  std::string dump_directory;
  std::size_t dumped_before = 0;
};

Continuation continuation(const Script& options) {
  Continuation from;
  const char* inherited_keys = std::getenv(platform::kHeadlessKeysVariable);
  from.continued = !options.keys && inherited_keys != nullptr;
  from.script = options.keys ? *options.keys : from.continued ? inherited_keys : "";
  from.keys_before = from.continued ? count_in(platform::kHeadlessKeysGivenVariable) : 0;
  from.dump_directory = options.dump_dir;
  if (from.continued && from.dump_directory.empty()) {
    const char* inherited_dump = std::getenv(platform::kHeadlessDumpVariable);
    if (inherited_dump != nullptr) from.dump_directory = inherited_dump;
    from.dumped_before = count_in(platform::kHeadlessDumpedVariable);
  }
  return from;
}

}  // namespace

int run_headless(const Script& options, platform::ProgramRun& run, std::string& error) {
  const Continuation from = continuation(options);
  const bool continued = from.continued;
  const std::string& script = from.script;
  const std::size_t keys_before = from.keys_before;
  const std::string& dump_directory = from.dump_directory;
  const std::size_t dumped_before = from.dumped_before;

  auto keys = parse_key_script(script, &error);
  if (!keys) return 2;
  keys->erase(keys->begin(),
              keys->begin() + static_cast<std::ptrdiff_t>(std::min(keys_before, keys->size())));

  std::optional<ScreenDump> dump;
  if (!dump_directory.empty()) {
    dump = ScreenDump::open(dump_directory, options.dump_overwrite, dumped_before, error);
    if (!dump) return 2;
    const char* inherited_failure = std::getenv(platform::kHeadlessDumpFailureVariable);
    if (continued && inherited_failure != nullptr) dump->inherit_failure(inherited_failure);
  }

  HeadlessHost host(std::move(*keys));
  // A screen that cannot be written (a full disk) ends the run there: what follows would be
  // missing from the dump without anyone noticing.
  if (dump) {
    host.on_wait([&](const platform::Pc& pc) {
      dump->write(take_snapshot(pc));
      if (!dump->failure().empty()) throw platform::ProgramExit{kDumpFailedStatus};
    });
  }

  host.on_hand_over([&] {
    setenv(platform::kHeadlessKeysVariable, script.c_str(), 1);
    setenv(platform::kHeadlessKeysGivenVariable,
           std::to_string(keys_before + host.keys_given()).c_str(), 1);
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
  });
  platform::SimulatedClock clock;
  int status = run.run(host, clock);
  if (dump && !dump->failure().empty()) {
    error = dump->failure();
    status = kDumpFailedStatus;
  }
  return status;
}

}  // namespace dwellkit::headless

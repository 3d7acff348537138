// No command interpreter outlives the program or holds it for ever: whatever ends the program
// (a signal, a closed terminal, Ctrl-C) ends the interpreter, what it started in its group and
// what it started in a session of its own; a headless run ends an interpreter that never ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program/guide/model.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// An interpreter that never ends: a child in its own group, a grandchild in a session of its own,
// and itself, their pids written (itself last) to the file named.
std::string hanging_interpreter(const fs::path& pid_file) {
  const std::string pids = "'" + pid_file.string() + "'";
  return "sleep 600 &\necho $! >> " + pids + "\nsetsid sleep 600 &\necho $! >> " + pids +
         "\necho $$ >> " + pids + "\nwhile :; do sleep 1; done\n";
}

std::vector<pid_t> pids_in(const fs::path& file) {
  std::istringstream text(read_file(file));
  std::vector<pid_t> pids;
  for (pid_t pid = 0; text >> pid;) pids.push_back(pid);
  return pids;
}

// The keys that bring the companion's appliance guide to its mini-menu and print its check list.
std::string keys_to_print() {
  const std::size_t pages =
      program::section_of(program::SectionId::ApplianceMaintenance).pages.size();
  return std::string(pages, 'C') + "P";
}

struct EndCase {
  const char* name;
  bool linear;        // --linear, keys on standard input; else --headless
  int signal_number;  // sent to the program once the interpreter runs; 0: none
  const char* limit;  // --interpreter-limit, or null
  int status;         // the program's, as a shell gives it
};

TEST(ProcessLifetime, NothingTheInterpreterStartedOutlivesTheProgram) {
  // clang-format off
  const auto cases = std::to_array<EndCase>({
      {"headless, SIGTERM",            false, SIGTERM, nullptr, 128 + SIGTERM},
      {"headless, closed terminal",    false, SIGHUP,  nullptr, 128 + SIGHUP},
      {"headless, Ctrl-C at terminal", false, SIGINT,  nullptr, 128 + SIGINT},
      {"linear, SIGTERM",              true,  SIGTERM, nullptr, 128 + SIGTERM},
      {"linear, closed terminal",      true,  SIGHUP,  nullptr, 128 + SIGHUP},
      {"headless, time limit",         false, 0,       "1",     0},
      {"linear, time limit",           true,  0,       "1",     0},
  });
  // clang-format on
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path pid_file = dir / "pids";
    const fs::path interpreter = write_script(dir / "interpreter", hanging_interpreter(pid_file));
    std::vector<std::string> arguments{"guide2", c.linear ? "--linear" : "--headless"};
    if (!c.linear) arguments.push_back("--keys=" + keys_to_print());
    if (c.limit != nullptr) arguments.push_back(std::string("--interpreter-limit=") + c.limit);
    arguments.push_back("I");
    const Spawned program =
        spawn(arguments,
              {.program = staged("guide2.exe"),
               .directory = dir.path(),
               .environment = environment_with({"COMSPEC"}, {"COMSPEC=" + interpreter.string()}),
               .input = c.linear ? std::optional<std::string>(keys_to_print()) : std::nullopt,
               .output = Output::Discard});
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(wait_until([&] { return pids_in(pid_file).size() == 3; }))
        << "the interpreter never ran";
    const std::vector<pid_t> started = pids_in(pid_file);
    if (c.signal_number != 0) kill(program.pid, c.signal_number);
    const std::optional<int> status = wait_for_exit(program.pid, std::chrono::seconds(10));
    if (!status) end_process(program.pid);
    EXPECT_EQ(status, std::optional<int>(c.status));
    for (const pid_t pid : started) {
      EXPECT_TRUE(wait_until([&] { return process_gone(pid); }, std::chrono::seconds(3)))
          << "process " << pid << " outlived the program";
      kill(pid, SIGKILL);
    }
  }
}

// SIGKILL reaches no handler of the program's: the interpreter it ran directly is ended by the
// system (what that one started in the meantime, the program can no longer reach).
TEST(ProcessLifetime, TheInterpreterGoesWithAProgramKilledOutright) {
  TempDir dir;
  const fs::path pid_file = dir / "pids";
  const fs::path interpreter = write_script(dir / "interpreter", hanging_interpreter(pid_file));
  const Spawned program =
      spawn({"guide2", "--headless", "--keys=" + keys_to_print(), "I"},
            {.program = staged("guide2.exe"),
             .directory = dir.path(),
             .environment = environment_with({"COMSPEC"}, {"COMSPEC=" + interpreter.string()}),
             .output = Output::Discard});
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(wait_until([&] { return pids_in(pid_file).size() == 3; }))
      << "the interpreter never ran";
  const std::vector<pid_t> started = pids_in(pid_file);
  kill(program.pid, SIGKILL);
  EXPECT_EQ(wait_for_exit(program.pid, std::chrono::seconds(10)),
            std::optional<int>(128 + SIGKILL));
  EXPECT_TRUE(wait_until([&] { return process_gone(started.back()); }, std::chrono::seconds(3)))
      << "the interpreter outlived the program";
  for (const pid_t pid : started) kill(pid, SIGKILL);
}

// The signals a process ignores and those it catches, from the kernel's account of it.
struct SignalDispositions {
  std::uint64_t ignored = 0;
  std::uint64_t caught = 0;
};

SignalDispositions dispositions_of(pid_t pid) {
  std::istringstream status(read_file(fs::path("/proc") / std::to_string(pid) / "status"));
  SignalDispositions found;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigIgn:")) found.ignored = std::stoull(line.substr(7), nullptr, 16);
    if (line.starts_with("SigCgt:")) found.caught = std::stoull(line.substr(7), nullptr, 16);
  }
  return found;
}

bool has_signal(std::uint64_t mask, int signal_number) {
  return ((mask >> (signal_number - 1)) & 1U) != 0;
}

// A hang-up the caller ignores (nohup's) stays ignored where no terminal is to be put back, while
// the other ending signals are caught to end the interpreter with the program.
TEST(ProcessLifetime, AHangUpTheCallerIgnoresStaysIgnored) {
  TempDir dir;
  const fs::path pid_file = dir / "pids";
  const fs::path interpreter = write_script(dir / "interpreter", hanging_interpreter(pid_file));
  const Spawned program =
      spawn({"env", "--ignore-signal=HUP", staged("guide2.exe").string(), "--headless",
             "--keys=" + keys_to_print(), "I"},
            {.directory = dir.path(),
             .environment = environment_with({"COMSPEC"}, {"COMSPEC=" + interpreter.string()}),
             .output = Output::Discard});
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(wait_until([&] { return pids_in(pid_file).size() == 3; }))
      << "the interpreter never ran";
  const SignalDispositions running = dispositions_of(program.pid);
  EXPECT_TRUE(has_signal(running.ignored, SIGHUP));
  EXPECT_TRUE(has_signal(running.caught, SIGTERM));
  kill(program.pid, SIGTERM);
  const std::optional<int> status = wait_for_exit(program.pid, std::chrono::seconds(10));
  if (!status) end_process(program.pid);
  EXPECT_EQ(status, std::optional<int>(128 + SIGTERM));
  for (const pid_t pid : pids_in(pid_file)) kill(pid, SIGKILL);
}

}  // namespace
}  // namespace dwellkit::testing

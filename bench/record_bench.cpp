// The record's listings with a long history: 10,000 records over the tasks, then --due and
// --tasks as the command line runs them (open, check and read the file, print), in the process
// and as the staged program started afresh. Target: under 10 ms each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "record/commands.h"
#include "record/store.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/staged_programs.h"

namespace {

using namespace dwellkit;

constexpr int kRecords = 10000;

// A record of kRecords entries, made once: each task done on days spread over the years before
// today, in transactions of a hundred.
const testing::TempDir& record_folder() {
  static const testing::TempDir folder;
  static const bool made = [] {
    const auto store =
        record::Store::open(folder / "dwellkit" / "record.sqlite3", record::OpenMode::Write);
    if (!store) return false;
    const auto all = record::tasks();
    int written = 0;
    for (int day = 1; written < kRecords; ++day) {
      // Every other task each day, in turn.
      std::vector<std::string> batch;
      for (std::size_t at = static_cast<std::size_t>(day) % 2; at < all.size(); at += 2) {
        if (written + static_cast<int>(batch.size()) < kRecords) batch.emplace_back(all[at].id);
      }
      if (!(*store)->add(batch, record::today() - std::chrono::days(day), "note")) {
        return false;
      }
      written += static_cast<int>(batch.size());
    }
    return true;
  }();
  if (!made) std::fprintf(stderr, "record_bench: cannot make the record\n");
  return folder;
}

void run_in_process(benchmark::State& state, record::RecordAction action) {
  record::RecordRequest request;
  request.action = action;
  request.record = record_folder() / "dwellkit" / "record.sqlite3";
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (record::run_record_command(request, sink, stderr, "record_bench") != 0) {
      state.SkipWithError("the command failed");
      break;
    }
  }
  std::fclose(sink);
}

void BM_DueInProcess(benchmark::State& state) {
  run_in_process(state, record::RecordAction::Due);
}
void BM_TasksInProcess(benchmark::State& state) {
  run_in_process(state, record::RecordAction::Tasks);
}

// The whole program as a user runs it: start, load the record's module, list, end.
void run_program(benchmark::State& state, const char* option) {
  const std::vector<std::string> environment = testing::environment_with(
      {"XDG_STATE_HOME"}, {"XDG_STATE_HOME=" + record_folder().path().string()});
  for (auto _ : state) {
    const testing::CommandResult result =
        testing::run_command({"dwellkit", option}, {.program = testing::staged("dwellkit"),
                                                    .environment = environment,
                                                    .output = testing::Output::Discard});
    if (result.status != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
}

// The yardstick: the same program started for its version only, which opens no module.
void BM_VersionProgram(benchmark::State& state) {
  run_program(state, "--version");
}
void BM_DueProgram(benchmark::State& state) {
  run_program(state, "--due");
}
void BM_TasksProgram(benchmark::State& state) {
  run_program(state, "--tasks");
}

BENCHMARK(BM_DueInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasksInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VersionProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TasksProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

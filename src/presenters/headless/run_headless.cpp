// `dwellkit --headless`: the program driven by a key script, its screens optionally dumped.
#include "presenters/headless/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/process.h"
#include "presenters/headless/headless.h"
#include "program/program.h"

namespace dwellkit::headless {

namespace {

bool write_text_dump(const std::filesystem::path& directory, std::size_t number,
                     const Snapshot& snapshot) {
  char name[16];
  std::snprintf(name, sizeof name, "%03zu.txt", number);
  std::ofstream out(directory / name, std::ios::binary);
  out << snapshot.to_text();
  return static_cast<bool>(out);
}

}  // namespace

int run_headless(const Options& options) {
  std::string error;
  auto keys = parse_key_script(options.keys, &error);
  if (!keys) {
    std::fprintf(stderr, "dwellkit: %s\n", error.c_str());
    return 2;
  }
  std::filesystem::path dump_directory;
  if (!options.dump_dir.empty()) {
    dump_directory = options.dump_dir;
    std::error_code failure;
    std::filesystem::create_directories(dump_directory, failure);
    if (failure) {
      std::fprintf(stderr, "dwellkit: cannot create %s: %s\n", options.dump_dir.c_str(),
                   failure.message().c_str());
      return 2;
    }
  }
  HeadlessHost host(std::move(*keys));
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  std::size_t dumped = 0;
  bool dump_failed = false;
  if (!dump_directory.empty()) {
    host.on_wait([&](const platform::Pc& waiting) {
      const Snapshot snapshot = take_snapshot(waiting);
      ++dumped;
      if (!write_text_dump(dump_directory, dumped, snapshot)) dump_failed = true;
      if (snapshot.graphics_on && !write_picture_dump(dump_directory, dumped, snapshot)) {
        dump_failed = true;
      }
    });
  }
  int status = 0;
  try {
    status = program::run_program(pc, options.preset);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  if (dump_failed) {
    std::fprintf(stderr, "dwellkit: could not write every screen to %s\n",
                 options.dump_dir.c_str());
  }
  return status;
}

}  // namespace dwellkit::headless

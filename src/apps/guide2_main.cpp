// guide2.exe: the companion program, started by dwellkit with a topic letter.
#include <cstdio>

#include "companion/companion.h"
#include "launch/launcher.h"

namespace {

// The companion's adapter has the same shape as the guide's: the preset and the check record go on
// to the companion, and nothing else from the options does.
int run_companion(dwellkit::platform::Pc& pc, const dwellkit::Options& options,
                  dwellkit::program::CheckRecord* record) {
  return dwellkit::companion::run_companion(pc, options.preset, record);
}

constexpr dwellkit::ProgramIdentity kCompanion{
    .name = "guide2",
    .description =
        "The companion of dwellkit: plumbing repair (H), appliance maintenance (I) and\n"
        "repair (J), automobile maintenance (K) and repair (L), and tools (T). dwellkit\n"
        "starts it with the letter; it hands your next choice back by starting dwellkit\n"
        "from the program directory.\n",
    .run = run_companion,
    .open_at_page = dwellkit::search::open_companion_at_page,
};

}  // namespace

int main(int argc, char** argv) {
  const int status = dwellkit::launch(argc, argv, kCompanion);
  // The launcher's status is returned either way. Only the hand-back status adds a line on
  // standard error naming the main program's path, because that status alone does not say what
  // could not be started.
  if (status == dwellkit::companion::kHandBackFailedStatus) {
    std::fprintf(stderr, "guide2: cannot start %s in the program directory\n",
                 dwellkit::companion::kMainProgramPath);
  }
  return status;
}

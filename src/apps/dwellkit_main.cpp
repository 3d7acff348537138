// dwellkit: the household maintenance and repair guide.
#include "launch/launcher.h"
#include "program/program.h"

namespace {

// run_guide fits the guide to the launcher's run callback. Of the parsed options it passes on only
// the preset, together with the check record the launcher hands it, and returns the program's own
// status.
int run_guide(dwellkit::platform::Pc& pc, const dwellkit::Options& options,
              dwellkit::program::CheckRecord* record) {
  return dwellkit::program::run_program(pc, options.preset, record);
}

constexpr dwellkit::ProgramIdentity kGuide{
    .name = "dwellkit",
    .description =
        "A guide to the upkeep and repair of a house: its electrical installation,\n"
        "heating, air conditioning and plumbing, with pictures and printable check\n"
        "lists, plus appliances, cars and tools in the companion program.\n",
    .run = run_guide,
    .open_at_page = dwellkit::search::open_at_page,
};

}  // namespace

// main passes the whole command line and the guide's identity to the launcher and returns its
// status unchanged.
int main(int argc, char** argv) {
  return dwellkit::launch(argc, argv, kGuide);
}

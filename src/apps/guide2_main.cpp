// guide2.exe: the companion program, started by dwellkit with a topic letter.
#include <array>
#include <cstdio>
#include <string>

#include "companion/companion.h"
#include "presenters/launcher.h"

namespace {

// The platform options that bring dwellkit back on the same kind of screen as the companion's.
struct PresenterOptions {
  std::array<const char*, dwellkit::companion::kMaxPresenterOptions> options{};
  std::size_t count = 0;
};

PresenterOptions presenter_options_of(const dwellkit::Options& options) {
  using dwellkit::GraphicsProtocol;
  using dwellkit::PresenterKind;
  PresenterOptions result;
  if (options.presenter_kind() == PresenterKind::Window)
    result.options[result.count++] = "--window";
  if (options.presenter_kind() == PresenterKind::Headless) {
    result.options[result.count++] = "--headless";
  }
  if (options.graphics_protocol() != GraphicsProtocol::Auto) {
    static std::string graphics;
    graphics = std::string("--graphics=") + dwellkit::name_of(options.graphics_protocol());
    result.options[result.count++] = graphics.c_str();
  }
  return result;
}

int run_companion(dwellkit::platform::Pc& pc, const dwellkit::Options& options) {
  const PresenterOptions presenter = presenter_options_of(options);
  return dwellkit::companion::run_companion(pc, options.preset,
                                            {presenter.options.data(), presenter.count});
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
  if (status == dwellkit::companion::kHandBackFailedStatus) {
    std::fprintf(stderr, "guide2: cannot start %s in the program directory\n",
                 dwellkit::companion::kMainProgramPath);
  }
  return status;
}

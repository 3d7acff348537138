#include "presenters/linear/run_linear.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "imaging/picture_text.h"
#include "platform/clock.h"
#include "platform/handover_variables.h"
#include "presenters/linear/linear_host.h"

namespace dwellkit::linear {

namespace {

// The labels drawn into the picture on show, read back from the frame buffer with the driver's
// font, as the terminal writes them over its braille.
PictureReader picture_labels() {
  return [reader = imaging::LabelReader{}](const platform::Pc& pc) mutable {
    std::vector<imaging::TextRun> runs;
    reader.read(pc.graphics(), runs);
    std::vector<PlacedText> labels;
    labels.reserve(runs.size());
    for (imaging::TextRun& run : runs) {
      labels.push_back({run.column * 8, run.row * 8, std::move(run.text)});
    }
    return labels;
  };
}

}  // namespace

int run_linear(platform::ProgramRun& run, int interpreter_limit_s) {
  LinearHost host(STDIN_FILENO, stdout, picture_labels());
  host.set_child_time_limit_ms(interpreter_limit_s * 1000);
  if (const char* open = std::getenv(platform::kLinearLineOpenVariable)) {
    host.set_line_open(std::string_view(open) == "1");
    unsetenv(platform::kLinearLineOpenVariable);
  }
  if (const char* introduced = std::getenv(platform::kLinearIntroducedVariable)) {
    if (std::string_view(introduced) == "1") host.set_introduced();
    unsetenv(platform::kLinearIntroducedVariable);
  }
  platform::RealClock clock;
  const int status = run.run(host, clock);
  std::fflush(stdout);
  return status;
}

}  // namespace dwellkit::linear

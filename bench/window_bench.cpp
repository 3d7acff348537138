// Presenting one frame of the window at 1280x960: composing the monitor picture alone, and the
// whole present through SDL (offscreen video driver, software renderer). Run in the program
// directory, where the driver file with the font is.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "presenters/window/cga_monitor.h"
#include "presenters/window/window.h"
#include "program/program.h"

namespace dwellkit::window {
namespace {

constexpr int kWidth_px = 1280;
constexpr int kHeight_px = 960;

// A virtual PC left on the main menu (40-column text), or on a full 640x200 picture.
struct ScreenPc {
  headless::HeadlessHost host{{}};
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc{host, clock, process};

  explicit ScreenPc(bool picture) {
    try {
      program::run_program(pc, 'x');
    } catch (const platform::ProgramExit&) {
    }
    if (!picture) return;
    pc.graphics().setgraphmode(platform::GraphicsMode::Cga640);
    platform::FrameBuffer image{};
    for (std::size_t at = 0; at < image.size(); ++at) {
      image[at] = static_cast<std::uint8_t>(at * 37 + (at >> 7));
    }
    pc.graphics().copy_to_frame_buffer(image);
    pc.graphics().outtextxy(16, 184, "(C)ONTINUE");
  }
};

void compose(benchmark::State& state, bool picture) {
  const auto font = platform::read_cga_driver("cga.bgi");
  if (!font) {
    state.SkipWithError("cga.bgi not found: run in the program directory");
    return;
  }
  ScreenPc screen(picture);
  auto image = std::make_unique<SourceImage>();
  std::vector<Rgb> output(static_cast<std::size_t>(kWidth_px * kHeight_px));
  Scaler scaler;
  for (auto _ : state) {
    render_source(screen.pc.console(), screen.pc.graphics(), *font, true, *image);
    scaler.scale(*image, output.data(), kWidth_px, kHeight_px, kWidth_px);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
}

void present(benchmark::State& state, bool picture) {
  const auto font = platform::read_cga_driver("cga.bgi");
  if (!font) {
    state.SkipWithError("cga.bgi not found: run in the program directory");
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The window surface straight from memory: no OpenGL context is tried for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto opened = CgaWindow::open(*font, WindowSize{kWidth_px, kHeight_px});
  if (!opened) {
    state.SkipWithError(opened.error().message.c_str());
    return;
  }
  const std::unique_ptr<CgaWindow> window = std::move(*opened);
  ScreenPc screen(picture);
  for (auto _ : state) window->present(screen.pc);
}

void BM_ComposeMainMenu1280x960(benchmark::State& state) {
  compose(state, false);
}
void BM_ComposePicture1280x960(benchmark::State& state) {
  compose(state, true);
}
void BM_PresentMainMenu1280x960(benchmark::State& state) {
  present(state, false);
}
void BM_PresentPicture1280x960(benchmark::State& state) {
  present(state, true);
}

BENCHMARK(BM_ComposeMainMenu1280x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposePicture1280x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentMainMenu1280x960)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentPicture1280x960)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dwellkit::window

BENCHMARK_MAIN();

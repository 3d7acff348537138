// Picture costs: loading a typical picture file against a plain 16 KB copy, the braille
// presentation of one picture, and libchafa's sixel encoding of it.
#include <benchmark/benchmark.h>
#include <chafa.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "presenters/headless/headless.h"
#include "presenters/terminal/braille.h"
#include "presenters/terminal/picture_pixels.h"
#include "program/pictures/picture_format.h"
#include "program/pictures/picture_loader.h"

// Every C++ allocation in the process is counted, so a benchmark can show it made none.
namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// Counted and passed on to the library's own allocator, so allocation and release stay paired.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return operator new(size);
}
[[gnu::noinline]] void operator delete(void* block) noexcept {
  std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace {

using namespace dwellkit;

void set_pixel(platform::FrameBuffer& frame, int x_px, int y_px) {
  if (x_px < 0 || x_px >= 640 || y_px < 0 || y_px >= 200) return;
  frame[platform::frame_offset(y_px, x_px / 8)] |= static_cast<std::uint8_t>(0x80 >> (x_px % 8));
}

// A line drawing such as the equipment pictures: outlines, circles, a few filled parts and
// lines of caption text.
platform::FrameBuffer typical_picture() {
  platform::FrameBuffer frame{};
  for (int x = 40; x < 600; ++x) {
    set_pixel(frame, x, 20);
    set_pixel(frame, x, 150);
  }
  for (int y = 20; y < 150; ++y) {
    set_pixel(frame, 40, y);
    set_pixel(frame, 599, y);
    set_pixel(frame, 320, y);
  }
  for (int step = 0; step < 2000; ++step) {
    const double angle = step * 2 * M_PI / 2000;
    set_pixel(frame, 180 + static_cast<int>(90 * std::cos(angle)),
              85 + static_cast<int>(45 * std::sin(angle)));
    set_pixel(frame, 460 + static_cast<int>(60 * std::cos(angle)),
              85 + static_cast<int>(30 * std::sin(angle)));
  }
  for (int y = 70; y < 100; ++y) {
    for (int x = 440; x < 480; ++x) set_pixel(frame, x, y);
  }
  for (int line = 0; line < 3; ++line) {
    for (int x = 8; x < 300; ++x) {
      for (int y = 0; y < 7; ++y) {
        if ((x * 7 + y * 3) % 5 < 2) set_pixel(frame, x, 168 + line * 9 + y);
      }
    }
  }
  return frame;
}

std::string write_typical_file() {
  platform::FrameBuffer tokens{};
  const auto encoding = program::encode_picture(typical_picture(), tokens);
  if (encoding.fault != program::EncodeFault::None) std::abort();
  std::string path = "/tmp/dwellkit-bench-XXXXXX";
  const int descriptor = mkstemp(path.data());
  const std::uint8_t header[2] = {static_cast<std::uint8_t>(encoding.length & 0xFF),
                                  static_cast<std::uint8_t>(encoding.length >> 8)};
  if (write(descriptor, header, 2) != 2 ||
      write(descriptor, tokens.data(), encoding.length) != static_cast<ssize_t>(encoding.length)) {
    std::abort();
  }
  close(descriptor);
  return path;
}

void BM_Memcpy16K(benchmark::State& state) {
  platform::FrameBuffer from = typical_picture();
  platform::FrameBuffer to{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 16384);
}
BENCHMARK(BM_Memcpy16K);

// The whole loader: open, read, expand in place, copy to the frame buffer.
void BM_LoadPicture(benchmark::State& state) {
  const std::string path = write_typical_file();
  headless::HeadlessHost host({});
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  pc.graphics().install_font(platform::Font8x8{});
  pc.graphics().setgraphmode(platform::GraphicsMode::Cga640);
  program::PictureStore store{};
  // The name is a temporary path here, longer than a DOS name; the loader takes it as given.
  static char long_name[64];
  std::strncpy(long_name, path.c_str(), sizeof long_name - 1);
  const std::size_t allocations_before = g_allocations;
  for (auto _ : state) {
    program::read_picture_file(long_name, store.PictureBuffer);
    pc.graphics().copy_to_frame_buffer(store.PictureBuffer);
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(g_allocations - allocations_before);
  if (pc.graphics().frame_buffer() != typical_picture()) state.SkipWithError("wrong picture");
  unlink(path.c_str());
}
BENCHMARK(BM_LoadPicture);

// The expansion alone, from the encoded bytes already in the buffer.
void BM_ExpandInPlace(benchmark::State& state) {
  platform::FrameBuffer tokens{};
  const auto encoding = program::encode_picture(typical_picture(), tokens);
  state.counters["encoded_bytes"] = static_cast<double>(encoding.length);
  platform::FrameBuffer buffer{};
  const std::size_t allocations_before = g_allocations;
  for (auto _ : state) {
    std::memcpy(buffer.data(), tokens.data(), encoding.length);
    program::expand_in_place(buffer, encoding.length);
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(g_allocations - allocations_before);
  if (buffer != typical_picture()) state.SkipWithError("wrong picture");
}
BENCHMARK(BM_ExpandInPlace);

// The expansion of every picture file in the current directory (the program directory under
// `make bench`), per picture.
void BM_ExpandProgramPictures(benchmark::State& state) {
  std::vector<std::vector<std::uint8_t>> encoded;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() != ".pic") continue;
    platform::FrameBuffer buffer{};
    const auto load = program::read_picture_file(entry.path().c_str(), buffer);
    if (load.outcome != program::LoadOutcome::Expanded) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes(load.encoded_length + 2);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    encoded.emplace_back(bytes.begin() + 2, bytes.end());
  }
  if (encoded.empty()) {
    state.SkipWithError("no picture files in the current directory");
    return;
  }
  platform::FrameBuffer buffer{};
  for (auto _ : state) {
    for (const auto& tokens : encoded) {
      std::memcpy(buffer.data(), tokens.data(), tokens.size());
      program::expand_in_place(buffer, tokens.size());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
  state.counters["pictures"] = static_cast<double>(encoded.size());
  state.counters["per_picture_ns"] =
      benchmark::Counter(static_cast<double>(state.iterations() * encoded.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExpandProgramPictures);

// Braille presentation of one picture: the conversion and the UTF-8 text of all 25 rows.
void BM_BraillePicture(benchmark::State& state) {
  const platform::FrameBuffer frame = typical_picture();
  terminal::BrailleScreen screen;
  std::string text;
  text.reserve(80 * 25 * 3 + 25);
  for (auto _ : state) {
    terminal::to_braille(frame, platform::GraphicsMode::Cga640, screen);
    text.clear();
    for (int row = 0; row < terminal::kBrailleRows; ++row) {
      for (int column = 0; column < terminal::kBrailleColumns; ++column) {
        terminal::append_braille(text, terminal::cell_at(screen, column, row).dots);
      }
      text.push_back('\n');
    }
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_BraillePicture)->Unit(benchmark::kMicrosecond);

// libchafa spreads an image over worker threads; the time is wall-clock time, measured with one
// thread and with libchafa's default.
void BM_ChafaEncode(benchmark::State& state) {
  const auto protocol = static_cast<terminal::PixelProtocol>(state.range(0));
  const int cell_height_px = static_cast<int>(state.range(1));
  chafa_set_n_threads(state.range(2) == 0 ? -1 : static_cast<int>(state.range(2)));
  terminal::PixelEncoder encoder(protocol, {8, cell_height_px});
  const platform::FrameBuffer frame = typical_picture();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = encoder.encode(frame, platform::GraphicsMode::Cga640, 0, 80, 25).size();
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
  chafa_set_n_threads(-1);
}
BENCHMARK(BM_ChafaEncode)
    ->ArgNames({"protocol", "cell_height_px", "threads"})
    ->Args({static_cast<int>(terminal::PixelProtocol::Sixel), 16, 1})
    ->Args({static_cast<int>(terminal::PixelProtocol::Sixel), 16, 0})
    ->Args({static_cast<int>(terminal::PixelProtocol::Kitty), 8, 1})
    ->Args({static_cast<int>(terminal::PixelProtocol::Iterm2), 8, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

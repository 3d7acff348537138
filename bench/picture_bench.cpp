// Picture costs: loading a typical picture file against a plain 16 KB copy, reading a picture's
// text back, the braille presentation with its text, the PNG pictures kitty and iTerm2 get, sixel
// against libchafa alone, and asking a terminal that answers nothing. Run in the program
// directory (make bench does).
#include <benchmark/benchmark.h>
#include <chafa.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/picture_text.h"
#include "platform/cga_driver.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "presenters/headless/headless.h"
#include "presenters/headless/headless_host.h"
#include "presenters/terminal/braille.h"
#include "presenters/terminal/picture_sixel.h"
#include "presenters/terminal/pixel_encoder.h"
#include "presenters/terminal/terminal_query.h"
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

// The committed pictures, as the program directory (the current directory) holds them.
constexpr std::array<const char*, 21> kPictureFiles{
    "house.pic",    "elart.pic", "elart00.pic", "furnace.pic", "uff.pic",     "hfaf.pic",
    "stat.pic",     "acart.pic", "acart2.pic",  "acart7.pic",  "acart04.pic", "meter.pic",
    "ampro.pic",    "fauct.pic", "wlfauct.pic", "fstool.pic",  "gwh.pic",     "ewh.pic",
    "disptool.pic", "snake.pic", "basintl.pic"};

platform::FrameBuffer picture_named(const char* name) {
  std::ifstream in(name, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() < 2) {
    std::fprintf(stderr, "%s: run the benchmark in the program directory\n", name);
    std::abort();
  }
  platform::FrameBuffer frame{};
  const std::size_t length = std::min<std::size_t>(file[0] | file[1] << 8, file.size() - 2);
  std::copy_n(file.begin() + 2, length, frame.begin());
  program::expand_in_place(frame, length);
  return frame;
}

platform::GraphicsMode mode_of(const char* name) {
  return std::string_view(name) == "house.pic" ? platform::GraphicsMode::Cga320Palette1
                                               : platform::GraphicsMode::Cga640;
}

platform::Font8x8 staged_font() {
  const auto font = platform::read_cga_driver("cga.bgi");
  if (!font) {
    std::fputs("cga.bgi: run the benchmark in the program directory\n", stderr);
    std::abort();
  }
  return *font;
}

// Reading the labels of the picture with the most text back from its frame buffer.
void BM_RecogniseText(benchmark::State& state) {
  const platform::FrameBuffer frame = picture_named("acart04.pic");
  const imaging::GlyphTable glyphs(staged_font());
  std::vector<imaging::TextRun> runs;
  runs.reserve(64);
  for (auto _ : state) {
    runs.clear();
    imaging::recognise_text(frame, platform::GraphicsMode::Cga640, glyphs, runs);
    benchmark::DoNotOptimize(runs.data());
  }
  state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_RecogniseText)->Unit(benchmark::kMicrosecond);

// A whole braille picture with its text as the terminal receives it: cells, recognised labels
// written over them, as UTF-8.
void BM_BrailleWithText(benchmark::State& state) {
  const platform::FrameBuffer frame = picture_named("elart.pic");
  const imaging::GlyphTable glyphs(staged_font());
  const terminal::BrailleLayout layout{static_cast<int>(state.range(0)), -1};
  terminal::BrailleScreen screen;
  std::vector<imaging::TextRun> runs;
  runs.reserve(64);
  std::vector<char32_t> cells(static_cast<std::size_t>(layout.columns() * layout.rows()));
  std::string text;
  text.reserve(cells.size() * 3 + 64);
  for (auto _ : state) {
    terminal::to_braille(frame, platform::GraphicsMode::Cga640, screen, layout);
    runs.clear();
    imaging::recognise_text(frame, platform::GraphicsMode::Cga640, glyphs, runs);
    for (std::size_t at = 0; at < cells.size(); ++at) cells[at] = 0x2800 + screen[at].dots;
    for (const imaging::TextRun& run : runs) {
      const int row = layout.row_of_text_row(run.row);
      for (std::size_t i = 0; i < run.text.size(); ++i) {
        cells[static_cast<std::size_t>(row * layout.columns() + run.column * layout.scale) + i] =
            static_cast<unsigned char>(run.text[i]);
      }
    }
    text.clear();
    for (std::size_t at = 0; at < cells.size(); ++at) {
      if (cells[at] < 0x80) {
        text.push_back(static_cast<char>(cells[at]));
      } else {
        terminal::append_braille(text, static_cast<std::uint8_t>(cells[at] - 0x2800));
      }
    }
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_BrailleWithText)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Bytes sent for each picture through kitty and iTerm2 (a PNG each) and sixel (8x16-pixel cells),
// and the time to make them.
void BM_ProtocolPicture(benchmark::State& state) {
  const auto protocol = static_cast<terminal::PixelProtocol>(state.range(0));
  const char* name = kPictureFiles[static_cast<std::size_t>(state.range(1))];
  const platform::FrameBuffer frames[2] = {picture_named(name), platform::FrameBuffer{}};
  chafa_set_n_threads(1);
  terminal::ProtocolPixelEncoder encoder(protocol, {8, 16});
  std::size_t bytes = encoder.encode(frames[0], mode_of(name), platform::kBlue, 80, 25).size();
  std::size_t call = 0;
  for (auto _ : state) {
    // Another picture between calls, so each call encodes afresh.
    benchmark::DoNotOptimize(
        encoder.encode(frames[call++ % 2], mode_of(name), platform::kBlue, 80, 25).data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(name);
  chafa_set_n_threads(-1);
}
BENCHMARK(BM_ProtocolPicture)
    ->ArgNames({"protocol", "picture"})
    ->ArgsProduct({{static_cast<int>(terminal::PixelProtocol::Kitty),
                    static_cast<int>(terminal::PixelProtocol::Iterm2),
                    static_cast<int>(terminal::PixelProtocol::Sixel)},
                   benchmark::CreateDenseRange(0, 20, 1)})
    ->Unit(benchmark::kMicrosecond);

// Sixel as the presenter makes it for a new picture: the pixel values read, scaled to the cells'
// pixels and encoded. Against libchafa alone (as the encoder used it before) on the same pictures
// as an already prepared monitor view. One thread each, wall-clock time.
void BM_SixelEncode(benchmark::State& state) {
  chafa_set_n_threads(1);
  terminal::ProtocolPixelEncoder encoder(terminal::PixelProtocol::Sixel, {8, 16});
  const platform::FrameBuffer frames[2] = {picture_named("elart.pic"), picture_named("uff.pic")};
  std::size_t call = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = encoder.encode(frames[call++ % 2], platform::GraphicsMode::Cga640, 0, 80, 25).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  chafa_set_n_threads(-1);
}
BENCHMARK(BM_SixelEncode)->UseRealTime()->Unit(benchmark::kMillisecond);

// The sixel writer alone, on pixel values already scaled to the cells' pixels.
void BM_SixelImageOnly(benchmark::State& state) {
  const char* names[2] = {"elart.pic", "uff.pic"};
  const std::uint32_t colours[2] = {0x000000, 0xFFFFFF};
  std::array<std::vector<std::uint8_t>, 2> values;
  for (std::size_t i = 0; i < 2; ++i) {
    std::vector<std::uint8_t> native(static_cast<std::size_t>(platform::kScreenWidth_px) *
                                     platform::kScreenHeight_px);
    imaging::native_values(picture_named(names[i]), platform::GraphicsMode::Cga640, native);
    terminal::scale_values(native, platform::kScreenWidth_px, 640, 400, values[i]);
  }
  std::string out;
  terminal::encode_sixel_image(values[0], 640, 400, colours, terminal::Paper::Transparent, out);
  const std::size_t bytes = out.size();
  std::size_t call = 0;
  for (auto _ : state) {
    terminal::encode_sixel_image(values[call++ % 2], 640, 400, colours,
                                 terminal::Paper::Transparent, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SixelImageOnly)->Unit(benchmark::kMicrosecond);

// A terminal libchafa knows to take sixels, and a sixel canvas over 80x25 cells of 8x16 pixels,
// for libchafa's own sixel figures.
ChafaTermInfo* sixel_term_info() {
  const char* mlterm[] = {"TERM=mlterm", nullptr};
  return chafa_term_db_detect(chafa_term_db_get_default(), const_cast<char**>(mlterm));
}

ChafaCanvasConfig* sixel_canvas_config() {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_cell_geometry(config, 8, 16);
  chafa_canvas_config_set_geometry(config, 80, 25);
  return config;
}

void BM_SixelChafaAlone(benchmark::State& state) {
  chafa_set_n_threads(1);
  std::array<std::vector<std::uint8_t>, 2> images;
  const char* names[2] = {"elart.pic", "uff.pic"};
  for (std::size_t i = 0; i < 2; ++i) {
    images[i].resize(640 * 480 * 4);
    imaging::render_monitor_into(picture_named(names[i]), platform::GraphicsMode::Cga640, 0, 4,
                                 images[i]);
  }
  ChafaTermInfo* info = sixel_term_info();
  ChafaCanvasConfig* config = sixel_canvas_config();
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  std::size_t call = 0;
  for (auto _ : state) {
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, images[call++ % 2].data(),
                                 640, 480, 640 * 4);
    GString* printed = chafa_canvas_print(canvas, info);
    benchmark::DoNotOptimize(printed->str);
    g_string_free(printed, TRUE);
  }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  chafa_set_n_threads(-1);
}
BENCHMARK(BM_SixelChafaAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

// The sixel floor: the fewest bytes any sixel image of the picture's pixels at the size drawn
// (80x25 cells of 8x16 pixels: 640x400) can take with its paper transparent, counted here apart
// from the encoder. The smallest frame ("ESC P ;1 q", raster attributes, one colour register
// defined per ink, ESC \) and, for each six-row band, one '-' and for each ink in it the band's
// sixels from the first column to the last that ink reaches, every run of n equal sixels at its
// cheapest (n bytes, or '!', the digits of n and the sixel); a second or third ink in a band
// adds its '$' and '#n'. With one ink (every picture but one) nothing else is possible: a band
// must be crossed from its first column, and a run never costs less than this.
std::size_t digits_of(std::size_t number) {
  return std::to_string(number).size();
}

std::size_t sixel_floor_bytes(const std::vector<std::uint8_t>& values, int width_px, int height_px,
                              int inks) {
  std::size_t bytes =
      std::string_view("\033P;1q\"1;1;").size() + digits_of(static_cast<std::size_t>(width_px)) +
      1 + digits_of(static_cast<std::size_t>(height_px)) +
      static_cast<std::size_t>(inks) * std::string_view("#1;2;100;100;100").size() + 2;
  std::vector<std::uint8_t> sixels(static_cast<std::size_t>(width_px));
  for (int top = 0; top < height_px; top += 6) {
    bytes += 1;  // '-', or the terminator's place after the last band
    int inks_in_band = 0;
    for (int ink = 1; ink <= inks; ++ink) {
      std::fill(sixels.begin(), sixels.end(), 0);
      int last = -1;
      for (int row = 0; row < 6 && top + row < height_px; ++row) {
        for (int x = 0; x < width_px; ++x) {
          if (values[static_cast<std::size_t>((top + row) * width_px + x)] == ink) {
            sixels[static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << row);
            last = std::max(last, x);
          }
        }
      }
      if (last < 0) continue;
      if (inks_in_band++ > 0) bytes += 3;
      for (int x = 0; x <= last;) {
        std::size_t run = 1;
        while (x + static_cast<int>(run) <= last &&
               sixels[static_cast<std::size_t>(x) + run] == sixels[static_cast<std::size_t>(x)]) {
          ++run;
        }
        bytes += std::min(run, 2 + digits_of(run));
        x += static_cast<int>(run);
      }
    }
  }
  return bytes;
}

// libchafa's sixel image of the monitor view over 80x25 cells of 8x16 pixels: as the encoder
// made it before (a 16-colour palette, every pixel painted), or with libchafa's own two-colour
// canvas mode and the paper made transparent.
std::size_t chafa_sixel_bytes(const platform::FrameBuffer& frame, platform::GraphicsMode mode,
                              bool two_colour_transparent) {
  std::vector<std::uint8_t> rgba(std::size_t{640} * 480 * 4);
  imaging::render_monitor_into(frame, mode, platform::kBlue, 4, rgba);
  const imaging::Rgb paper = imaging::kCgaColours[imaging::cga_colour_of(mode, 0, platform::kBlue)];
  ChafaTermInfo* info = sixel_term_info();
  ChafaCanvasConfig* config = sixel_canvas_config();
  if (two_colour_transparent) {
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
      if (rgba[at] == paper.r && rgba[at + 1] == paper.g && rgba[at + 2] == paper.b) {
        rgba[at + 3] = 0;
      }
    }
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_FGBG);
    chafa_canvas_config_set_fg_color(config, 0xFFFFFF);
    chafa_canvas_config_set_bg_color(config, 0x000000);
  } else {
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_16);
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), 640, 480,
                               640 * 4);
  GString* printed = chafa_canvas_print(canvas, info);
  const std::size_t bytes = printed->len;
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_term_info_unref(info);
  return bytes;
}

// Bytes of every picture file in the current directory as a sixel image, against the floor and
// libchafa's; the time is the encoder's for that picture, read, scaled and encoded afresh.
void BM_SixelBytes(benchmark::State& state, const std::string& name) {
  const platform::FrameBuffer frame = picture_named(name.c_str());
  const platform::GraphicsMode mode = mode_of(name.c_str());
  // The same picture but for one pixel between calls, so each call prepares and encodes afresh.
  platform::FrameBuffer other = frame;
  other[0] ^= 0x80;
  terminal::ProtocolPixelEncoder encoder(terminal::PixelProtocol::Sixel, {8, 16});
  const std::size_t bytes = encoder.encode(frame, mode, platform::kBlue, 80, 25).size();
  std::size_t call = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        encoder.encode(call++ % 2 == 0 ? other : frame, mode, platform::kBlue, 80, 25).data());
  }
  std::vector<std::uint8_t> native(static_cast<std::size_t>(imaging::width_of(mode)) * 200);
  imaging::native_values(frame, mode, native);
  std::vector<std::uint8_t> scaled;
  terminal::scale_values(native, imaging::width_of(mode), 640, 400, scaled);
  const std::size_t floor =
      sixel_floor_bytes(scaled, 640, 400, mode == platform::GraphicsMode::Cga640 ? 1 : 3);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["floor"] = static_cast<double>(floor);
  state.counters["x_floor"] = static_cast<double>(bytes) / static_cast<double>(floor);
  state.counters["chafa_before"] = static_cast<double>(chafa_sixel_bytes(frame, mode, false));
  state.counters["chafa_fgbg_clear"] = static_cast<double>(chafa_sixel_bytes(frame, mode, true));
  state.SetLabel(name);
}

// Registered at start-up from the current directory's picture files, in name order.
[[maybe_unused]] const bool g_sixel_bytes_registered = [] {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    if (entry.path().extension() == ".pic") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    benchmark::RegisterBenchmark(("BM_SixelBytes/" + name).c_str(), BM_SixelBytes, name)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// Asking a terminal that answers nothing: the whole time limit, once.
void BM_QueryUnansweredTerminal(benchmark::State& state) {
  int terminal_side = -1;
  int program_side = -1;
  if (openpty(&terminal_side, &program_side, nullptr, nullptr, nullptr) != 0) std::abort();
  std::string typed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        terminal::query_terminal(program_side, program_side, terminal::kQueryTimeout_ms, typed));
    tcflush(terminal_side, TCIFLUSH);
  }
  close(terminal_side);
  close(program_side);
}
BENCHMARK(BM_QueryUnansweredTerminal)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

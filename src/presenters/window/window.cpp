#include "presenters/window/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/graphics_kernel.h"

namespace dwellkit::window {

namespace {

constexpr int kMinimumWidth_px = 320;
constexpr int kMinimumHeight_px = 240;
constexpr Rgb kRgbMask = 0x00FFFFFF;

// While SDL looks for a display, the libraries under it write their own complaints (a missing
// XDG_RUNTIME_DIR, an unreachable X server) to standard error; the reason that matters comes
// back through SDL_GetError, so they are sent to /dev/null meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nothing >= 0) dup2(nothing, STDERR_FILENO);
    if (nothing >= 0) close(nothing);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// Another X client may destroy the window outright (xdotool windowclose does). The X library's
// own answer to the requests SDL then makes of it is to print an error and end the process; the
// window takes it as closed instead. Errors about it once it is gone are expected and dropped;
// any other error still goes to the handler that was there before. The handler is put in place
// before SDL starts, so that SDL's own handler passes errors on to it, and SDL puts it back
// when it closes its connections to the display, which is when X reports the last errors.
struct WindowGoneWatch {
  unsigned long window_id = 0;
  bool gone = false;
  bool watching = false;
  XErrorHandler earlier = nullptr;
};
WindowGoneWatch g_window_gone;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->resourceid == g_window_gone.window_id &&
      g_window_gone.window_id != 0) {
    g_window_gone.gone = true;
  }
  if (g_window_gone.gone) return 0;
  return g_window_gone.earlier != nullptr ? g_window_gone.earlier(display, error) : 0;
}

using SetErrorHandler = XErrorHandler (*)(XErrorHandler);

// The X library SDL is linked with, when it is loaded; nullptr otherwise.
SetErrorHandler x_error_handler_setter() {
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  // SDL keeps the library loaded.
  auto* setter = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));
  dlclose(library);
  return setter;
}

void start_watching_for_window_gone() {
  const SetErrorHandler set_handler = x_error_handler_setter();
  if (set_handler == nullptr) return;
  g_window_gone = WindowGoneWatch{.watching = true};
  g_window_gone.earlier = set_handler(on_x_error);
}

// Which window to watch, once SDL made it on X.
void watch_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    g_window_gone.window_id = info.info.x11.window;
  }
}

// After SDL has closed the display.
void stop_watching_for_window_gone() {
  if (!g_window_gone.watching) return;
  // Only a handler that is still ours is given back.
  if (const SetErrorHandler set_handler = x_error_handler_setter()) {
    const XErrorHandler current = set_handler(g_window_gone.earlier);
    if (current != on_x_error) set_handler(current);
  }
  g_window_gone = WindowGoneWatch{};
}

}  // namespace

bool shows_on_a_display(std::string_view video_driver, const char* requested_driver) {
  // SDL falls back to these when it finds no display; a window there would wait unseen for keys
  // that cannot come. Asked for by name, they serve tests and benchmarks.
  constexpr auto kInvisibleDrivers = std::to_array<std::string_view>({"offscreen", "dummy"});
  if (std::find(kInvisibleDrivers.begin(), kInvisibleDrivers.end(), video_driver) ==
      kInvisibleDrivers.end()) {
    return true;
  }
  return requested_driver != nullptr && video_driver == requested_driver;
}

platform::Outcome<std::unique_ptr<CgaWindow>> CgaWindow::open(const platform::Font8x8& font,
                                                              std::optional<WindowSize> size) {
  start_watching_for_window_gone();
  int initialised = 0;
  {
    const QuietStandardError quiet;
    initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (initialised != 0) {
    std::string reason = SDL_GetError();
    stop_watching_for_window_gone();
    return platform::failure(std::move(reason));
  }
  const auto give_up = [](std::string reason) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stop_watching_for_window_gone();
    return platform::failure(std::move(reason));
  };
  if (!shows_on_a_display(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
    return give_up("no display found (SDL could start only its invisible \"" +
                   std::string(SDL_GetCurrentVideoDriver()) + "\" driver)");
  }
  if (!size) {
    SDL_Rect usable{};
    size = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? initial_window_size(usable.w, usable.h)
                                                       : WindowSize{};
  }
  SDL_Window* window =
      SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size->width_px,
                       size->height_px, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return give_up(SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::string reason = SDL_GetError();
    SDL_DestroyWindow(window);
    return give_up(std::move(reason));
  }
  SDL_SetWindowMinimumSize(window, kMinimumWidth_px, kMinimumHeight_px);
  SDL_StartTextInput();
  watch_window(window);
  return std::unique_ptr<CgaWindow>(new CgaWindow(font, window, renderer));
}

CgaWindow::CgaWindow(const platform::Font8x8& font, SDL_Window* window, SDL_Renderer* renderer)
    : font_(font), window_(window), renderer_(renderer) {}

CgaWindow::~CgaWindow() {
  wait_for_keys_released();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  // X reports errors late, at the latest when the display is closed: the watch stays till then.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  stop_watching_for_window_gone();
}

void CgaWindow::wait_for_keys_released() {
  // The key that ended the program is usually still down. A tool that types into this window
  // sends its release to the window itself, and fails loudly when the window is gone by then; a
  // person's release goes wherever the focus is. So the window waits for it, briefly: long
  // enough for a tool's release on a busy machine, short enough that a key held down does not
  // keep a closed window on the screen.
  constexpr std::uint64_t kLongestWait_ms = 1000;
  const std::uint64_t end_ms = SDL_GetTicks64() + kLongestWait_ms;
  for (std::uint64_t now_ms = SDL_GetTicks64(); now_ms < end_ms; now_ms = SDL_GetTicks64()) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    if (std::none_of(down, down + count, [](Uint8 key) { return key != 0; })) return;
    SDL_Event event;
    SDL_WaitEventTimeout(&event, static_cast<int>(end_ms - now_ms));
  }
}

bool CgaWindow::ensure_texture(int width_px, int height_px) {
  if (texture_ != nullptr && texture_width_px_ == width_px && texture_height_px_ == height_px) {
    return true;
  }
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  // The texture is as large as the 4:3 area and copied 1:1, so the renderer never scales: every
  // repeat of a row or column is ours.
  // XRGB8888 is our 0x00RRGGBB and what window surfaces usually are: the copy needs no
  // conversion.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width_px, height_px);
  if (texture_ == nullptr) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  texture_width_px_ = width_px;
  texture_height_px_ = height_px;
  return true;
}

bool CgaWindow::cursor_blinking(const platform::Pc& pc) const {
  return !pc.console().graphics_on() && pc.console().cursor_visible();
}

void CgaWindow::draw(const platform::Pc& pc) {
  render_source(pc.console(), pc.graphics(), font_, cursor_blink_on(SDL_GetTicks64()), source_);
  int output_width_px = 0;
  int output_height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width_px, &output_height_px);
  const Viewport viewport = fit_4_3(output_width_px, output_height_px);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  if (viewport.width_px <= 0 || viewport.height_px <= 0 ||
      !ensure_texture(viewport.width_px, viewport.height_px)) {
    SDL_RenderClear(renderer_);
    return;
  }
  // Only the bars around the picture are cleared; the picture covers the rest. Clearing the
  // whole output first would write every pixel twice.
  const auto bars = std::to_array<SDL_Rect>({
      {0, 0, viewport.x_px, output_height_px},
      {viewport.x_px + viewport.width_px, 0, output_width_px - viewport.x_px - viewport.width_px,
       output_height_px},
      {viewport.x_px, 0, viewport.width_px, viewport.y_px},
      {viewport.x_px, viewport.y_px + viewport.height_px, viewport.width_px,
       output_height_px - viewport.y_px - viewport.height_px},
  });
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch_bytes) != 0) return;
  scaler_.scale(source_, static_cast<Rgb*>(pixels), viewport.width_px, viewport.height_px,
                pitch_bytes / static_cast<int>(sizeof(Rgb)));
  SDL_UnlockTexture(texture_);
  const SDL_Rect destination{viewport.x_px, viewport.y_px, viewport.width_px, viewport.height_px};
  SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
}

void CgaWindow::present(const platform::Pc& pc) {
  draw(pc);
  SDL_RenderPresent(renderer_);
}

void CgaWindow::pump_events(platform::Pc& pc, std::uint32_t timeout_ms) {
  SDL_Event event;
  int got = 0;
  if (timeout_ms == CgaWindow::kWaitForever) {
    got = SDL_WaitEvent(&event);
  } else if (timeout_ms == 0) {
    got = SDL_PollEvent(&event);
  } else {
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::uint32_t>(
                                           timeout_ms, std::numeric_limits<int>::max())));
  }
  bool repaint = false;
  while (got != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          repaint = true;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The texture's contents are gone; the next frame refills it.
        repaint = true;
        break;
      default:
        if (keys_.feed(event, pc.keys()) == WindowAction::ToggleFullScreen) {
          const bool full_screen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
          SDL_SetWindowFullscreen(window_, full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          repaint = true;
        }
        break;
    }
    got = SDL_PollEvent(&event);
  }
  if (g_window_gone.gone) closed_ = true;
  if (repaint && !closed_) present(pc);
}

std::vector<Rgb> CgaWindow::read_pixels(int& width_px, int& height_px) const {
  SDL_GetRendererOutputSize(renderer_, &width_px, &height_px);
  std::vector<Rgb> pixels(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width_px * static_cast<int>(sizeof(Rgb))) != 0) {
    pixels.clear();
  }
  for (Rgb& pixel : pixels) pixel &= kRgbMask;
  return pixels;
}

}  // namespace dwellkit::window

// The SDL2 window that is the virtual PC's CGA monitor: it draws what the PC shows and turns window
// events into PC keys.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cga_driver.h"
#include "platform/outcome.h"
#include "platform/pc.h"
#include "presenters/window/cga_monitor.h"
#include "presenters/window/sdl_keys.h"

// SDL's own types stay in the presenter's .cpp files; its headers are not needed to use these.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace dwellkit::window {

inline constexpr const char* kWindowTitle = "Dwellkit";

// Whether SDL's video driver shows windows to a person: its invisible drivers count only when
// SDL_VIDEODRIVER asked for them.
bool shows_on_a_display(std::string_view video_driver, const char* requested_driver);

class CgaWindow {
 public:
  // Initialises SDL video and opens the window at the given size (the best whole multiple of
  // 640x480 for the display when none is given). The error says why when there is no display or
  // the window cannot be made.
  static platform::Outcome<std::unique_ptr<CgaWindow>> open(const platform::Font8x8& font,
                                                            std::optional<WindowSize> size);
  ~CgaWindow();
  CgaWindow(const CgaWindow&) = delete;
  CgaWindow& operator=(const CgaWindow&) = delete;

  // Draws what the virtual PC shows into the renderer, then shows it.
  void present(const platform::Pc& pc);
  // Draws without showing; tests read the pixels back after this.
  void draw(const platform::Pc& pc);
  static constexpr std::uint32_t kWaitForever = std::numeric_limits<std::uint32_t>::max();
  // Handles window events, waiting up to timeout_ms for the first one (0: only those pending,
  // kWaitForever: until one comes).
  // Keys go to pc.keys(); the window repaints itself when exposed or resized, and notes when it
  // is closed.
  void pump_events(platform::Pc& pc, std::uint32_t timeout_ms);
  // Whether the user closed the window: no more keys will come.
  bool closed() const { return closed_; }

  // The renderer's pixels, 0x00RRGGBB, row by row, with the output size.
  std::vector<Rgb> read_pixels(int& width_px, int& height_px) const;
  bool cursor_blinking(const platform::Pc& pc) const;

 private:
  CgaWindow(const platform::Font8x8& font, SDL_Window* window, SDL_Renderer* renderer);
  bool ensure_texture(int width_px, int height_px);
  void wait_for_keys_released();

  platform::Font8x8 font_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_px_ = 0;
  int texture_height_px_ = 0;
  SourceImage source_;
  Scaler scaler_;
  KeyTranslator keys_;
  bool closed_ = false;
};

}  // namespace dwellkit::window

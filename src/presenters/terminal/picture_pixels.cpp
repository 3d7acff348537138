/*
 * Picks the pixel protocol for pictures and opens its encoder from a module loaded at run time.
 * With auto, choose_pixel_protocol gives None inside a multiplexer, then tries the terminal's
 * answers (kitty before sixel), then the probe, which by default is protocol_from_environment.
 * That probe and open_pixel_encoder both reach the module through pixel_module. pixel_module looks
 * up both entry points once and keeps them, with a lookup error, for the rest of the run.
 */
#include "presenters/terminal/picture_pixels.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/module.h"

namespace dwellkit::terminal {

namespace {

constexpr const char* kModuleName = "dwellkit-pixels.so";

// Variables by which terminal programs name themselves; libchafa's database keys on these and on
// TERM. Without any of them, and with a TERM it knows no pixel protocol for, there is nothing for
// libchafa to find, and the module stays closed.
constexpr std::array<std::string_view, 9> kTerminalNames{
    "TERM_PROGRAM", "LC_TERMINAL", "KITTY_WINDOW_ID",  "WEZTERM_EXECUTABLE", "KONSOLE_VERSION",
    "VTE_VERSION",  "MLTERM",      "ITERM_SESSION_ID", "WT_SESSION"};
constexpr std::array<std::string_view, 6> kPixelTerms{"kitty",   "foot",    "mlterm",
                                                      "wezterm", "contour", "iterm"};

// The scan stops at a null array or the first null entry. An entry without '=' counts as a name in
// full, since find gives npos and substr then takes it all. For TERM the whole entry is searched,
// so "TERM=xterm-kitty" matches "kitty". The search is case-sensitive, so the "TERM=" prefix
// itself never matches "iterm".
bool names_a_terminal(char** environment) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    for (std::string_view known : kTerminalNames) {
      if (name == known) return true;
    }
    if (name == "TERM") {
      for (std::string_view term : kPixelTerms) {
        if (variable.find(term) != std::string_view::npos) return true;
      }
    }
  }
  return false;
}

struct PixelModule {
  using OpenEncoder = PixelEncoder* (*)(int, int, int);
  using FromEnvironment = int (*)(char**);
  OpenEncoder open_encoder = nullptr;
  FromEnvironment from_environment = nullptr;
  std::string error;  // why the module could not be opened
};

// The module's entry points, looked up the first time one is needed.
const PixelModule& pixel_module() {
  // The lambda runs once, on first call, as a function-local static. Later calls return the same
  // lookups even if they failed.
  static const PixelModule module = [] {
    PixelModule found;
    const auto open_encoder = platform::Module::entry<PixelEncoder*(int, int, int)>(
        kModuleName, "dwellkit_pixels_open_encoder");
    const auto from_environment = platform::Module::entry<int(char**)>(
        kModuleName, "dwellkit_pixels_protocol_from_environment");
    if (open_encoder) {
      found.open_encoder = *open_encoder;
    } else {
      found.error = open_encoder.error().message;
    }
    if (from_environment) {
      found.from_environment = *from_environment;
    } else {
      // Both lookups are always tried. When both fail, error holds the second one's message
      // because it is assigned last.
      found.error = from_environment.error().message;
    }
    return found;
  }();
  return module;
}

}  // namespace

PixelProtocol choose_pixel_protocol(GraphicsProtocol option, char** environment,
                                    const TerminalAnswers& answers, EnvironmentProbe probe) {
  switch (option) {
    case GraphicsProtocol::Symbols:
      return PixelProtocol::None;
    case GraphicsProtocol::Kitty:
      return PixelProtocol::Kitty;
    case GraphicsProtocol::Sixel:
      return PixelProtocol::Sixel;
    case GraphicsProtocol::Iterm2:
      return PixelProtocol::Iterm2;
    case GraphicsProtocol::Auto:
      break;
  }
  // This comes before the answers, because a multiplexer answers for itself and passes no
  // graphics.
  if (inside_multiplexer(environment)) return PixelProtocol::None;
  if (answers.kitty) return PixelProtocol::Kitty;
  if (answers.sixel) return PixelProtocol::Sixel;
  return probe(environment);
}

PixelProtocol protocol_from_environment(char** environment) {
  // Without a hint the module is never opened, so its libraries stay unloaded.
  if (!names_a_terminal(environment)) return PixelProtocol::None;
  const PixelModule& module = pixel_module();
  if (module.from_environment == nullptr) return PixelProtocol::None;
  // The module's number is read in PixelProtocol's order: 0 None, 1 Kitty, 2 Sixel, 3 Iterm2.
  return static_cast<PixelProtocol>(module.from_environment(environment));
}

std::unique_ptr<PixelEncoder> open_pixel_encoder(PixelProtocol protocol, CellSize cell_size,
                                                 std::string* why_not) {
  if (protocol == PixelProtocol::None) return nullptr;
  const PixelModule& module = pixel_module();
  if (module.open_encoder == nullptr) {
    if (why_not != nullptr) *why_not = module.error;
    return nullptr;
  }
  std::unique_ptr<PixelEncoder> encoder(
      module.open_encoder(static_cast<int>(protocol), cell_size.width_px, cell_size.height_px));
  // An encoder that reports None would draw nothing, so it is dropped here and the caller falls
  // back to braille.
  if (encoder && encoder->protocol() == PixelProtocol::None) encoder.reset();
  // why_not covers both cases: the module returned null, or its encoder was dropped above.
  if (!encoder && why_not != nullptr) *why_not = "its encoder could not be made";
  return encoder;
}

GraphicsProtocol graphics_protocol_of(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::Kitty:
      return GraphicsProtocol::Kitty;
    case PixelProtocol::Sixel:
      return GraphicsProtocol::Sixel;
    case PixelProtocol::Iterm2:
      return GraphicsProtocol::Iterm2;
    case PixelProtocol::None:
      break;
  }
  // None, and any value outside the enum, maps to braille symbols.
  return GraphicsProtocol::Symbols;
}

}  // namespace dwellkit::terminal

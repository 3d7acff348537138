#include "presenters/terminal/picture_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "presenters/terminal/braille.h"
#include "presenters/terminal/picture_pixels.h"

#define NCURSES_NOMACROS
#include <curses.h>

extern char** environ;

namespace dwellkit::terminal {

namespace {

using platform::GraphicsMode;

// The pixel protocol chosen for the --graphics option, its encoder, and the picture last sent,
// so that an unchanged picture is not sent again at every key wait.
struct PixelOutput {
  std::optional<GraphicsProtocol> option;
  std::unique_ptr<PixelEncoder> encoder;
  bool sent = false;
  platform::FrameBuffer frame{};
  GraphicsMode mode = GraphicsMode::Cga640;
  std::uint8_t background_colour = 0;
};

CellSize terminal_cell_size() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
      size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row) {
    return {size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
  }
  return {};
}

// kitty's command that deletes every image on the screen, without a reply.
constexpr std::string_view kKittyDeleteImages = "\033_Ga=d,q=2\033\\";

PixelOutput& output_state() {
  static PixelOutput output;
  return output;
}

PixelOutput& pixel_output(GraphicsProtocol option) {
  PixelOutput& output = output_state();
  if (output.option != option) {
    output.option = option;
    const PixelProtocol protocol = choose_pixel_protocol(option, environ);
    CellSize cell_size = terminal_cell_size();
    // The terminal scales kitty and iTerm2 images to their cells: small cells keep them small.
    if (protocol != PixelProtocol::Sixel) cell_size = {8, 8};
    output.encoder = std::make_unique<PixelEncoder>(protocol, cell_size);
    output.sent = false;
  }
  return output;
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

std::string cursor_to(int row, int column) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The CGA colour a pixel value shows as: white in the two-colour mode; palette 1 (light cyan,
// light magenta, white) in the four-colour mode.
int ink_of(GraphicsMode mode, std::uint8_t value) {
  if (mode == GraphicsMode::Cga640) return platform::kWhite;
  constexpr std::array<int, 4> kPalette1{platform::kBlack, platform::kLightCyan,
                                         platform::kLightMagenta, platform::kWhite};
  return kPalette1[value & 3];
}

int paper_of(const platform::GraphicsKernel& graphics) {
  return graphics.mode() == GraphicsMode::Cga320Palette1 ? int{graphics.background_colour()}
                                                         : int{platform::kBlack};
}

void fill_area(const ScreenArea& area, const CellStyle& style) {
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < kAreaColumns; ++column) put_code(area, row, column, ' ', style);
  }
}

// Captions as real characters where outtextxy drew them: cell (x/8, y/8) on the 640-pixel
// screen, which is x/4 in the four-colour mode's 320 pixels.
void draw_captions(const ScreenArea& area, const platform::GraphicsKernel& graphics) {
  const int pixels_per_column = graphics.mode() == GraphicsMode::Cga320Palette1 ? 4 : 8;
  const CellStyle style = style_of(ink_of(graphics.mode(), 1), paper_of(graphics), area.colours);
  for (const platform::Caption& caption : graphics.captions()) {
    const int row = caption.y_px / 8;
    int column = caption.x_px / pixels_per_column;
    for (char code : caption.view()) {
      if (row >= 0 && row < kAreaRows && column >= 0 && column < kAreaColumns) {
        put_code(area, row, column, static_cast<std::uint8_t>(code), style);
      }
      ++column;
    }
  }
}

void draw_braille(const ScreenArea& area, const platform::GraphicsKernel& graphics) {
  static BrailleScreen screen;
  to_braille(graphics.frame_buffer(), graphics.mode(), screen);
  const int paper = paper_of(graphics);
  std::array<CellStyle, 4> styles{};
  for (std::size_t value = 0; value < styles.size(); ++value) {
    styles[value] =
        style_of(ink_of(graphics.mode(), static_cast<std::uint8_t>(value)), paper, area.colours);
  }
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < kAreaColumns; ++column) {
      const BrailleCell& cell = cell_at(screen, column, row);
      if (cell.dots == 0) {
        put_code(area, row, column, ' ', styles[0]);
      } else {
        put_character(area, row, column, 0x2800 + cell.dots, styles[cell.value]);
      }
    }
  }
}

// Sends the picture through the pixel protocol over the area, after curses has drawn the blank
// cells beneath it; again only when the picture changed or the terminal was cleared.
void send_pixels(const ScreenArea& area, const platform::GraphicsKernel& graphics,
                 PixelOutput& output) {
  const bool changed = !output.sent || output.frame != graphics.frame_buffer() ||
                       output.mode != graphics.mode() ||
                       output.background_colour != graphics.background_colour();
  if (!changed && !area.repainted) return;
  wnoutrefresh(stdscr);
  doupdate();
  int rows = kAreaRows;
  // A sixel image that reaches the terminal's last line would scroll the screen.
  if (output.encoder->protocol() == PixelProtocol::Sixel && area.top_row + kAreaRows >= LINES) {
    rows = kAreaRows - 1;
  }
  std::string bytes;
  // kitty keeps every image it was sent; the one shown before is no longer needed.
  if (output.encoder->protocol() == PixelProtocol::Kitty) bytes += kKittyDeleteImages;
  bytes += cursor_to(area.top_row, area.left_column);
  bytes += output.encoder->encode(graphics.frame_buffer(), graphics.mode(),
                                  graphics.background_colour(), kAreaColumns, rows);
  // Back to where curses believes the cursor is, so its next update lands right.
  bytes += cursor_to(getcury(curscr), getcurx(curscr));
  write_all(bytes);
  output.sent = true;
  output.frame = graphics.frame_buffer();
  output.mode = graphics.mode();
  output.background_colour = graphics.background_colour();
}

}  // namespace

void leave_graphics_screen() {
  PixelOutput& output = output_state();
  if (output.sent && output.encoder && output.encoder->protocol() == PixelProtocol::Kitty) {
    write_all(kKittyDeleteImages);
  }
  output.sent = false;
}

void draw_graphics_screen(const ScreenArea& area, const platform::Pc& pc,
                          GraphicsProtocol protocol) {
  const platform::GraphicsKernel& graphics = pc.graphics();
  PixelOutput& output = pixel_output(protocol);
  if (output.encoder->protocol() != PixelProtocol::None) {
    // The captions are legible in the picture's own pixels.
    fill_area(area, style_of(platform::kWhite, paper_of(graphics), area.colours));
    send_pixels(area, graphics, output);
    return;
  }
  output.sent = false;
  if (area.unicode) {
    draw_braille(area, graphics);
  } else {
    // Without Unicode there are no braille characters: the captions alone, on the paper.
    fill_area(area, style_of(ink_of(graphics.mode(), 1), paper_of(graphics), area.colours));
  }
  draw_captions(area, graphics);
}

}  // namespace dwellkit::terminal

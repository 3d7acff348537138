#include "presenters/terminal/picture_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "imaging/cga_colours.h"
#include "imaging/picture_text.h"
#include "presenters/terminal/braille.h"
#include "presenters/terminal/picture_pixels.h"
#include "presenters/terminal/terminal_query.h"

#define NCURSES_NOMACROS
#include <curses.h>

extern char** environ;

namespace dwellkit::terminal {

namespace {

using imaging::TextRun;
using platform::GraphicsMode;

// The picture last sent through the pixel protocol, so that an unchanged picture is not sent
// again at every key wait; no encoder when pictures are braille.
struct PixelOutput {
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

}  // namespace

std::unique_ptr<PixelEncoder> open_encoder_for(PixelProtocol protocol, std::string* why_not) {
  // kitty and iTerm2 scale their images to the cells themselves; sixels are drawn at the
  // terminal's own pixel size.
  return open_pixel_encoder(
      protocol, protocol == PixelProtocol::Sixel ? terminal_cell_size() : CellSize{}, why_not);
}

namespace {

// kitty's command that deletes every image on the screen, without a reply.
constexpr std::string_view kKittyDeleteImages = "\033_Ga=d,q=2\033\\";

// Never inside tmux or screen, whose answers are their own, or when the screen is not a terminal.
bool terminal_may_be_asked() {
  return !inside_multiplexer(environ) && ::isatty(STDIN_FILENO) != 0 &&
         ::isatty(STDOUT_FILENO) != 0;
}

// What the terminal answers: to the query sent early when there was one, else asked now. Keys
// typed meanwhile are added to typed.
TerminalAnswers ask_terminal(EarlyQuery& early, std::string& typed) {
  if (early.sent()) return early.answers(STDIN_FILENO, typed);
  if (!terminal_may_be_asked()) return TerminalAnswers{};
  std::string typed_now;
  const TerminalAnswers found =
      query_terminal(STDIN_FILENO, STDOUT_FILENO, kQueryTimeout_ms, typed_now);
  typed += typed_now;
  return found;
}

// The encoder auto finds: the terminal's answers, else the environment's hints.
std::unique_ptr<PixelEncoder> open_found_encoder(EarlyQuery& early, std::string& typed) {
  const PixelProtocol protocol =
      choose_pixel_protocol(GraphicsProtocol::Auto, environ, ask_terminal(early, typed));
  return open_encoder_for(protocol);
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
  const std::uint8_t colour = value & 3;
  return colour == 0 ? int{platform::kBlack} : int{imaging::kPalette1Colours[colour - 1]};
}

int paper_of(const platform::GraphicsKernel& graphics) {
  return graphics.mode() == GraphicsMode::Cga320Palette1 ? int{graphics.background_colour()}
                                                         : int{platform::kBlack};
}

void fill_area(const ScreenArea& area, const CellStyle& style) {
  for (int row = 0; row < area.rows; ++row) {
    for (int column = 0; column < kAreaColumns; ++column) put_code(area, row, column, ' ', style);
  }
}

// The picture's text: captions, then the labels read from the frame buffer. The runs' storage is
// kept between frames, as is the font's glyph table.
class PictureText {
 public:
  const std::vector<TextRun>& read(const platform::GraphicsKernel& graphics) {
    runs_.clear();
    imaging::caption_text(graphics, runs_);
    labels_.read(graphics, runs_);
    return runs_;
  }

 private:
  std::vector<TextRun> runs_;
  imaging::LabelReader labels_;
};

// Where a layout's cells stand: centred in the terminal at twice the size, else the area's own.
ScreenArea picture_area(const ScreenArea& area, const BrailleLayout& layout, int terminal_rows,
                        int terminal_columns) {
  ScreenArea placed = area;
  if (layout.scale == 2) {
    placed.top_row = (terminal_rows - layout.rows()) / 2;
    placed.left_column = (terminal_columns - layout.columns()) / 2;
  }
  return placed;
}

// Each run's text as real characters at its cell, the cells its pixels cover at twice the size
// left blank.
void draw_text(const ScreenArea& area, const BrailleLayout& layout, const CellStyle& style,
               const CellStyle& blank, const std::vector<TextRun>& runs) {
  for (const TextRun& run : runs) {
    const int row = layout.row_of_text_row(run.row);
    const int first_column = run.column * layout.scale;
    const int length = static_cast<int>(run.text.size());
    for (int sub_row = 1; sub_row < layout.scale; ++sub_row) {
      for (int column = first_column; column < first_column + length * layout.scale; ++column) {
        if (row + sub_row < layout.rows() && column >= 0 && column < layout.columns()) {
          put_code(area, row + sub_row, column, ' ', blank);
        }
      }
    }
    for (int i = 0; i < length * layout.scale; ++i) {
      const int column = first_column + i;
      if (row < 0 || row >= layout.rows() || column < 0 || column >= layout.columns()) continue;
      if (i < length) {
        put_code(area, row, column,
                 static_cast<std::uint8_t>(run.text[static_cast<std::size_t>(i)]), style);
      } else {
        put_code(area, row, column, ' ', blank);
      }
    }
  }
}

void draw_braille(const ScreenArea& area, const BrailleLayout& layout,
                  const platform::GraphicsKernel& graphics, BrailleScreen& screen) {
  to_braille(graphics.frame_buffer(), graphics.mode(), screen, layout);
  const int paper = paper_of(graphics);
  std::array<CellStyle, 4> styles{};
  for (std::size_t value = 0; value < styles.size(); ++value) {
    styles[value] =
        style_of(ink_of(graphics.mode(), static_cast<std::uint8_t>(value)), paper, area.colours);
  }
  for (int row = 0; row < layout.rows(); ++row) {
    for (int column = 0; column < layout.columns(); ++column) {
      const BrailleCell& cell = cell_at(screen, column, row, layout.columns());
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
                 PixelOutput& output, int terminal_rows) {
  const bool changed = !output.sent || output.frame != graphics.frame_buffer() ||
                       output.mode != graphics.mode() ||
                       output.background_colour != graphics.background_colour();
  if (!changed && !area.repainted) return;
  wnoutrefresh(stdscr);
  doupdate();
  int rows = std::min(kAreaRows, terminal_rows - area.top_row);
  // A sixel image that reaches the terminal's last line would scroll the screen.
  if (output.encoder->protocol() == PixelProtocol::Sixel && area.top_row + rows >= terminal_rows) {
    rows -= 1;
  }
  // A monochrome terminal paints the cells beneath in its own colours, not the picture's paper.
  output.encoder->paint_paper(area.colours.depth == ColourDepth::Monochrome);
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

struct PictureView::State {
  // Auto waits for the first picture to choose.
  bool chosen = false;
  EarlyQuery early;
  // Keys read with the terminal's replies, for the host to decode.
  std::string typed;
  ProtocolLearnt learnt;
  PixelOutput output;
  PictureText text;
  BrailleScreen braille{};
};

PictureView::PictureView(GraphicsProtocol protocol, std::unique_ptr<PixelEncoder> chosen,
                         ProtocolLearnt learnt)
    : state_(std::make_unique<State>()) {
  state_->chosen = protocol != GraphicsProtocol::Auto;
  state_->output.encoder = std::move(chosen);
  state_->learnt = std::move(learnt);
}

PictureView::~PictureView() = default;

void PictureView::ask_early() {
  if (state_->chosen || state_->early.sent() || !terminal_may_be_asked() ||
      prints_unknown_strings(environ)) {
    return;
  }
  state_->early.send(STDOUT_FILENO);
}

bool PictureView::replies_awaited() const {
  return state_->early.awaited();
}

bool PictureView::take_replies(int wait_ms) {
  return state_->early.take_input(STDIN_FILENO, wait_ms, state_->typed);
}

std::string PictureView::take_typed() {
  std::string typed;
  typed.swap(state_->typed);
  return typed;
}

void PictureView::leave() {
  PixelOutput& output = state_->output;
  if (output.sent && output.encoder && output.encoder->protocol() == PixelProtocol::Kitty) {
    write_all(kKittyDeleteImages);
  }
  output.sent = false;
}

void PictureView::draw(const ScreenArea& area, const platform::Pc& pc, int terminal_rows,
                       int terminal_columns) {
  const platform::GraphicsKernel& graphics = pc.graphics();
  PixelOutput& output = state_->output;
  if (!state_->chosen) {
    state_->chosen = true;
    output.encoder = open_found_encoder(state_->early, state_->typed);
    if (state_->learnt) {
      state_->learnt(
          graphics_protocol_of(output.encoder ? output.encoder->protocol() : PixelProtocol::None));
    }
  }
  if (output.encoder) {
    // The captions are legible in the picture's own pixels.
    fill_area(area, style_of(platform::kWhite, paper_of(graphics), area.colours));
    send_pixels(area, graphics, output, terminal_rows);
    return;
  }
  output.sent = false;
  const std::vector<TextRun>& runs = state_->text.read(graphics);
  const CellStyle paper = style_of(ink_of(graphics.mode(), 1), paper_of(graphics), area.colours);
  BrailleLayout layout = braille_layout_for(terminal_rows, terminal_columns, runs);
  if (!area.unicode) {
    // Without Unicode there are no braille characters: the text alone, on the paper.
    layout.scale = 1;
    fill_area(area, paper);
    draw_text(area, layout, paper, paper, runs);
    return;
  }
  const ScreenArea placed = picture_area(area, layout, terminal_rows, terminal_columns);
  draw_braille(placed, layout, graphics, state_->braille);
  draw_text(placed, layout, paper, style_of(platform::kBlack, paper_of(graphics), area.colours),
            runs);
}

}  // namespace dwellkit::terminal

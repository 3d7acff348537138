#include "presenters/terminal/picture_pixels.h"

#include <chafa.h>

#include <array>
#include <vector>

#include "imaging/cga_picture.h"

namespace dwellkit::terminal {

namespace {

struct ProtocolFacts {
  PixelProtocol protocol;
  ChafaPixelMode pixel_mode;
  ChafaTermSeq begin_sequence;  // present in a terminal description that can draw it
  // An environment libchafa recognises as a terminal that draws it, for a forced protocol.
  std::array<const char*, 3> stand_in_environment;
};

// In the order auto prefers them.
// clang-format off
constexpr std::array<ProtocolFacts, 3> kProtocols{{
    //  protocol                pixel mode                 what a capable terminal has
    {PixelProtocol::Kitty,  CHAFA_PIXEL_MODE_KITTY,  CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
     {"TERM=xterm-kitty", "KITTY_WINDOW_ID=1", nullptr}},
    {PixelProtocol::Iterm2, CHAFA_PIXEL_MODE_ITERM2, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE,
     {"TERM_PROGRAM=iTerm.app", "LC_TERMINAL=iTerm2", nullptr}},
    {PixelProtocol::Sixel,  CHAFA_PIXEL_MODE_SIXELS, CHAFA_TERM_SEQ_BEGIN_SIXELS,
     {"TERM=mlterm", nullptr, nullptr}},
}};
// clang-format on

const ProtocolFacts* facts_of(PixelProtocol protocol) {
  for (const ProtocolFacts& facts : kProtocols) {
    if (facts.protocol == protocol) return &facts;
  }
  return nullptr;
}

ChafaTermInfo* detect(char** environment) {
  return chafa_term_db_detect(chafa_term_db_get_default(), environment);
}

// A terminal description that can draw the protocol: libchafa's own entry for a terminal that
// has it, so the sequences are libchafa's and not copied here.
ChafaTermInfo* description_for(PixelProtocol protocol) {
  const ProtocolFacts* facts = facts_of(protocol);
  if (facts == nullptr) return nullptr;
  auto environment = facts->stand_in_environment;
  ChafaTermInfo* info = detect(const_cast<char**>(environment.data()));
  if (info != nullptr && !chafa_term_info_have_seq(info, facts->begin_sequence)) {
    chafa_term_info_unref(info);
    info = nullptr;
  }
  return info;
}

}  // namespace

PixelProtocol choose_pixel_protocol(GraphicsProtocol option, char** environment) {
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
  ChafaTermInfo* info = detect(environment);
  if (info == nullptr) return PixelProtocol::None;
  PixelProtocol chosen = PixelProtocol::None;
  for (const ProtocolFacts& facts : kProtocols) {
    if (chafa_term_info_have_seq(info, facts.begin_sequence)) {
      chosen = facts.protocol;
      break;
    }
  }
  chafa_term_info_unref(info);
  return chosen;
}

struct PixelEncoder::Chafa {
  ChafaTermInfo* term_info = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint8_t> rgba;

  ~Chafa() {
    if (canvas != nullptr) chafa_canvas_unref(canvas);
    if (config != nullptr) chafa_canvas_config_unref(config);
    if (term_info != nullptr) chafa_term_info_unref(term_info);
  }
};

PixelEncoder::PixelEncoder(PixelProtocol protocol, CellSize cell_size)
    : protocol_(protocol), cell_size_(cell_size), chafa_(std::make_unique<Chafa>()) {
  if (protocol_ == PixelProtocol::None) return;
  chafa_->term_info = description_for(protocol_);
  if (chafa_->term_info == nullptr) {
    protocol_ = PixelProtocol::None;
    return;
  }
  chafa_->config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(chafa_->config, facts_of(protocol_)->pixel_mode);
  chafa_canvas_config_set_cell_geometry(chafa_->config, cell_size_.width_px, cell_size_.height_px);
  // A CGA picture has at most four of the sixteen colours: a 16-colour palette holds them all
  // and spares libchafa choosing one.
  chafa_canvas_config_set_canvas_mode(chafa_->config, CHAFA_CANVAS_MODE_INDEXED_16);
}

PixelEncoder::~PixelEncoder() = default;

const std::string& PixelEncoder::encode(const platform::FrameBuffer& frame,
                                        platform::GraphicsMode mode, std::uint8_t background_colour,
                                        int columns, int rows) {
  output_.clear();
  if (protocol_ == PixelProtocol::None || columns <= 0 || rows <= 0) return output_;
  if (chafa_->canvas == nullptr || columns != chafa_->columns || rows != chafa_->rows) {
    if (chafa_->canvas != nullptr) chafa_canvas_unref(chafa_->canvas);
    chafa_canvas_config_set_geometry(chafa_->config, columns, rows);
    chafa_->canvas = chafa_canvas_new(chafa_->config);
    chafa_->columns = columns;
    chafa_->rows = rows;
  }
  // The monitor's 4:3 picture; libchafa scales it to the cells' pixels.
  const imaging::Image image = imaging::render_monitor(frame, mode, background_colour);
  chafa_->rgba.resize(static_cast<std::size_t>(image.width_px) * image.height_px * 4);
  for (std::size_t pixel = 0, count = chafa_->rgba.size() / 4; pixel < count; ++pixel) {
    chafa_->rgba[pixel * 4 + 0] = image.pixels[pixel * 3 + 0];
    chafa_->rgba[pixel * 4 + 1] = image.pixels[pixel * 3 + 1];
    chafa_->rgba[pixel * 4 + 2] = image.pixels[pixel * 3 + 2];
    chafa_->rgba[pixel * 4 + 3] = 0xFF;
  }
  chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, chafa_->rgba.data(),
                               image.width_px, image.height_px, image.width_px * 4);
  GString* printed = chafa_canvas_print(chafa_->canvas, chafa_->term_info);
  output_.assign(printed->str, printed->len);
  g_string_free(printed, TRUE);
  return output_;
}

}  // namespace dwellkit::terminal

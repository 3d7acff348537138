/*
 * Turns a graphics frame into the escape sequences of one pixel protocol, and guesses from the
 * environment which protocol a terminal can draw, loading libchafa at run time only for that
 * guess. encode rejects an unusable protocol or size, then prepare converts the frame to pixel
 * values only when frame, mode or background changed. The pixel values become either a PNG wrapped
 * in kitty or iTerm2 sequences or a sixel image scaled to the cells' pixels. The result lands in
 * output_, so the returned reference holds until the next call. The extern "C" functions at the
 * end are the module's entry points.
 */
#include "presenters/terminal/pixel_encoder.h"

#include <chafa.h>
#include <dlfcn.h>

#include <array>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "presenters/terminal/picture_sixel.h"

namespace dwellkit::terminal {

namespace {

using platform::GraphicsMode;

// Pairs a protocol with the sequence whose presence in libchafa's description of the terminal
// shows that the terminal can draw it.
struct ProtocolFacts {
  PixelProtocol protocol;
  ChafaTermSeq begin_sequence;  // present in a terminal description that can draw it
};

// In the order auto prefers them.
// clang-format off
constexpr std::array<ProtocolFacts, 3> kProtocols{{
    //  protocol               what a capable terminal has
    {PixelProtocol::Kitty,  CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1},
    {PixelProtocol::Iterm2, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE},
    {PixelProtocol::Sixel,  CHAFA_TERM_SEQ_BEGIN_SIXELS},
}};
// clang-format on

// Sixel cells beyond this are not believed.
constexpr int kLargestCell_px = 256;

// kitty takes at most 4096 bytes of base64 in one escape sequence.
constexpr std::size_t kKittyChunk = 4096;

// libchafa's database of terminals, the one thing here that needs libchafa: opened the first
// time the environment is read, so pictures drawn through a protocol the terminal named itself
// load neither libchafa nor glib, and a system without libchafa only loses the guess.
struct ChafaTermDb {
  decltype(&chafa_term_db_get_default) get_default = nullptr;
  decltype(&chafa_term_db_detect) detect = nullptr;
  decltype(&chafa_term_info_have_seq) have_seq = nullptr;
  decltype(&chafa_term_info_unref) unref = nullptr;
};

// A name dlsym cannot find leaves the pointer null, which chafa_term_db then takes as no database
// at all.
template <typename Function>
void look_up(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

// Null when libchafa is not installed.
const ChafaTermDb* chafa_term_db() {
  // As a function-local static, the lambda runs on the first call only, so dlopen is tried once
  // per process; the handle is never closed here, since the pointers point into the library.
  static const ChafaTermDb db = [] {
    ChafaTermDb found;
    void* library = dlopen("libchafa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return found;
    look_up(library, "chafa_term_db_get_default", found.get_default);
    look_up(library, "chafa_term_db_detect", found.detect);
    look_up(library, "chafa_term_info_have_seq", found.have_seq);
    look_up(library, "chafa_term_info_unref", found.unref);
    return found;
  }();
  // All four functions must be found; a single missing one makes the whole database unused rather
  // than partly callable.
  const bool whole = db.get_default != nullptr && db.detect != nullptr && db.have_seq != nullptr &&
                     db.unref != nullptr;
  return whole ? &db : nullptr;
}

// Standard base64 with '=' padding, appended to out: each 3 bytes give 4 digits. With 4 bytes, the
// loop stops at at=3 and the one byte left gives two digits and "==", 8 characters in all.
void append_base64(std::string& out, const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t at = 0;
  for (; at + 3 <= count; at += 3) {
    const unsigned group = bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2];
    out += {kDigits[group >> 18], kDigits[(group >> 12) & 63], kDigits[(group >> 6) & 63],
            kDigits[group & 63]};
  }
  if (at + 1 == count) {
    const unsigned group = bytes[at] << 16;
    out += {kDigits[group >> 18], kDigits[(group >> 12) & 63], '=', '='};
  } else if (at + 2 == count) {
    const unsigned group = bytes[at] << 16 | bytes[at + 1] << 8;
    out += {kDigits[group >> 18], kDigits[(group >> 12) & 63], kDigits[(group >> 6) & 63], '='};
  }
}

}  // namespace

PixelProtocol chafa_protocol_from_environment(char** environment) {
  const ChafaTermDb* db = chafa_term_db();
  if (db == nullptr) return PixelProtocol::None;
  // detect matches the environment against libchafa's default database; with no match there is
  // nothing to release, and None is returned.
  ChafaTermInfo* info = db->detect(db->get_default(), environment);
  if (info == nullptr) return PixelProtocol::None;
  PixelProtocol chosen = PixelProtocol::None;
  // The first match in kProtocols' order wins, so a terminal that has both kitty and sixel gets
  // kitty.
  for (const ProtocolFacts& facts : kProtocols) {
    if (db->have_seq(info, facts.begin_sequence)) {
      chosen = facts.protocol;
      break;
    }
  }
  // The info is released on every path once detect has returned it.
  db->unref(info);
  return chosen;
}

ProtocolPixelEncoder::ProtocolPixelEncoder(PixelProtocol protocol, CellSize cell_size)
    : protocol_(protocol), cell_size_(cell_size) {
  // The cell size is the terminal's word; one no screen has would make an image of gigabytes.
  if (protocol_ == PixelProtocol::Sixel &&
      (cell_size_.width_px <= 0 || cell_size_.height_px <= 0 ||
       cell_size_.width_px > kLargestCell_px || cell_size_.height_px > kLargestCell_px)) {
    // Only sixel uses the cell size, since kitty and iTerm2 scale the PNG themselves; with None,
    // encode returns empty output.
    protocol_ = PixelProtocol::None;
  }
}

ProtocolPixelEncoder::~ProtocolPixelEncoder() = default;

void ProtocolPixelEncoder::prepare(const platform::FrameBuffer& frame, GraphicsMode mode,
                                   std::uint8_t background_colour) {
  // The whole frame is compared, so encoding the same picture again, for instance at another cell
  // count, skips the conversion.
  if (prepared_.valid && prepared_.mode == mode &&
      prepared_.background_colour == background_colour && prepared_.frame == frame) {
    return;
  }
  prepared_ = {frame, mode, background_colour, true};
  pixels_.resize(static_cast<std::size_t>(imaging::width_of(mode)) * platform::kScreenHeight_px);
  imaging::native_values(frame, mode, pixels_);
  // Zero forces encode_sixel to rescale the new pixel values even when the image size has not
  // changed.
  scaled_width_px_ = 0;
}

const std::string& ProtocolPixelEncoder::encode(const platform::FrameBuffer& frame,
                                                GraphicsMode mode, std::uint8_t background_colour,
                                                int columns, int rows) {
  // Empty output, not an error; clearing it keeps the returned reference from still holding the
  // previous picture.
  if (protocol_ == PixelProtocol::None || columns <= 0 || rows <= 0) {
    output_.clear();
    return output_;
  }
  prepare(frame, mode, background_colour);
  if (protocol_ == PixelProtocol::Sixel) {
    encode_sixel(columns, rows);
  } else {
    encode_png_protocol(columns, rows);
  }
  return output_;
}

void ProtocolPixelEncoder::encode_png_protocol(int columns, int rows) {
  const GraphicsMode mode = prepared_.mode;
  std::array<imaging::Rgb, 4> palette{};
  // Cga640 pixels take two values and the other modes four; the palette is indexed by pixel value.
  const std::size_t colours = mode == GraphicsMode::Cga640 ? 2 : 4;
  for (std::size_t value = 0; value < colours; ++value) {
    palette[value] = imaging::kCgaColours[imaging::cga_colour_of(mode, static_cast<int>(value),
                                                                 prepared_.background_colour)];
  }
  output_.clear();
  // When PNG encoding fails, output_ stays empty and nothing is sent.
  if (!imaging::encode_indexed_png(imaging::width_of(mode), platform::kScreenHeight_px, pixels_,
                                   {palette.data(), colours}, png_)) {
    return;
  }
  const std::string cells = std::to_string(columns);
  const std::string lines = std::to_string(rows);
  // iTerm2 takes the whole file in one sequence, sized in cells, with the aspect ratio not kept so
  // that it fills them, ended by BEL.
  if (protocol_ == PixelProtocol::Iterm2) {
    output_ = "\033]1337;File=inline=1;size=" + std::to_string(png_.size()) + ";width=" + cells +
              ";height=" + lines + ";preserveAspectRatio=0:";
    append_base64(output_, png_.data(), png_.size());
    output_ += '\a';
    return;
  }
  // kitty: the PNG (f=100) in chunks, scaled to the cells, without a reply (q=2).
  std::string encoded;
  // The exact base64 length: 10 bytes give (12 / 3) * 4 = 16 digits.
  encoded.reserve((png_.size() + 2) / 3 * 4);
  append_base64(encoded, png_.data(), png_.size());
  // The at == 0 test sends one sequence even when there are no digits. With 9000 digits, chunks
  // start at 0, 4096 and 8192, and only the last has 8192 + 4096 >= 9000, so m runs 1, 1, 0.
  for (std::size_t at = 0; at < encoded.size() || at == 0; at += kKittyChunk) {
    const bool last = at + kKittyChunk >= encoded.size();
    if (at == 0) {
      // The first chunk carries every key; the following ones carry only m, whether more follow.
      output_ += "\033_Ga=T,f=100,t=d,q=2,C=1,c=";
      output_ += cells;
      output_ += ",r=";
      output_ += lines;
      output_ += ",m=";
    } else {
      output_ += "\033_Gm=";
    }
    output_ += last ? "0;" : "1;";
    // append clamps the count, so the last chunk takes just the digits left.
    output_.append(encoded, at, kKittyChunk);
    output_ += "\033\\";
  }
}

void ProtocolPixelEncoder::encode_sixel(int columns, int rows) {
  // The picture covers the cells' pixels whole, stretched as the monitor stretches it.
  const int width_px = columns * cell_size_.width_px;
  const int height_px = rows * cell_size_.height_px;
  // Rescaling happens only when the image size changes or prepare has reset the width.
  if (width_px != scaled_width_px_ || height_px != scaled_height_px_) {
    scale_values(pixels_, imaging::width_of(prepared_.mode), width_px, height_px, scaled_);
    scaled_width_px_ = width_px;
    scaled_height_px_ = height_px;
  }
  const int colours = prepared_.mode == GraphicsMode::Cga640 ? 2 : 4;
  std::array<std::uint32_t, 4> rgbs{};
  for (int value = 0; value < colours; ++value) {
    const imaging::Rgb rgb = imaging::kCgaColours[imaging::cga_colour_of(
        prepared_.mode, value, prepared_.background_colour)];
    rgbs[static_cast<std::size_t>(value)] =
        std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b;
  }
  encode_sixel_image(scaled_, width_px, height_px,
                     std::span(rgbs).first(static_cast<std::size_t>(colours)),
                     paper_painted_ ? Paper::Painted : Paper::Transparent, output_);
}

}  // namespace dwellkit::terminal

// Ownership of the new encoder passes to the caller, who deletes it through PixelEncoder.
dwellkit::terminal::PixelEncoder* dwellkit_pixels_open_encoder(int protocol, int cell_width_px,
                                                               int cell_height_px) {
  return new dwellkit::terminal::ProtocolPixelEncoder(
      static_cast<dwellkit::terminal::PixelProtocol>(protocol), {cell_width_px, cell_height_px});
}

// The protocol crosses the C boundary as the enumeration's integer value.
int dwellkit_pixels_protocol_from_environment(char** environment) {
  return static_cast<int>(dwellkit::terminal::chafa_protocol_from_environment(environment));
}

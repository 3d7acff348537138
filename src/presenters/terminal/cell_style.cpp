#include "presenters/terminal/cell_style.h"

#include <array>
#include <string_view>

namespace dwellkit::terminal {

namespace {

struct CgaColour {
  int terminal_colour;  // the terminal colour of the same meaning, 0-7
  int grey_level;       // 0 black, 1 dark, 2 light, 3 white: its brightness on a mono monitor
};

// Grey levels from the luminance of the CGA palette (000000, 0000AA, ... FFFFFF), bounded at
// 0.35 and 0.7, so that dark gray, blue, red and magenta read as dark and only the bright
// pastels, yellow and white as white.
// clang-format off
//                                        terminal  grey     CGA colour
constexpr auto kCgaColours = std::to_array<CgaColour>({
    {0, 0},  //  0 black
    {4, 1},  //  1 blue
    {2, 2},  //  2 green
    {6, 2},  //  3 cyan
    {1, 1},  //  4 red
    {5, 1},  //  5 magenta
    {3, 2},  //  6 brown: the terminal's yellow is the dark one
    {7, 2},  //  7 light gray
    {0, 1},  //  8 dark gray
    {4, 2},  //  9 light blue
    {2, 3},  // 10 light green
    {6, 3},  // 11 light cyan
    {1, 2},  // 12 light red
    {5, 2},  // 13 light magenta
    {3, 3},  // 14 yellow
    {7, 3},  // 15 white
});
// clang-format on

constexpr std::array<int, 4> kGreyOfLevel = {0, 8, 7, 15};

const CgaColour& cga(int colour) {
  return kCgaColours[static_cast<std::size_t>(colour & 0x0F)];
}

bool is_bright(int cga_colour) {
  return (cga_colour & 0x08) != 0;
}

// Red and light red carry the cautions; without colour they must still stand out from the text.
bool is_caution(int cga_colour) {
  return cga_colour == 4 || cga_colour == 12;
}

CellStyle monochrome_style(int foreground, int background) {
  CellStyle style;
  if (foreground == background) {
    style.hidden = true;
    return style;
  }
  const int ink = cga(foreground).grey_level;
  const int paper = cga(background).grey_level;
  style.underline = is_caution(foreground);
  if (paper > ink) {
    style.reverse = true;
    return style;
  }
  // The bright colours (dark gray, bright black, aside) bold, like the cautions; the dark ones dim.
  style.bold = style.underline || ink == 3 || (is_bright(foreground) && foreground != 8);
  style.dim = !style.bold && ink == 1;
  return style;
}

}  // namespace

ColourDepth colour_depth_for(const char* no_color, const char* term, bool has_colours,
                             int colours) {
  if (no_color != nullptr && no_color[0] != '\0') return ColourDepth::Monochrome;
  if (term != nullptr && std::string_view(term) == "dumb") return ColourDepth::Monochrome;
  if (!has_colours || colours < 8) return ColourDepth::Monochrome;
  return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

int terminal_colour_of(int cga_colour, ColourDepth depth) {
  const int base = cga(cga_colour).terminal_colour;
  return depth == ColourDepth::Sixteen && is_bright(cga_colour) ? base + 8 : base;
}

int grey_of(int cga_colour) {
  return kGreyOfLevel[static_cast<std::size_t>(cga(cga_colour).grey_level)];
}

CellStyle style_of(int foreground, int background, const TerminalColours& terminal) {
  foreground &= 0x0F;
  background &= 0x0F;
  if (terminal.depth == ColourDepth::Monochrome) return monochrome_style(foreground, background);

  CellStyle style;
  style.foreground = terminal_colour_of(foreground, terminal.depth);
  style.background = terminal_colour_of(background, terminal.depth);
  int pair = 0;
  if (terminal.depth == ColourDepth::Sixteen) {
    pair = 1 + foreground + 16 * background;
  } else {
    style.bold = is_bright(foreground);
    pair = 1 + (foreground & 0x07) + 8 * (background & 0x07);
  }
  const bool colours_exist =
      style.foreground < terminal.colours && style.background < terminal.colours;
  style.pair = colours_exist && pair < terminal.pairs ? pair : 0;
  return style;
}

CellStyle style_of_attribute(std::uint8_t attribute, bool greys, const TerminalColours& terminal) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  if (greys) {
    foreground = grey_of(foreground);
    background = grey_of(background);
  }
  return style_of(foreground, background, terminal);
}

namespace {

struct LineCode {
  std::uint8_t code;
  LineGlyph line;
};

// clang-format off
//                                        code  line glyph
constexpr auto kLineCodes = std::to_array<LineCode>({
    {0x04, LineGlyph::Diamond},      {0x07, LineGlyph::Bullet},
    {0x10, LineGlyph::ArrowRight},   {0x11, LineGlyph::ArrowLeft},
    {0x18, LineGlyph::ArrowUp},      {0x19, LineGlyph::ArrowDown},
    {0x1A, LineGlyph::ArrowRight},   {0x1B, LineGlyph::ArrowLeft},
    {0x1E, LineGlyph::ArrowUp},      {0x1F, LineGlyph::ArrowDown},
    {0x9C, LineGlyph::Sterling},
    {0xB0, LineGlyph::Shade},        {0xB1, LineGlyph::Shade},        {0xB2, LineGlyph::Shade},
    {0xB3, LineGlyph::Vertical},     {0xB4, LineGlyph::TeeRight},     {0xB5, LineGlyph::TeeRight},
    {0xB6, LineGlyph::TeeRight},     {0xB7, LineGlyph::UpperRight},   {0xB8, LineGlyph::UpperRight},
    {0xB9, LineGlyph::TeeRight},     {0xBA, LineGlyph::Vertical},     {0xBB, LineGlyph::UpperRight},
    {0xBC, LineGlyph::LowerRight},   {0xBD, LineGlyph::LowerRight},   {0xBE, LineGlyph::LowerRight},
    {0xBF, LineGlyph::UpperRight},   {0xC0, LineGlyph::LowerLeft},    {0xC1, LineGlyph::TeeUp},
    {0xC2, LineGlyph::TeeDown},      {0xC3, LineGlyph::TeeLeft},      {0xC4, LineGlyph::Horizontal},
    {0xC5, LineGlyph::Cross},        {0xC6, LineGlyph::TeeLeft},      {0xC7, LineGlyph::TeeLeft},
    {0xC8, LineGlyph::LowerLeft},    {0xC9, LineGlyph::UpperLeft},    {0xCA, LineGlyph::TeeUp},
    {0xCB, LineGlyph::TeeDown},      {0xCC, LineGlyph::TeeLeft},      {0xCD, LineGlyph::Horizontal},
    {0xCE, LineGlyph::Cross},        {0xCF, LineGlyph::TeeUp},        {0xD0, LineGlyph::TeeUp},
    {0xD1, LineGlyph::TeeDown},      {0xD2, LineGlyph::TeeDown},      {0xD3, LineGlyph::LowerLeft},
    {0xD4, LineGlyph::LowerLeft},    {0xD5, LineGlyph::UpperLeft},    {0xD6, LineGlyph::UpperLeft},
    {0xD7, LineGlyph::Cross},        {0xD8, LineGlyph::Cross},        {0xD9, LineGlyph::LowerRight},
    {0xDA, LineGlyph::UpperLeft},    {0xDB, LineGlyph::Block},        {0xDC, LineGlyph::Block},
    {0xDD, LineGlyph::Block},        {0xDE, LineGlyph::Block},        {0xDF, LineGlyph::Block},
    {0xE3, LineGlyph::Pi},           {0xF1, LineGlyph::PlusMinus},    {0xF2, LineGlyph::GreaterEqual},
    {0xF3, LineGlyph::LessEqual},    {0xF8, LineGlyph::Degree},       {0xF9, LineGlyph::Bullet},
    {0xFA, LineGlyph::Bullet},       {0xFE, LineGlyph::Block},
});

// The nearest ASCII character of every code, sixteen to a line; used where no line glyph fits.
constexpr std::string_view kAsciiOf =
    " oo****oooooo***"   // 0x00 smileys, card suits, bullets, gender signs, notes, sun
    "><|!PS_|^v><L-^v"   // 0x10 pointers and arrows
    " !\"#$%&'()*+,-./"  // 0x20
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~^"   // 0x70, 0x7F the house
    "CueaaaaceeeiiiAA"   // 0x80 accented letters
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--%%!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0 shades and box drawing
    "++++-++++++++-++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFOOd8fen"   // 0xE0 Greek letters and mathematics
    "=+><()/~o..vn2# ";  // 0xF0
// clang-format on
static_assert(kAsciiOf.size() == 256);

}  // namespace

FallbackGlyph fallback_glyph(std::uint8_t code) {
  FallbackGlyph glyph;
  glyph.ascii = kAsciiOf[code];
  for (const LineCode& row : kLineCodes) {
    if (row.code == code) glyph.line = row.line;
  }
  return glyph;
}

}  // namespace dwellkit::terminal

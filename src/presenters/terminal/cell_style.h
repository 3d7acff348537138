// How a cell of the virtual PC's screen looks on a terminal: its CGA colours as terminal colours
// (or, on a monochrome terminal, as bold, dim, underline and reverse video), and its code-page-437
// glyph where the terminal cannot show Unicode. Pure functions, free of curses, so they can be
// tested.
#pragma once

#include <cstdint>

namespace dwellkit::terminal {

enum class ColourDepth : std::uint8_t {
  Monochrome,  // no colours: shown as on a monochrome monitor
  Eight,       // eight colours: bright foregrounds as bold
  Sixteen,     // the bright colours as colours 8-15
};

struct TerminalColours {
  ColourDepth depth = ColourDepth::Monochrome;
  int colours = 0;  // COLORS
  int pairs = 0;    // COLOR_PAIRS
};

// NO_COLOR set and not empty, TERM=dumb, or a terminal with fewer than eight colours is
// monochrome. Either environment value may be null.
ColourDepth colour_depth_for(const char* no_color, const char* term, bool has_colours, int colours);

// The terminal colour number (curses and ANSI numbering: 0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 their bright forms) of a CGA colour 0-15. Brown is
// the terminal's yellow; on an eight-colour terminal the bright forms fall back to their base.
int terminal_colour_of(int cga_colour, ColourDepth depth);

// The grey (CGA 0 black, 8 dark gray, 7 light gray or 15 white) closest in brightness to a CGA
// colour, for the black-and-white text mode. Only black stays black.
int grey_of(int cga_colour);

struct CellStyle {
  int pair = 0;        // colour pair to use; 0 is the terminal's own colours
  int foreground = 0;  // terminal colour numbers of the pair (when pair is not 0)
  int background = 0;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool underline = false;
  bool hidden = false;  // text in its own background colour: show a blank
};

// The style of text in CGA colours foreground (0-15) on background (0-15). Pairs are numbered
// 1 + fg + 16 x bg on terminals with sixteen colours and 1 + fg + 8 x bg on eight; a pair the
// terminal does not have, or a colour number it does not have, gives pair 0.
CellStyle style_of(int foreground, int background, const TerminalColours& terminal);

// The style of a text attribute; greys for the black-and-white text mode.
CellStyle style_of_attribute(std::uint8_t attribute, bool greys, const TerminalColours& terminal);

// Line-drawing and symbol characters that curses can draw without Unicode (its ACS set).
enum class LineGlyph : std::uint8_t {
  None,
  Horizontal,
  Vertical,
  UpperLeft,
  UpperRight,
  LowerLeft,
  LowerRight,
  TeeLeft,   // ├: the stem points right
  TeeRight,  // ┤
  TeeDown,   // ┬
  TeeUp,     // ┴
  Cross,
  Block,
  Shade,
  Degree,
  PlusMinus,
  Bullet,
  LessEqual,
  GreaterEqual,
  Pi,
  Sterling,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Diamond,
};

// What a non-Unicode terminal shows for a code-page-437 code: a line-drawing character (double
// lines drawn single), or else the nearest ASCII character.
struct FallbackGlyph {
  LineGlyph line = LineGlyph::None;
  char ascii = ' ';
};

FallbackGlyph fallback_glyph(std::uint8_t code);

}  // namespace dwellkit::terminal

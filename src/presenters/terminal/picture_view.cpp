#include "presenters/terminal/picture_view.h"

namespace dwellkit::terminal {

void draw_graphics_screen(const ScreenArea& area, const platform::Pc& pc, GraphicsProtocol) {
  const platform::GraphicsKernel& graphics = pc.graphics();
  // The four-colour mode paints its background colour; the two-colour mode is white on black.
  const bool four_colours = graphics.mode() == platform::GraphicsMode::Cga320Palette1;
  const int background = four_colours ? int{graphics.background_colour()} : int{platform::kBlack};
  const int ink = four_colours ? int{platform::kLightCyan} : int{platform::kWhite};
  const CellStyle paper = style_of(ink, background, area.colours);
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < kAreaColumns; ++column) put_code(area, row, column, ' ', paper);
  }
  // A pixel of the four-colour mode is two of the other mode wide.
  const int pixels_per_column = four_colours ? 4 : 8;
  for (const platform::Caption& caption : graphics.captions()) {
    const int row = caption.y_px / 8;
    int column = caption.x_px / pixels_per_column;
    for (char code : caption.view()) {
      if (row >= 0 && row < kAreaRows && column >= 0 && column < kAreaColumns) {
        put_code(area, row, column, static_cast<std::uint8_t>(code), paper);
      }
      ++column;
    }
  }
}

}  // namespace dwellkit::terminal

// Graphics screens dumped as the monitor shows them: 640x480 PNGs in the CGA colours.
#include <cstdio>

#include "imaging/cga_picture.h"
#include "imaging/png_loader.h"
#include "presenters/headless/run_headless.h"

namespace dwellkit::headless {

bool write_picture_dump(const std::filesystem::path& directory, std::size_t number,
                        const Snapshot& snapshot) {
  char name[16];
  std::snprintf(name, sizeof name, "%03zu.png", number);
  const imaging::Image image = imaging::render_monitor(
      snapshot.frame_buffer, snapshot.graphics_mode, snapshot.background_colour);
  // libpng is loaded only by runs that write a picture.
  const imaging::PngFunctions* png = imaging::png_functions();
  std::string error;
  return png != nullptr && png->write_png((directory / name).string(), image, error);
}

}  // namespace dwellkit::headless

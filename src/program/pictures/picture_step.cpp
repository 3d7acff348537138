/*
 * Shows a picture step and leaves it: the step's file name is put in the session's picture store
 * before load_picture reads it, and the text mode comes back only when the next screen is not a
 * picture.
 */
#include "program/pictures/picture_step.h"

#include "platform/pc.h"
#include "program/pictures/picture_loader.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

void draw_picture(Session& session, const PictureStep& step) {
  platform::Pc& pc = session.pc;
  set_picture_name(session.pictures, step.file_name);
  if (!pc.graphics().graphics_on()) pc.graphics().setgraphmode(kPictureMode);
  load_picture(session);
  for (const PictureCaption& caption : step.captions) {
    pc.graphics().outtextxy(caption.x_px, caption.y_px, caption.text);
  }
}

void leave_picture(Session& session, const Screen& next) {
  if (next.kind != ScreenKind::Picture) session.pc.graphics().restorecrtmode();
}

// step indexes the section's pictures directly; show_screen reaches this only after screen_exists
// accepts the screen.
void draw_picture_step(Session& session, SectionId section, std::uint8_t step) {
  draw_picture(session, section_of(section).pictures[step]);
}

}  // namespace dwellkit::program

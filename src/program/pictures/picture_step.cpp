#include "program/pictures/picture_step.h"

#include <algorithm>

#include "platform/pc.h"
#include "program/pictures/picture_loader.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

const KeyTarget* find_letter(const PictureStep& step, std::uint8_t code) {
  const std::uint8_t letter = platform::toupper(code);
  for (const KeyTarget& key : step.keys) {
    if (platform::toupper(static_cast<std::uint8_t>(key.letter)) == letter) return &key;
  }
  return nullptr;
}

}  // namespace

Screen show_picture(Session& session, const PictureStep& step) {
  platform::Pc& pc = session.pc;
  set_picture_name(session.pictures, step.file_name);
  if (!pc.graphics().graphics_on()) pc.graphics().setgraphmode(kPictureMode);
  load_picture(session);
  for (const PictureCaption& caption : step.captions) {
    pc.graphics().outtextxy(caption.x_px, caption.y_px, caption.text);
  }
  for (;;) {
    const KeyTarget* key = find_letter(step, pc.getch());
    if (key == nullptr) continue;
    if (key->target.kind != ScreenKind::Picture) pc.graphics().restorecrtmode();
    return key->target;
  }
}

Screen show_picture_step(Session& session, SectionId section, std::uint8_t step) {
  const auto steps = section_of(section).pictures;
  // A step the section does not have leaves any graphics mode for the main menu.
  if (step >= steps.size()) {
    session.pc.graphics().restorecrtmode();
    return Screen::main_menu();
  }
  return show_picture(session, steps[step]);
}

}  // namespace dwellkit::program

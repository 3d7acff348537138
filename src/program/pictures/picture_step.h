// Picture screens: one piece of code shows any picture step of any chain.
#pragma once

#include "program/guide/model.h"
#include "program/screen.h"
#include "program/session.h"

namespace dwellkit::program {

// Shows one step: names its file, enters the picture mode when the screen is still in a text mode
// (the first step of a chain), loads the picture and draws the captions in order. The step's
// letters are read by the navigation loop.
void draw_picture(Session& session, const PictureStep& step);

// A target outside the chain gets the text mode back before it draws itself.
void leave_picture(Session& session, const Screen& next);

}  // namespace dwellkit::program

// Picture screens: one piece of code shows any picture step of any chain.
#pragma once

#include "program/guide/model.h"
#include "program/screen.h"
#include "program/session.h"

namespace dwellkit::program {

// Shows one step: names its file, enters the picture mode when the screen is still in a text mode
// (the first step of a chain), loads the picture, draws the captions in order and waits for one
// of the step's letters in either case. A target outside the chain gets the text mode back before
// it draws itself.
Screen show_picture(Session& session, const PictureStep& step);

}  // namespace dwellkit::program

// What each picture shows, in words, for those who cannot see it: kept beside the drawing and its
// labels in art/ (NAME.about) and compiled into the program from there by the build. The linear
// presenter reads it before a picture's labels; the PDF prints it under the picture.
#pragma once

#include <span>
#include <string_view>

namespace dwellkit::program {

// A label drawn in the picture, where the art puts it (top-left corner, screen pixels).
struct PictureLabel {
  int x_px;
  int y_px;
  std::string_view text;
};

struct PictureDescription {
  std::string_view name;         // the picture's file name without ".pic": "jumpstrt"
  std::string_view title;        // "Jump-starting a car"
  std::string_view description;  // one or two sentences: what it shows and where the parts are
  std::span<const PictureLabel> labels;  // in the order the art lists them
};

// The description of a picture by its file name, with or without ".pic", in any case; nullptr for
// a picture the art does not have.
const PictureDescription* picture_description(std::string_view file_name);

// Every picture of the art, in the build's picture order.
std::span<const PictureDescription> picture_descriptions();

}  // namespace dwellkit::program

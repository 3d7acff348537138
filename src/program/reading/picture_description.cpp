/*
 * Finds a picture's description by a linear scan of the compiled table, first match first,
 * comparing names case-insensitively after dropping a trailing ".pic".
 */
#include "program/reading/picture_description.h"

#include <algorithm>
#include <cctype>

#include "picture_descriptions.inc"

namespace dwellkit::program {

namespace {

bool same_name(std::string_view name, std::string_view file_name) {
  // Longer than four only, so a bare ".pic" is compared whole; "JUMPSTRT.PIC" becomes "JUMPSTRT",
  // which matches "jumpstrt".
  if (file_name.size() > 4) {
    std::string_view extension = file_name.substr(file_name.size() - 4);
    if (std::ranges::equal(extension, std::string_view(".pic"), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      file_name.remove_suffix(4);
    }
  }
  // Only the file name's characters are lowered, so a table name must be in lower case to match.
  return std::ranges::equal(name, file_name, [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

const PictureDescription* picture_description(std::string_view file_name) {
  for (const PictureDescription& picture : kPictureDescriptions) {
    if (same_name(picture.name, file_name)) return &picture;
  }
  return nullptr;
}

std::span<const PictureDescription> picture_descriptions() {
  return kPictureDescriptions;
}

}  // namespace dwellkit::program

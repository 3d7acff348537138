/*
 * Numbers a section's pictures by distinct file, in the order each file first appears, and titles
 * a step's picture by its description or else by that number. picture_number_of rebuilds the
 * distinct list on every call.
 */
#include "web/guide_places.h"

#include <set>
#include <string_view>

#include "program/reading/picture_description.h"

namespace dwellkit::web {

std::vector<std::size_t> distinct_picture_steps(const program::GuideSection& section) {
  std::vector<std::size_t> steps;
  std::set<std::string_view> seen;
  for (std::size_t step = 0; step < section.pictures.size(); ++step) {
    // Only a file's first step is kept, so files a, b, a give steps 0 and 1.
    if (seen.insert(section.pictures[step].file_name).second) steps.push_back(step);
  }
  return steps;
}

std::string picture_title(const program::GuideSection& section, std::size_t step) {
  if (step < section.pictures.size()) {
    if (const program::PictureDescription* about =
            program::picture_description(section.pictures[step].file_name)) {
      return std::string(about->title);
    }
  }
  return "Picture " + std::to_string(picture_number_of(section, step));
}

int picture_number_of(const program::GuideSection& section, std::size_t step) {
  if (step >= section.pictures.size()) return 0;
  const std::vector<std::size_t> steps = distinct_picture_steps(section);
  for (std::size_t at = 0; at < steps.size(); ++at) {
    // Step 2 of a, b, a shares step 0's file, so it is picture 1.
    if (section.pictures[steps[at]].file_name == section.pictures[step].file_name) {
      return static_cast<int>(at) + 1;
    }
  }
  return 0;
}

}  // namespace dwellkit::web

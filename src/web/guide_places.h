// The places of a guide the web shows beside its pages: its pictures, each once however many
// steps show it, in the order the guide reaches them, and what each is called.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "program/guide/model.h"

namespace dwellkit::web {

// The first step of each distinct picture file of the section.
std::vector<std::size_t> distinct_picture_steps(const program::GuideSection& section);

// What a picture step shows, by its art's title; "Picture N" for one the art has no title for.
std::string picture_title(const program::GuideSection& section, std::size_t step);

// The picture number (from 1) that shows step's file; 0 when none does.
int picture_number_of(const program::GuideSection& section, std::size_t step);

}  // namespace dwellkit::web

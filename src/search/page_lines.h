// A place of a guide as the search reads it, from the program's own text of it: the index build
// reads pages through it, and --find fills in the places the index keeps no text of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/screen.h"
#include "search/record.h"

namespace dwellkit::search {

// The title, then each entry in reading order (a trouble, each of its causes followed by that
// cause's remedies), each with its own number. None when the guide of letter has no such page
// (page from 1).
std::vector<Line> page_lines(char letter, int page);

// The place then_keys lead to from the page, whole: the guide's name, the place's, and its lines:
// the page's own when the keys are none; a picture's, as the line that offered it, its captions,
// and the text drawn into it, row by row. Nothing for a place whose text only its screen shows (a
// side page), or that the keys do not reach.
std::optional<Record> place_shown(char letter, int page, std::string_view then_keys);

// The line of a guide's screen that offers a key, if it shows one: it starts with the letter in
// parentheses ("(V) VIEW RECEPTICLE SCHEMATIC").
std::string offer_on(const program::Screen& screen, char letter);

}  // namespace dwellkit::search

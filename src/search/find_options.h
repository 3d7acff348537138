// How --find writes what it finds, as the command line asked.
#pragma once

#include "search/record.h"

namespace dwellkit::search {

struct FindOptions {
  bool every_line = false;  // --all: each place's troubles whole, as the guide shows them
  bool linear = false;      // the caller reads with --linear, so the open command does too
  // The places' text, which the index leaves to the program that opens it: by default the text
  // the index build wrote beside the index (search/place_texts.h).
  PlaceSource place_shown = nullptr;
};

}  // namespace dwellkit::search

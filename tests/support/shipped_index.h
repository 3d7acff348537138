// The search index the build staged beside the programs, opened once for a test binary.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "search/index_format.h"
#include "search/page_lines.h"
#include "search/ranking.h"

namespace dwellkit::testing {

inline const search::GuideIndex& shipped() {
  static const search::GuideIndex index = [] {
    platform::Outcome<search::GuideIndex> opened = search::GuideIndex::open(
        std::string(DWELLKIT_RUN_DIR) + "/" + search::kIndexFileName, &search::place_shown);
    if (!opened) {
      ADD_FAILURE() << opened.error().message;
      std::abort();
    }
    return std::move(*opened);
  }();
  return index;
}

}  // namespace dwellkit::testing

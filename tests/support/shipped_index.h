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
    std::string error;
    std::optional<search::GuideIndex> opened = search::GuideIndex::open(
        std::string(DWELLKIT_RUN_DIR) + "/" + search::kIndexFileName, error, &search::place_shown);
    if (!opened) {
      ADD_FAILURE() << error;
      std::abort();
    }
    return std::move(*opened);
  }();
  return index;
}

}  // namespace dwellkit::testing

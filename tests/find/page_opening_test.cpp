// Opening a guide at a page: pages outside a guide and letters without a guide are refused with a
// reason. (That the page opened is the screen paging leaves is checked on the command line.)
#include "search/page_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dwellkit::search {
namespace {

struct Refusal {
  char letter;
  int page;
  std::string_view reason;
};

TEST(PageOpening, RefusesPagesOutsideTheGuideAndLettersWithoutOne) {
  const std::vector<Refusal> refusals = {
      {'D', 0, "--page=0: the electrical repair guide (D) has pages 1 to 4"},
      {'d', 5, "--page=5: the electrical repair guide (D) has pages 1 to 4"},
      {'Q', 1, "--page needs the letter of a guide, not \"Q\""},
      {'x', 1, "--page needs the letter of a guide, not \"x\""},
  };
  for (const Refusal& refusal : refusals) {
    const PageOpening opening = open_at_page(refusal.letter, refusal.page);
    EXPECT_EQ(opening.error, refusal.reason);
    EXPECT_TRUE(opening.typed_ahead.empty());
  }
  EXPECT_EQ(open_at_page('f', 3).typed_ahead, (std::vector<std::uint8_t>{'C', 'C'}));
  EXPECT_FALSE(open_at_page('f', 3).companion_page);
  // The companion's guides: the main program answers the insert-disk prompt and hands the page
  // over; the companion pages there itself. The companion has no main-program guide.
  EXPECT_EQ(open_at_page('H', 3).typed_ahead.size(), 1u);
  EXPECT_EQ(open_at_page('H', 3).companion_page, 3);
  EXPECT_EQ(open_companion_at_page('h', 3).typed_ahead, (std::vector<std::uint8_t>{'C', 'C'}));
  EXPECT_FALSE(open_companion_at_page('D', 1).error.empty());
}

}  // namespace
}  // namespace dwellkit::search

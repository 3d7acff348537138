// Opening a guide at a page: the screen is the one paging there leaves, for every guide's last
// page; pages outside a guide and letters without a guide are refused with a reason.
#include "search/page_opening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "presenters/headless/headless.h"
#include "program/program.h"
#include "search/guide_index.h"

namespace dwellkit::search {
namespace {

// The screen at the first key wait after typed_ahead was queued and script typed.
headless::Snapshot screen_after(char letter, const std::vector<std::uint8_t>& typed_ahead,
                                std::string_view script) {
  headless::HeadlessHost host(*headless::parse_key_script(script));
  platform::SimulatedClock clock;
  platform::PosixProcessServices process;
  platform::Pc pc(host, clock, process);
  for (std::uint8_t code : typed_ahead) pc.keys().push(code);
  std::vector<headless::Snapshot> shown;
  host.on_wait(
      [&](const platform::Pc& waiting) { shown.push_back(headless::take_snapshot(waiting)); });
  try {
    program::run_program(pc, letter);
  } catch (const platform::ProgramExit&) {
  }
  return shown.back();
}

TEST(PageOpening, EveryGuidesLastPageIsTheScreenPagingThereLeaves) {
  for (char letter : std::string_view("ABCDEFG")) {
    const int pages = *guide_page_count(letter);
    const PageOpening opening = open_at_page(letter, pages);
    ASSERT_TRUE(opening.error.empty()) << letter;
    const headless::Snapshot opened = screen_after(letter, opening.typed_ahead, "");
    const headless::Snapshot paged =
        screen_after(letter, {}, std::string(static_cast<std::size_t>(pages - 1), 'C'));
    EXPECT_EQ(opened.to_text(), paged.to_text()) << letter;
    EXPECT_EQ(opened.cells, paged.cells) << letter;
    EXPECT_EQ(opened.text_mode, paged.text_mode) << letter;
  }
}

struct Refusal {
  char letter;
  int page;
  std::string_view reason;
};

TEST(PageOpening, RefusesPagesOutsideTheGuideAndLettersWithoutOne) {
  const std::vector<Refusal> refusals = {
      {'D', 0, "--page=0: the electrical repair guide (D) has pages 1 to 4"},
      {'d', 5, "--page=5: the electrical repair guide (D) has pages 1 to 4"},
      {'Q', 1, "--page needs the letter of a guide (A to G here), not \"Q\""},
      {'x', 1, "--page needs the letter of a guide (A to G here), not \"x\""},
  };
  for (const Refusal& refusal : refusals) {
    const PageOpening opening = open_at_page(refusal.letter, refusal.page);
    EXPECT_EQ(opening.error, refusal.reason);
    EXPECT_TRUE(opening.typed_ahead.empty());
  }
  EXPECT_EQ(open_at_page('f', 3).typed_ahead, (std::vector<std::uint8_t>{'C', 'C'}));
}

}  // namespace
}  // namespace dwellkit::search

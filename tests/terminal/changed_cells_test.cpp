// Only the cells that changed are written at a key: a screen drawn over another must look
// exactly like the same screen repainted in full, colours included.
#include <gtest/gtest.h>

#include <string>

#include "support/commands.h"
#include "tmux_pane.h"

namespace dwellkit::testing {
namespace {

constexpr const char* kPrompt = "ENTER LETTER OF PROGRAM DESIRED";

// The pane once two captures in a row agree: the screen has stopped changing.
std::string settled_capture(const TmuxPane& pane) {
  std::string last = pane.capture(true);
  wait_until([&] {
    const std::string now = pane.capture(true);
    const bool same = now == last;
    last = now;
    return same;
  });
  return last;
}

// The screen as drawn by changes must equal the screen repainted in full, which a resize forces.
void expect_as_repainted_in_full(const TmuxPane& pane) {
  const std::string by_changes = settled_capture(pane);
  pane.resize(82, 25);
  ASSERT_TRUE(wait_until([&] { return pane.capture(true) != by_changes; }));
  pane.resize(80, 25);
  EXPECT_TRUE(wait_until([&] { return pane.capture(true) == by_changes; }))
      << "drawn by changes:\n"
      << by_changes << "\nrepainted:\n"
      << pane.capture(true);
}

TEST(ChangedCells, AScreenDrawnOverAnotherLooksAsWhenRepaintedInFull) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TmuxPane pane("cd " + shell_quote(DWELLKIT_RUN_DIR) + " && exec env -u NO_COLOR ./dwellkit X", 80,
                25);
  ASSERT_TRUE(pane.started());
  ASSERT_TRUE(pane.wait_for_text(kPrompt)) << pane.capture();

  // The quit question over the menu, then the menu over the question.
  pane.send_keys("q");
  ASSERT_TRUE(pane.wait_for_text("(Y)ES / (N)O")) << pane.capture();
  expect_as_repainted_in_full(pane);
  pane.send_keys("n");
  ASSERT_TRUE(pane.wait_for_text(kPrompt)) << pane.capture();
  expect_as_repainted_in_full(pane);

  // A repair table's second page over its first, and the first over the second.
  pane.send_keys("D");
  ASSERT_TRUE(pane.wait_for_text("(C)ontinue")) << pane.capture();
  const std::string first_page = settled_capture(pane);
  pane.send_keys("C");
  ASSERT_TRUE(wait_until([&] { return pane.capture(true) != first_page; }));
  const std::string second_page = settled_capture(pane);
  expect_as_repainted_in_full(pane);
  pane.send_keys("B");
  ASSERT_TRUE(wait_until([&] { return pane.capture(true) != second_page; }));
  expect_as_repainted_in_full(pane);
}

}  // namespace
}  // namespace dwellkit::testing

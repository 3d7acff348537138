// A linear run at a terminal: the lines typed while the command interpreter runs are its input,
// and the Enter that sent the print key is not taken for an empty answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/staged_programs.h"
#include "tmux_pane.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

TEST(LinearInTerminal, TypedLinesReachTheInterpreter) {
  if (!tmux_available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  const fs::path answer = dir / "answer";
  const fs::path interpreter = write_script(
      dir / "interpreter", "printf 'Printer ready? '\nread answer\necho \"[$answer]\" > " +
                               shell_quote(answer.string()) + "\n");
  TmuxPane pane("COMSPEC=" + shell_quote(interpreter.string()) + " exec " +
                    shell_quote(staged("dwellkit").string()) + " --linear C",
                100, 40);
  ASSERT_TRUE(pane.started());
  // Through the electrical maintenance guide to its mini-menu, a line for each key.
  ASSERT_TRUE(wait_until([&] {
    if (pane.capture().find("Menu. R: ") != std::string::npos) return true;
    pane.send_keys("c");
    pane.send_named_keys("Enter");
    return false;
  })) << pane.capture();
  pane.send_keys("p");
  pane.send_named_keys("Enter");
  ASSERT_TRUE(pane.wait_for_text("Printer ready?")) << pane.capture();
  pane.send_keys("yes");
  pane.send_named_keys("Enter");
  EXPECT_TRUE(wait_until([&] { return read_file(answer) == "[yes]\n"; }))
      << read_file(answer) << pane.capture();
}

}  // namespace
}  // namespace dwellkit::testing

// A whole run through the linear presenter, its keys fed from a pipe as a screen reader's user
// types them: a guide, its pictures, the main menu, the quit question.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "presenters/linear/linear_host.h"

namespace dwellkit::linear {
namespace {

struct LinearRun {
  int status = 0;
  std::string out;
};

LinearRun run_fed(std::optional<char> preset, std::string_view typed) {
  int pipe_fds[2];
  EXPECT_EQ(::pipe(pipe_fds), 0);
  EXPECT_EQ(::write(pipe_fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  ::close(pipe_fds[1]);
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = ::open_memstream(&buffer, &size);
  LinearRun run;
  run.status = run_linear(preset, pipe_fds[0], out);
  std::fclose(out);
  run.out.assign(buffer, size);
  std::free(buffer);
  ::close(pipe_fds[0]);
  return run;
}

// Where each text first appears after the one before; npos when it is missing or out of order.
std::vector<std::size_t> positions_in_order(const std::string& out,
                                            const std::vector<std::string_view>& texts) {
  std::vector<std::size_t> positions;
  std::size_t from = 0;
  for (std::string_view text : texts) {
    const std::size_t at = out.find(text, from);
    positions.push_back(at);
    if (at != std::string::npos) from = at + text.size();
  }
  return positions;
}

std::size_t count_of(const std::string& out, std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) {
    ++count;
  }
  return count;
}

TEST(LinearRun, ReadsAGuideItsPicturesTheMenuAndTheQuitQuestionAsPlainLines) {
  // Each key on a line of its own, as a line-buffered reader sends them; <Up> means nothing on a
  // page.
  const LinearRun run = run_fed('D', "c\n<Up>\nc\nc\nc\nv\nv\nr\nq\ny\n");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string_view> in_order = {
      "ELECTRICL REPAIR GUIDE",
      "TROUBLE",
      "1.  No power",
      "4.  Excessively warm",      // page 2: its changed rows only
      "6.  Circuit breaker will",  // page 4
      "(V) VIEW ELECTRICAL SCHEMATIC",
      "(R) RETURN TO ELECTRICAL MENU",  // the schematic's captions
      "(V) VIEW RECEPTICLE SCHEMATIC",
      "(R) RETURN TO MAIN",
      "(E) ELECTRICAL MAINTENANCE MENU",
      "MAIN MENU",
      "Are you sure you want to exit program ?",
      "(Y)ES / (N)O",
  };
  const std::vector<std::size_t> positions = positions_in_order(run.out, in_order);
  for (std::size_t at = 0; at < in_order.size(); ++at) {
    EXPECT_NE(positions[at], std::string::npos) << in_order[at] << "\n" << run.out;
  }
  // The frame, title and heads stay on screen from page to page: they are read once.
  EXPECT_EQ(count_of(run.out, "ELECTRICL REPAIR GUIDE"), 1u);
  EXPECT_EQ(count_of(run.out, "(C)ontinue"), 1u);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  // No box drawing (U+2500-U+259F: E2 94 80 to E2 96 9F in UTF-8), no trailing blanks.
  EXPECT_EQ(run.out.find("\xE2\x95"), std::string::npos);
  EXPECT_EQ(run.out.find("\xE2\x94"), std::string::npos);
  EXPECT_EQ(run.out.find(" \n"), std::string::npos);
}

TEST(LinearRun, EndOfInputEndsTheRunAndAnUnknownKeyNameIsSkipped) {
  const LinearRun run = run_fed('D', "<NoSuchKey>c");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("2.  No power to a room or"), std::string::npos);
  EXPECT_NE(run.out.find("4.  Excessively warm"), std::string::npos);
}

}  // namespace
}  // namespace dwellkit::linear

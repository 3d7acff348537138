// The print files as a printer takes them: plain ASCII in CR LF lines of at most 79 characters,
// pages that fit a letter sheet, each ended by a form feed; and in the four check lists, as many
// date boxes for each task as times it falls due in a year.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace dwellkit::testing {
namespace {

constexpr std::size_t kMaxLineLength = 79;
// Six lines an inch on an 11-inch sheet, less the half-inch margins a text filter keeps.
constexpr std::size_t kMaxPageLines = 60;

std::string read_data_file(const std::string& name) {
  return read_file(std::filesystem::path(DWELLKIT_SOURCE_DIR) / "data" / name);
}

// What in bytes would not print as laid out: each kind of fault once, where it first shows.
std::vector<std::string> print_faults(std::string_view bytes) {
  std::vector<std::string> faults;
  std::vector<std::string> kinds;
  std::size_t page = 1;
  std::size_t line = 1;
  const auto fault = [&](const std::string& kind) {
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return;
    kinds.push_back(kind);
    faults.push_back("page " + std::to_string(page) + " line " + std::to_string(line) + ": " +
                     kind);
  };
  std::size_t column = 0;
  std::size_t page_lines = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c == '\r') {
      if (at + 1 == bytes.size() || bytes[at + 1] != '\n') fault("CR without LF");
    } else if (c == '\n') {
      if (at == 0 || bytes[at - 1] != '\r') fault("LF without CR");
      ++line;
      ++page_lines;
      column = 0;
    } else if (c == '\f') {
      if (column != 0) fault("form feed inside a line");
      if (page_lines == 0) fault("empty page");
      if (page_lines > kMaxPageLines) fault(std::to_string(page_lines) + " lines on the page");
      ++page;
      line = 1;
      page_lines = 0;
    } else if (c < ' ' || c > '~') {
      fault("byte " + std::to_string(static_cast<unsigned char>(c)));
    } else if (++column == kMaxLineLength + 1) {
      fault("longer than 79 characters");
    }
  }
  if (bytes.empty() || bytes.back() != '\f') fault("no form feed at the end");
  return faults;
}

struct Frequency {
  std::string_view says;
  int boxes;  // a year of dates
};

// clang-format off
constexpr auto kFrequencies = std::to_array<Frequency>({
    {"Monthly",          12},
    {"Every 30 days",    12},
    {"Every 6-8 weeks",   8},
    {"Every 60-90 days",  6},
    {"Every 90 days",     4},
    {"Every 6 months",    2},
    {"Twice a year",      2},
    {"Yearly",            1},
    {"Each spring",       1},
    {"Each fall",         1},
    {"Every 2 years",     1},
    {"Every 5 years",     1},
    // The car's list counts a year of about 12,000 miles.
    {"5,000-7,500 mi",    2},
    {"5,000-8,000 mi",    2},
    {"Each oil change",   2},
});
// clang-format on

constexpr std::string_view kTaskMark = "  [ ] ";
constexpr std::size_t kFrequencyColumn = 64;
constexpr std::string_view kDateBox = "__/__";

std::vector<std::string> lines_of(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : bytes) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else if (c != '\r' && c != '\f') {
      current += c;
    }
  }
  return lines;
}

std::size_t count_of(std::string_view line, std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = line.find(word); at != std::string_view::npos;
       at = line.find(word, at + word.size()))
    ++count;
  return count;
}

// A task is a line that starts with its tick box and names its frequency from column 64; its
// block runs to the next empty line and holds its date boxes.
std::vector<std::string> date_box_faults(std::string_view bytes) {
  std::vector<std::string> faults;
  const std::vector<std::string> lines = lines_of(bytes);
  int tasks = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].starts_with(kTaskMark)) continue;
    ++tasks;
    const std::string where = "task at line " + std::to_string(at + 1);
    std::string says = lines[at].size() >= kFrequencyColumn ? lines[at].substr(kFrequencyColumn - 1)
                                                            : std::string();
    says.erase(says.find_last_not_of(' ') + 1);
    std::size_t boxes = 0;
    for (std::size_t next = at + 1; next < lines.size() && !lines[next].empty(); ++next) {
      boxes += count_of(lines[next], kDateBox);
    }
    const Frequency* frequency = nullptr;
    for (const Frequency& known : kFrequencies) {
      if (known.says == says) frequency = &known;
    }
    if (frequency == nullptr) {
      faults.push_back(where + ": no known frequency in \"" + says + "\"");
    } else if (boxes != static_cast<std::size_t>(frequency->boxes)) {
      faults.push_back(where + ": " + std::to_string(boxes) + " date boxes for \"" + says + "\"");
    }
  }
  if (tasks == 0) faults.emplace_back("no tasks");
  return faults;
}

std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  return all;
}

class PrintFile : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintFile, PrintsAsLaidOut) {
  const std::string bytes = read_data_file(GetParam());
  ASSERT_FALSE(bytes.empty()) << GetParam();
  EXPECT_EQ(joined(print_faults(bytes)), "");
}

INSTANTIATE_TEST_SUITE_P(Data, PrintFile,
                         ::testing::Values("elclist.prn", "htglist.prn", "aclist.prn",
                                           "plumlist.prn", "applist.prn", "autolist.prn",
                                           "toollist.prn", "print.doc"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

class CheckList : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckList, GivesEachTaskAYearOfDateBoxes) {
  EXPECT_EQ(joined(date_box_faults(read_data_file(GetParam()))), "");
}

INSTANTIATE_TEST_SUITE_P(Data, CheckList,
                         ::testing::Values("elclist.prn", "htglist.prn", "aclist.prn",
                                           "plumlist.prn", "applist.prn", "autolist.prn"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

struct BadFile {
  const char* what;
  std::string bytes;
};

// Each of these must be caught, or the checks above could pass a file that misprints.
TEST(PrintFileChecks, CatchEveryKindOfFault) {
  const std::string six_boxes = "      Done on: __/__ __/__ __/__ __/__ __/__ __/__\r\n";
  const auto task = [](std::string_view says) {
    std::string line = "  [ ] Test the alarms.";
    line.resize(kFrequencyColumn - 1, ' ');
    return line + std::string(says) + "\r\n";
  };
  std::string long_page;
  for (std::size_t line = 0; line <= kMaxPageLines; ++line) long_page += "x\r\n";
  const auto bad = std::to_array<BadFile>({
      {"LF alone", "one\ntwo\r\n\f"},
      {"CR alone", "one\rtwo\r\n\f"},
      {"no form feed at the end", "one\r\n"},
      {"form feed inside a line", "one\ftwo\r\n\f"},
      {"empty page", "one\r\n\f\f"},
      {"80 characters", std::string(80, 'x') + "\r\n\f"},
      {"tab", "one\ttwo\r\n\f"},
      {"UTF-8", "caf\xc3\xa9\r\n\f"},
      {"61 lines on a page", long_page + "\f"},
  });
  for (const BadFile& file : bad) EXPECT_FALSE(print_faults(file.bytes).empty()) << file.what;
  EXPECT_EQ(joined(print_faults("one\r\n\ftwo\r\n" + std::string(79, 'x') + "\r\n\f")), "");

  EXPECT_EQ(joined(date_box_faults(task("Monthly") + six_boxes + six_boxes + "\r\n\f")), "");
  EXPECT_FALSE(date_box_faults(task("Monthly") + six_boxes + "\r\n\f").empty()) << "half a year";
  EXPECT_FALSE(date_box_faults(task("Now and then") + six_boxes + "\r\n\f").empty());
  EXPECT_FALSE(date_box_faults("no tasks\r\n\f").empty());
}

}  // namespace
}  // namespace dwellkit::testing

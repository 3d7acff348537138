// Remedy numbers in the repair tables: each cause's remedies count from 1, and a cause carried
// over to the next page carries its count with it.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "program/guide/frames.h"
#include "program/guide/model.h"

namespace dwellkit::program {
namespace {

// "2.  Compressor runs" -> "2."; "1A. No power" -> "1A."; a line without a number label -> none.
std::optional<std::string_view> label_of(std::string_view text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  return text.substr(0, text.find('.') + 1);
}

int number_of(std::string_view label) {
  return std::stoi(std::string(label));
}

std::optional<std::string_view> label_at(const GuidePage& page, int row, Cell cell) {
  for (const CellLine& line : page.cells) {
    if (line.row == row && line.cell == cell) return label_of(line.text);
  }
  return std::nullopt;
}

// Reads a section top to bottom, page after page, and reports the first remedy whose number is
// not the next one for the cause it stands under.
::testing::AssertionResult remedies_count_from_one_per_cause(const GuideSection& section) {
  int trouble = 0;
  std::string_view cause;
  int next_remedy = 1;
  for (std::size_t page = 0; page < section.pages.size(); ++page) {
    for (int row = kFirstCellRow; row <= kLastCellRow; ++row) {
      const GuidePage& at = section.pages[page];
      if (const auto label = label_at(at, row, Cell::Trouble)) {
        if (number_of(*label) != trouble) cause = {};
        trouble = number_of(*label);
      }
      // A page that repeats the cause the page before ended with goes on with its remedies.
      if (const auto label = label_at(at, row, Cell::Cause); label && *label != cause) {
        cause = *label;
        next_remedy = 1;
      }
      if (const auto label = label_at(at, row, Cell::Remedy)) {
        if (number_of(*label) != next_remedy) {
          return ::testing::AssertionFailure()
                 << "page " << page + 1 << " row " << row << ": remedy " << *label
                 << " under cause " << cause << " of trouble " << trouble << ", expected "
                 << next_remedy << ".";
        }
        ++next_remedy;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(RemedyNumbering, EachCauseCountsItsRemediesFromOne) {
  // The electrical guide is left out: its bulb remedy goes on from the wire remedy above it.
  for (SectionId id :
       {SectionId::HeatingRepair, SectionId::AirConditioningRepair, SectionId::PlumbingRepair}) {
    EXPECT_TRUE(remedies_count_from_one_per_cause(section_of(id))) << int(id);
  }
}

}  // namespace
}  // namespace dwellkit::program

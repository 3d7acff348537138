// A page's text in reading order: nothing drawn is lost or read twice, each cause is followed by
// its own remedies, and cautions are known as such.
#include "program/page_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_console.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {
namespace {

// Words as read: a word broken over two rows at its hyphen is one.
std::map<std::string, int> word_counts(const std::string& text) {
  std::string joined = tidy_text(text);
  for (std::size_t at = joined.find("- "); at != std::string::npos; at = joined.find("- ", at))
    joined.erase(at + 1, 1);
  std::map<std::string, int> counts;
  std::istringstream words(joined);
  for (std::string word; words >> word;) ++counts[word];
  return counts;
}

// The words the page shows where its text lives: the cells of a table, the regions of a
// maintenance frame.
std::string drawn_words(SectionId id, std::size_t page_index) {
  const GuideSection& section = section_of(id);
  platform::TextConsole console;
  for (std::size_t page = 0; page <= page_index; ++page)
    draw_guide_page_on(console, id, static_cast<std::uint8_t>(page));
  std::string words;
  const auto read = [&](int row, int first_column, int width) {
    for (int column = first_column; column < first_column + width; ++column)
      words.push_back(static_cast<char>(console.cell(column, row).code));
    words.push_back(' ');
  };
  if (section.frame == FrameKind::RepairTable) {
    for (const RepairCell& cell : kRepairCells)
      for (int row = kFirstCellRow; row <= kLastCellRow; ++row)
        read(row, cell.first_column, cell.width);
  } else {
    for (const MaintenanceRegion& region : kMaintenanceRegions)
      for (int row = region.first_row; row <= region.last_row; ++row)
        read(row, region.first_column, region.last_column - region.first_column + 1);
  }
  return tidy_text(words);
}

std::string read_words(const std::vector<TextPart>& parts) {
  std::string words;
  for (const TextPart& part : parts) {
    if (!part.number.empty()) words += part.number + ". ";
    words += part.text + " ";
  }
  return words;
}

TEST(PageText, EveryWordDrawnIsReadOnceOnEveryPageOfEveryGuide) {
  for (auto sections : {guide_sections(), companion_sections()}) {
    for (SectionId id : sections) {
      for (std::size_t page = 0; page < section_of(id).pages.size(); ++page) {
        SCOPED_TRACE("section " + std::to_string(static_cast<int>(id)) + " page " +
                     std::to_string(page + 1));
        const std::vector<TextPart> parts = page_text(id, page);
        EXPECT_FALSE(parts.empty());
        // "1." and "1A." lose their point into the number and get it back above.
        EXPECT_EQ(word_counts(read_words(parts)), word_counts(drawn_words(id, page)));
      }
    }
  }
}

// Read one by one, in any order, every page reads as it does alone: a middle page, then every
// page from the last back to the first, and past the last nothing.
TEST(PageText, SectionPagesReadAsEachPageAlone) {
  for (auto sections : {guide_sections(), companion_sections()}) {
    for (SectionId id : sections) {
      SectionPages pages(id);
      const std::size_t count = section_of(id).pages.size();
      EXPECT_EQ(read_words(pages.text(count / 2)), read_words(page_text(id, count / 2)));
      for (std::size_t page = count; page-- > 0;) {
        SCOPED_TRACE("section " + std::to_string(static_cast<int>(id)) + " page " +
                     std::to_string(page + 1));
        EXPECT_EQ(read_words(pages.text(page)), read_words(page_text(id, page)));
      }
      EXPECT_TRUE(pages.text(count).empty());
    }
  }
}

// A cause's remedies come after it and before the next cause, however the rows interleave.
TEST(PageText, RepairPageReadsTroubleThenEachCauseWithItsRemedies) {
  const std::vector<TextPart> parts = page_text(SectionId::ElectricalRepair, 0);
  ASSERT_GE(parts.size(), 5U);
  std::vector<std::pair<PartKind, std::string>> opening;
  for (std::size_t index = 0; index < 5; ++index)
    opening.emplace_back(parts[index].kind, parts[index].number);
  const std::vector<std::pair<PartKind, std::string>> expected = {
      {PartKind::Trouble, "1"}, {PartKind::Cause, "1"},   {PartKind::Remedy, "1"},
      {PartKind::Cause, "1A"},  {PartKind::Remedy, "1A"},
  };
  EXPECT_EQ(opening, expected);
  EXPECT_EQ(parts[0].text, "No power");
  const auto second_trouble = std::ranges::find_if(parts, [](const TextPart& part) {
    return part.kind == PartKind::Trouble && part.number == "2";
  });
  ASSERT_NE(second_trouble, parts.end());
  EXPECT_EQ(std::next(second_trouble)->kind, PartKind::Cause);
}

// An entry whose rows a blank row parts is still one entry, while a blank row after a sentence
// ends it: no entry of a table starts inside a sentence.
TEST(PageText, ABlankRowInsideASentenceDoesNotPartItsEntry) {
  const std::vector<TextPart> noisy = page_text(SectionId::AirConditioningRepair, 6);
  const auto fan = std::ranges::find_if(noisy, [](const TextPart& part) {
    return part.kind == PartKind::Cause && part.number == "2";
  });
  ASSERT_NE(fan, noisy.end());
  EXPECT_EQ(fan->text, "Loose or damaged fan blade or blower.");

  for (auto sections : {guide_sections(), companion_sections()}) {
    for (SectionId id : sections) {
      if (section_of(id).frame != FrameKind::RepairTable) continue;
      for (std::size_t page = 0; page < section_of(id).pages.size(); ++page) {
        for (const TextPart& part : page_text(id, page)) {
          EXPECT_FALSE(part.number.empty() &&
                       std::islower(static_cast<unsigned char>(part.text[0])))
              << "section " << static_cast<int>(id) << " page " << page + 1 << ": " << part.text;
        }
      }
    }
  }
}

TEST(PageText, MaintenancePageHasHeadingThenBodyAndKnowsItsCautions) {
  const std::vector<TextPart> first = page_text(SectionId::AirConditioningMaintenance, 0);
  ASSERT_EQ(first.size(), 2U);
  EXPECT_EQ(first[0].kind, PartKind::Heading);
  EXPECT_EQ(first[0].number, "");
  EXPECT_TRUE(first[0].text.starts_with("#1. CHANGE AIR FILTERS")) << first[0].text;
  EXPECT_EQ(first[1].kind, PartKind::Step);
  EXPECT_FALSE(first[1].caution);

  const std::vector<TextPart> lubrication = page_text(SectionId::AirConditioningMaintenance, 3);
  ASSERT_EQ(lubrication.size(), 2U);
  EXPECT_TRUE(lubrication[1].caution);
  EXPECT_TRUE(lubrication[1].text.ends_with("TURN OFF POWER WHEN SERVICING."))
      << lubrication[1].text;

  EXPECT_TRUE(page_text(SectionId::AirConditioningMaintenance, 999).empty());
}

}  // namespace
}  // namespace dwellkit::program

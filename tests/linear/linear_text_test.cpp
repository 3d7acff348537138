// What the linear presenter writes: readable rows, pictures in reading order, changed rows only.
#include "presenters/linear/linear_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dwellkit::linear {
namespace {

// Each char converts to an unsigned byte, so escapes above 0x7F keep their codes, e.g. "\xBA"
// gives 186 rather than a negative value.
std::vector<std::uint8_t> codes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(ReadableRow, LeavesOutDrawingKeepsWordsInPlaceAndDropsTrailingBlanks) {
  // A repair-table row: double and single verticals around three cells, then blanks.
  EXPECT_EQ(readable_row(codes("\xBA"
                               "1.  No power  \xB3"
                               "Call utility \xBA   ")),
            " 1.  No power   Call utility");
  // A maintenance row with the check box and its mark (code 251 is a square-root sign).
  EXPECT_EQ(readable_row(codes("   \xBA  \xB3 \xFB \xB3 Inspect \xBA")),
            "        \u221A   Inspect");
  // A row made only of frame-drawing bytes comes out as the empty string, not as blanks.
  EXPECT_EQ(readable_row(codes("\xC9\xCD\xCD\xD1\xCD\xBB")), "");
  // Zero bytes read as blanks: the two leading ones stay and the trailing one is dropped with the
  // other trailing blanks.
  EXPECT_EQ(readable_row(codes(std::string("\0\0ok\0", 5))), "  ok");
  // The last byte comes out as a right arrow, so the prompt keeps its pointer.
  EXPECT_EQ(readable_row(codes("(C)ontinue \x1A")), "(C)ontinue \u2192");
}

TEST(SpokenRow, LeavesOutDecorationAndSaysKeysAsKeys) {
  struct Case {
    std::string_view row;
    std::string_view said;
  };
  // Stars, dashes and the check mark are dropped. "(X)==>" and "(X)=>" become "X:". "(C)ontinue"
  // becomes "C: continue". A wide run of blanks between prompts becomes ", ". A parenthesised
  // sentence is said as is.
  const std::vector<Case> cases = {
      {"        \u221A    the air filter is the", "the air filter is the"},
      {"  (A)==> AIR COND.    (B)==> AIR COND.", "A: AIR COND., B: AIR COND."},
      {"           (T)=> TOOLS", "T: TOOLS"},
      {"          (C)ontinue   (B)ack", "C: continue, B: back"},
      {"(Y)ES / (N)O", "Y: YES / N: NO"},
      {"   ****************************************", ""},
      {" ------------------------------------------ ", ""},
      {"        **** INSTALATION ****", "INSTALATION"},
      {"(You must have a printer on line for P )", "(You must have a printer on line for P )"},
      {"Press H key for help          Press any other key",
       "Press H key for help, Press any other key"},
  };
  for (const Case& c : cases) EXPECT_EQ(spoken_row(c.row), c.said) << c.row;
}

TEST(SpokenLines, KeyPromptsMessagesPlacesAndKeyLines) {
  // Rows asking for a key count as prompts; a question or a note does not, even with a question
  // mark.
  EXPECT_TRUE(is_key_prompt("Y: YES / N: NO"));
  EXPECT_TRUE(is_key_prompt("Press H key for help, Press any other key to continue"));
  EXPECT_TRUE(is_key_prompt("Hit any key"));
  EXPECT_TRUE(is_key_prompt("Any key to continue"));
  EXPECT_FALSE(is_key_prompt("Are you sure you want to exit program ?"));
  EXPECT_FALSE(is_key_prompt("NOTE: Smell gas? Leave"));
  // A path the screen broke after its "/" is one word again; other rows join with a blank.
  EXPECT_EQ(joined_message({"Saved as ~/dwellkit/", "htglist.pdf (CUPS not running)"}),
            "Saved as ~/dwellkit/htglist.pdf (CUPS not running)");
  // Without a trailing "/", rows join with one blank.
  EXPECT_EQ(joined_message({"The interpreter ran past 5 s and", "was ended."}),
            "The interpreter ran past 5 s and was ended.");
  // No rows give an empty message.
  EXPECT_EQ(joined_message({}), "");
  struct Case {
    std::string_view before;
    std::string_view place;
    std::string_view said;
  };
  // When the place shares the part before ", " with the one before, only the part after it is
  // said, capitalised: "page 1 of 7" then "page 2 of 7" says "Page 2 of 7". A new section, or no
  // place before, is said whole.
  const std::vector<Case> places = {
      {"Heating maintenance, page 1 of 7", "Heating maintenance, page 2 of 7", "Page 2 of 7"},
      {"Heating maintenance, page 7 of 7", "Heating maintenance, menu", "Menu"},
      {"Heating maintenance, picture 1 of 4", "Heating maintenance, menu", "Menu"},
      {"Main menu", "Heating maintenance, page 1 of 7", "Heating maintenance, page 1 of 7"},
      {"Heating repair guide, menu", "Heating maintenance, menu", "Heating maintenance, menu"},
      {"", "Main menu", "Main menu"},
  };
  for (const Case& c : places) EXPECT_EQ(shortened_place(c.before, c.place), c.said) << c.place;
  // Each pair is said as "key: words", and pairs are joined with ", ".
  EXPECT_EQ(keys_said({{"C", "continue"}, {"P", "print the check list"}}),
            "C: continue, P: print the check list");
}

TEST(PictureLines, ReadTopToBottomThenLeftToRightJoiningARowsTexts) {
  // Texts are ordered by the second number, rising, so 80 comes before 161 and 169. Texts at 80
  // and 84 form one line, left to right by the first number, with their blanks trimmed. The
  // all-blank text at 120 gives no line.
  const std::vector<std::string> lines = picture_lines({
      {40, 169, "(E) ELECTRICAL MAINTENANCE MENU"},
      {40, 161, "(R) RETURN TO MAIN"},
      {320, 80, "BREAKER "},
      {96, 84, "  METER"},
      {8, 120, "   "},
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"METER   BREAKER", "(R) RETURN TO MAIN",
                                             "(E) ELECTRICAL MAINTENANCE MENU"}));
}

using Kind = ReadableScreen::Kind;

// One screen fed to the reader, with the lines it must return for it.
struct Step {
  ReadableScreen screen;
  std::vector<std::string> written;
};

TEST(ScreenReader, WritesTheFirstScreenWholeThenChangedRowsAndWholeScreensAfterAReplacement) {
  const ReadableScreen page1{Kind::Text80, {"", "TITLE", "1. No power", "", "(C)ontinue"}};
  const ReadableScreen page2{Kind::Text80, {"", "TITLE", "3. Warm switch", "", "(C)ontinue"}};
  const ReadableScreen cleared{Kind::Text80, {"", "TITLE", "", "", "(C)ontinue"}};
  const ReadableScreen menu{Kind::Text40, {"(R) RETURN", "", "TITLE"}};
  const ReadableScreen picture{Kind::Picture, {"(R) RETURN TO MENU", "(V) VIEW"}};
  const ReadableScreen other_picture{Kind::Picture, {"(R) RETURN TO MAIN"}};
  // The order matters: a repeat writes nothing, page2 writes only its changed row, and a row
  // turned blank writes nothing. A change of kind, or a different picture, is written whole, so
  // menu is whole again after other_picture.
  const std::vector<Step> steps = {
      {page1, {"TITLE", "1. No power", "(C)ontinue"}},
      {page1, {}},
      {page2, {"3. Warm switch"}},
      {cleared, {}},
      {menu, {"(R) RETURN", "TITLE"}},
      {picture, {"(R) RETURN TO MENU", "(V) VIEW"}},
      {picture, {}},
      {other_picture, {"(R) RETURN TO MAIN"}},
      {menu, {"(R) RETURN", "TITLE"}},
  };
  // One reader lives through all steps, since each answer depends on the screen it read before.
  ScreenReader reader;
  for (std::size_t at = 0; at < steps.size(); ++at) {
    EXPECT_EQ(reader.lines_for(steps[at].screen), steps[at].written) << "step " << at;
  }
  // Rows written over a screen already read are a message; a new screen is read whole.
  ScreenReader message;
  message.lines_for(page1);
  EXPECT_TRUE(message.read_whole());
  // Only one row changed, so page2 is not read whole.
  message.lines_for(page2);
  EXPECT_FALSE(message.read_whole());
  message.lines_for(menu);
  EXPECT_TRUE(message.read_whole());
}

}  // namespace
}  // namespace dwellkit::linear

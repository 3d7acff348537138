// What --find writes for its hits, brief and whole, and how it writes the user's words back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/find_command.h"

namespace dwellkit::search {
namespace {

// A page record with two troubles: the lines index as 0 title, 1 trouble 5, 2 and 4 its causes, 3
// and 5 their remedies, 6 onward trouble 6; its empty then_keys makes the open command end at the
// letter.
const Record kNoisyPage{.letter = 'B',
                        .guide = "air-conditioning repair",
                        .page = 7,
                        .then_keys = "",
                        .place = "page 7",
                        .lines = {{Field::Title, "AIR CONDITIONING REPAIR GUIDE"},
                                  {Field::Trouble, "5. Unit is noisy."},
                                  {Field::Cause, "1. Loose air ducts or access panels."},
                                  {Field::Remedy, "1. Repair the ducts or secure the panels."},
                                  {Field::Cause, "2. Worn motor bushings or bearings."},
                                  {Field::Remedy, "1. Power off; repair or replace the motor."},
                                  {Field::Trouble, "6. Unit blows hot air."},
                                  {Field::Cause, "1. Unit is in a heating cycle."},
                                  {Field::Remedy, "1. Check the thermostat is set to COOL."}}};
// A place beyond a page: its then_keys "CV" comes back after the page command as "then type C V",
// one key per word.
const Record kPicture{.letter = 'D',
                      .guide = "electrical repair",
                      .page = 4,
                      .then_keys = "CV",
                      .place = "picture elart00.pic",
                      .lines = {{Field::Subject, "(V) VIEW RECEPTICLE SCHEMATIC"},
                                {Field::Caption,
                                 "A receptacle, its hot, neutral and ground wires, "
                                 "and the breaker that feeds the circuit it is on"}}};

TEST(FindOutput, EachPlaceNumberedWithItsTroubleTheLineThatMatchesAndHowToOpenIt) {
  // Each hit's numbers index its record's lines: 4 is the second cause, 1 trouble 5; the brief
  // form shows the trouble before the cause though 4 is given first, and only the caption, index
  // 1, of the picture.
  const std::vector<Hit> hits = {{kNoisyPage, {4, 1}}, {kPicture, {1}}};
  // An empty options value gives the brief form, hits numbered from 1 and parted by a blank line,
  // the caption cut short and marked "...".
  EXPECT_EQ(describe_hits(hits, {}),
            "1. B  air-conditioning repair, page 7\n"
            "   trouble: 5. Unit is noisy.\n"
            "   cause: 2. Worn motor bushings or bearings.\n"
            "   open: dwellkit --page=7 B\n"
            "\n"
            "2. D  electrical repair, picture elart00.pic\n"
            "   shows: (V) VIEW RECEPTICLE SCHEMATIC\n"
            "   caption: A receptacle, its hot, neutral and ground wires, and the breake...\n"
            "   open: dwellkit --page=4 D, then type C V\n");
  // A caller reading with --linear is told to open the place the same way.
  EXPECT_NE(describe_hits(hits, {.every_line = false, .linear = true})
                .find("open: dwellkit --page=4 --linear D, then type C V\n"),
            std::string::npos);
}

TEST(FindOutput, EveryLineShowsTheTroubleWholeWithEachCauseAndItsRemedies) {
  EXPECT_EQ(describe_hits({{kNoisyPage, {4}}}, {.every_line = true, .linear = false}),
            "1. B  air-conditioning repair, page 7\n"
            "    trouble: 5. Unit is noisy.\n"
            "      cause: 1. Loose air ducts or access panels.\n"
            "        remedy: 1. Repair the ducts or secure the panels.\n"
            "      cause: 2. Worn motor bushings or bearings.\n"
            "        remedy: 1. Power off; repair or replace the motor.\n"
            "    open: dwellkit --page=7 B\n");
}

TEST(FindOutput, EchoesWordsWithoutControlCharactersOrTurningMarksAndCutAtFortyCharacters) {
  struct Echo {
    std::string typed;
    std::string shown;
  };
  // A word longer than forty characters is cut there with "..." and the next word kept: forty x
  // then "yz" shows forty x and "...". The last case counts characters, not bytes: twenty x, one é
  // and nineteen y make forty.
  const std::string forty(40, 'x');
  // clang-format off
  const std::vector<Echo> echoes = {
      {"no heat",                              "no heat"},
      {"\x1b[31mred\x1b[0m",                   "[31mred [0m"},
      {"bell\x07 and\ttab\r\n",                "bell and tab"},
      {"csi\xc2\x9b" "2J",                     "csi 2J"},           // C1 control, as UTF-8
      {"caf\xc3\xa9 \xff",                     "caf\xc3\xa9 ?"},    // UTF-8 kept, a stray byte not
      // Overlong, a surrogate, past U+10FFFF: each byte a stray one.
      {"a\xf0\x84\x84\x84" "b",                "a????b"},
      {"\xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "??? ??? ????"},
      {"\xf0\x9f\x94\xa5 smell",                "\xf0\x9f\x94\xa5 smell"},
      // Marks that turn the rest of the line around: right-to-left override, isolates.
      {"gas \xe2\x80\xae" "kael",                  "gas kael"},
      {"no\xe2\x81\xa7heat\xe2\x81\xa9",            "no heat"},
      {"dash \xe2\x80\x94 kept",                "dash \xe2\x80\x94 kept"},  // U+2014 acts on nothing
      {"zero\xe2\x80\x8bwidth\xef\xbb\xbf",          "zero width"},  // U+200B, U+FEFF: unseen
      {forty + "yz ok",                        forty + "... ok"},
      {std::string(20, 'x') + "\xc3\xa9" + std::string(30, 'y'),
       std::string(20, 'x') + "\xc3\xa9" + std::string(19, 'y') + "..."},
  };
  // clang-format on
  for (const Echo& echo : echoes) EXPECT_EQ(echoed(echo.typed), echo.shown) << echo.typed;
}

}  // namespace
}  // namespace dwellkit::search

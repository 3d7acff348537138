// Values from outside repeated in messages: nothing in them acts on the terminal, a long one is
// cut, and ordinary text (accents, box drawing) is left as it is.
#include "platform/shown_value.h"

#include <gtest/gtest.h>

#include <string>

namespace dwellkit::platform {
namespace {

TEST(ShownValue, EscapesWhatActsUnseenAndCutsWhatIsLong) {
  struct Case {
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {"no heat", "no heat"},
      {"caf\xc3\xa9 \xe2\x95\x94", "caf\xc3\xa9 \xe2\x95\x94"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},  // C1 CSI in its UTF-8 form
      {"abc\xe2\x80\xae"
       "fdp.exe",
       "abc\\u202efdp.exe"},
      {"\xe2\x81\xa6x\xef\xbb\xbf", "\\u2066x\\ufeff"},
      {"\xff\xc3(\xe0\x80\xaf\xed\xa0\x80", "\\xff\\xc3(\\xe0\\x80\\xaf\\xed\\xa0\\x80"},
      {std::string(kMostShownCharacters, 'x'), std::string(kMostShownCharacters, 'x')},
      {std::string(790 * 1024, 'x'), std::string(kMostShownCharacters, 'x') + "..."},
      {std::string(kMostShownCharacters + 1, '\x1b'),
       [] {
         std::string escaped;
         for (std::size_t at = 0; at < kMostShownCharacters; ++at) escaped += "\\x1b";
         return escaped + "...";
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_value(c.value), c.shown) << c.value.substr(0, 80);
  }
}

// Text read back from a file is shown whole, each character that would act on the terminal and
// each byte that is not UTF-8 as one '?'.
TEST(PrintableText, MarksWhatActsUnseenAndWhatIsNotUtf8) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"filter changed, caf\xc3\xa9 \xe2\x95\x94", "filter changed, caf\xc3\xa9 \xe2\x95\x94"},
      {"a\x1b]0;x\x07\x1b[2J\nb",
       "a?]0;x?"
       "?[2J?b"},
      {"\xc2\x9b"
       "2J\x9b"
       "2J",
       "?2J?2J"},
      {"abc\xe2\x80\xae"
       "fdp.exe",
       "abc?fdp.exe"},
      {"\xff\xc3(\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80",
       "??"
       "("
       "??????????"},
      {std::string(200, 'x'), std::string(200, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace dwellkit::platform

// Arbitrary bytes as the places' file --find reads beside the index: never a crash, a place looked
// up by its letter, page and keys is one of them, and a place written again reads back the same,
// with the stems of its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/place_texts.h"
#include "search/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const dwellkit::platform::Outcome<dwellkit::search::PlaceTexts> texts =
      dwellkit::search::PlaceTexts::read(bytes);
  if (!texts) {
    if (texts.error().message.empty()) __builtin_trap();
    return 0;
  }
  for (std::size_t index = 0; index < texts->size(); ++index) {
    const dwellkit::platform::Outcome<dwellkit::search::Record> place = texts->place_at(index);
    if (!place) {
      if (place.error().message.empty()) __builtin_trap();
      continue;
    }
    // Found again, the place asked for is one of that letter, page and keys (the first such,
    // which may be an earlier one); a page written another way ("012") may be found as none.
    const dwellkit::platform::Outcome<dwellkit::search::Record> found =
        texts->place(place->letter, place->page, place->then_keys);
    if (!found) {
      if (found.error().message.empty()) __builtin_trap();
    } else if (found->letter != place->letter || found->page != place->page ||
               found->then_keys != place->then_keys) {
      __builtin_trap();
    }
  }
  // A place written and read again is the same place.
  if (texts->size() > 0) {
    const dwellkit::platform::Outcome<dwellkit::search::Record> first = texts->place_at(0);
    if (first) {
      const std::string written = dwellkit::search::place_texts_data({&*first, 1});
      const dwellkit::platform::Outcome<dwellkit::search::PlaceTexts> again =
          dwellkit::search::PlaceTexts::read(written);
      if (!again || again->size() != 1) __builtin_trap();
      const dwellkit::platform::Outcome<dwellkit::search::Record> back = again->place_at(0);
      if (!back || dwellkit::search::record_data(*back) != dwellkit::search::record_data(*first)) {
        __builtin_trap();
      }
      // Written, a place's stems are those of its text, whatever stems the bytes held.
      if (back->line_stems != dwellkit::search::place_line_stems(first->lines)) __builtin_trap();
    }
  }
  return 0;
}

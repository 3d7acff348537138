// Arbitrary bytes as a place stored in the search's index: never a crash, and a place read back
// is written again as bytes that read back as the same place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const dwellkit::platform::Outcome<dwellkit::search::Record> record =
      dwellkit::search::read_record_data(bytes);
  if (!record) {
    if (record.error().message.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = dwellkit::search::record_data(*record);
  const dwellkit::platform::Outcome<dwellkit::search::Record> again =
      dwellkit::search::read_record_data(written);
  if (!again || dwellkit::search::record_data(*again) != written) __builtin_trap();
  return 0;
}

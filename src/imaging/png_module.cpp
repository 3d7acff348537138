/*
 * Forwards PNG writing and encoding to the PNG module's C entry points, asked for by name on each
 * call. An entry reports failure as false plus a message, which is turned back here into an
 * Outcome error, as is a failure to get the entry.
 */
#include "imaging/png_module.h"

#include "platform/module.h"

namespace dwellkit::png_module {

platform::Outcome<void> write_png(const std::string& path, const imaging::Image& image) {
  const platform::Outcome<WriteEntry*> entry =
      platform::Module::entry<WriteEntry>(kPngModule, kWriteEntry);
  if (!entry) return entry.error();
  std::string error;
  // The entry fills error only when it returns false.
  if (!(*entry)(path, image, error)) return platform::failure(std::move(error));
  return {};
}

platform::Outcome<std::vector<std::uint8_t>> encode_png(const imaging::Image& image) {
  const platform::Outcome<EncodeEntry*> entry =
      platform::Module::entry<EncodeEntry>(kPngModule, kEncodeEntry);
  if (!entry) return entry.error();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!(*entry)(image, bytes, error)) return platform::failure(std::move(error));
  return bytes;
}

}  // namespace dwellkit::png_module

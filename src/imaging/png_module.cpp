#include "imaging/png_module.h"

#include "platform/module.h"

namespace dwellkit::png_module {

bool write_png(const std::string& path, const imaging::Image& image, std::string& error) {
  WriteEntry* entry = platform::Module::entry<WriteEntry>(kPngModule, kWriteEntry, error);
  return entry != nullptr && entry(path, image, error);
}

std::optional<std::vector<std::uint8_t>> encode_png(const imaging::Image& image,
                                                    std::string& error) {
  EncodeEntry* entry = platform::Module::entry<EncodeEntry>(kPngModule, kEncodeEntry, error);
  std::vector<std::uint8_t> bytes;
  if (entry == nullptr || !entry(image, bytes, error)) return std::nullopt;
  return bytes;
}

}  // namespace dwellkit::png_module

/*
 * Writes and encodes PNG images through a separately loaded module: each call opens kPngModule,
 * looks up its entry by name and calls it, passing error along so a failure to load, find or
 * encode leaves its reason there.
 */
#include "presenters/png_module.h"

#include "presenters/module.h"

namespace dwellkit::png_module {

namespace {

template <typename Entry>
Entry* entry_named(const char* name, std::string& error) {
  // Null when the module cannot be opened; the lookup below is then skipped.
  const Module* module = Module::open(kPngModule, error);
  if (module == nullptr) return nullptr;
  return module->function<Entry>(name, error);
}

}  // namespace

bool write_png(const std::string& path, const imaging::Image& image, std::string& error) {
  WriteEntry* entry = entry_named<WriteEntry>(kWriteEntry, error);
  // The && keeps a missing entry from being called; the result is then false.
  return entry != nullptr && entry(path, image, error);
}

std::optional<std::vector<std::uint8_t>> encode_png(const imaging::Image& image,
                                                    std::string& error) {
  EncodeEntry* entry = entry_named<EncodeEntry>(kEncodeEntry, error);
  std::vector<std::uint8_t> bytes;
  // On any failure the bytes are dropped and no value is returned.
  if (entry == nullptr || !entry(image, bytes, error)) return std::nullopt;
  return bytes;
}

}  // namespace dwellkit::png_module

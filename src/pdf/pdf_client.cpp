#include "pdf/pdf_client.h"

#include <optional>

#include "pdf/pdf_module.h"
#include "platform/module.h"
#include "platform/pending_file.h"

namespace dwellkit::pdf_module {

bool available(std::string& error) {
  return platform::Module::open(pdf::kPdfModule, error) != nullptr;
}

bool write_pdf(int descriptor, const pdf::Document& document, std::string& error) {
  pdf::WriteEntry* entry =
      platform::Module::entry<pdf::WriteEntry>(pdf::kPdfModule, pdf::kWriteEntry, error);
  return entry != nullptr && entry(descriptor, document, error);
}

bool save_pdf(const std::filesystem::path& path, const pdf::Document& document,
              std::string& error) {
  // The module first: a missing one must not leave even an empty temporary file.
  if (!available(error)) return false;
  std::optional<platform::PendingFile> file = platform::PendingFile::create_for(path, error);
  return file && write_pdf(file->descriptor(), document, error) && file->replace(path, error);
}

}  // namespace dwellkit::pdf_module

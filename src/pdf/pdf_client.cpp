/*
 * Gives the executables PDF output through a separately loaded module. available only tries to
 * open it. write_pdf looks up the module's write entry and turns a false return, with its message,
 * into a failure. save_pdf checks the module, writes into a pending file made for the path, and
 * puts that file at the path only after the whole write succeeded.
 */
#include "pdf/pdf_client.h"

#include <optional>

#include "pdf/pdf_module.h"
#include "platform/module.h"
#include "platform/pending_file.h"

namespace dwellkit::pdf_module {

platform::Outcome<void> available() {
  const platform::Outcome<const platform::Module*> module = platform::Module::open(pdf::kPdfModule);
  if (!module) return module.error();
  return {};
}

platform::Outcome<void> write_pdf(int descriptor, const pdf::Document& document) {
  const platform::Outcome<pdf::WriteEntry*> entry =
      platform::Module::entry<pdf::WriteEntry>(pdf::kPdfModule, pdf::kWriteEntry);
  if (!entry) return entry.error();
  std::string error;
  // The module fills error only when it fails; that text becomes the failure's message.
  if (!(*entry)(descriptor, document, error)) return platform::failure(std::move(error));
  return {};
}

platform::Outcome<void> save_pdf(const std::filesystem::path& path, const pdf::Document& document) {
  // The module first: a missing one must not leave even an empty temporary file.
  if (platform::Outcome<void> loaded = available(); !loaded) return loaded;
  platform::Outcome<platform::PendingFile> file = platform::PendingFile::create_for(path);
  if (!file) return file.error();
  if (platform::Outcome<void> written = write_pdf(file->descriptor(), document); !written) {
    return written;
  }
  return file->replace(path);
}

}  // namespace dwellkit::pdf_module

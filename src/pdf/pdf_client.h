// PDF writing for the executables, through the PDF module (pdf/pdf_module.h): cairo and pango are
// loaded by the first call, so runs that make no PDF never map them.
#pragma once

#include <filesystem>
#include <string>

#include "pdf/document.h"
#include "platform/outcome.h"

namespace dwellkit::pdf_module {

// Whether the module can be loaded; a NotInstalled error with the reason when it cannot.
platform::Outcome<void> available();

// As pdf::write_document, into an open file; a NotInstalled error when the module cannot be
// loaded.
platform::Outcome<void> write_pdf(int descriptor, const pdf::Document& document);

// Writes the document to path, replacing a file there only once the whole document is written
// (never writing through a symbolic link); nothing is left behind on failure.
platform::Outcome<void> save_pdf(const std::filesystem::path& path, const pdf::Document& document);

}  // namespace dwellkit::pdf_module

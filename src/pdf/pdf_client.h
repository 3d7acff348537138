// PDF writing for the executables, through the PDF module (pdf/pdf_module.h): cairo and pango are
// loaded by the first call, so runs that make no PDF never map them.
#pragma once

#include <filesystem>
#include <string>

#include "pdf/document.h"

namespace dwellkit::pdf_module {

// Whether the module can be loaded; false with the reason in error.
bool available(std::string& error);

// As pdf::write_document, into an open file; when the module cannot be loaded it fails with the
// reason in error.
bool write_pdf(int descriptor, const pdf::Document& document, std::string& error);

// Writes the document to path, replacing a file there only once the whole document is written
// (never writing through a symbolic link); nothing is left behind on failure. False, with the
// reason in error.
bool save_pdf(const std::filesystem::path& path, const pdf::Document& document, std::string& error);

}  // namespace dwellkit::pdf_module

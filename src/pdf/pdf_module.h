// The PDF module's entry point, shared by the module and the code that opens it.
#pragma once

#include <string>

#include "pdf/document.h"
#include "platform/module_entry.h"

namespace dwellkit::pdf {

inline constexpr const char* kPdfModule = "dwellkit-pdf.so";

// As write_document (pdf/pdf_writer.h).
using WriteEntry = bool(int descriptor, const Document& document, std::string& error);
inline constexpr const char* kWriteEntry = "dwellkit_pdf_write_document";

}  // namespace dwellkit::pdf

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::pdf::WriteEntry dwellkit_pdf_write_document;

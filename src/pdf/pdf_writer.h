// Lays a document out on pages with cairo and pango and writes it as PDF. Linked only into the PDF
// module, so that only a run that writes a PDF maps cairo and pango.
#pragma once

#include <string>
#include <string_view>

#include "pdf/document.h"

namespace dwellkit::pdf {

// Writes the document to the open file descriptor; false, with the reason in error, when cairo
// cannot make it or a write fails (a full disk).
bool write_document(int descriptor, const Document& document, std::string& error);

}  // namespace dwellkit::pdf

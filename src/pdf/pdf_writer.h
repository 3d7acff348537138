// Lays a document out on pages with cairo and pango and writes it as PDF. Linked only into the PDF
// module, so that only a run that writes a PDF maps cairo and pango.
#pragma once

#include <string>
#include <string_view>

#include "pdf/document.h"
#include "platform/outcome.h"

namespace dwellkit::pdf {

// Writes the document to the open file descriptor; the error says why when cairo cannot make it
// or a write fails (a full disk).
platform::Outcome<void> write_document(int descriptor, const Document& document);

}  // namespace dwellkit::pdf

// The PDF module: cairo and pango behind C entry points, opened only by a run that writes a PDF.
#include "pdf/pdf_module.h"
#include "pdf/pdf_writer.h"

extern "C" bool dwellkit_pdf_write_document(int descriptor, const dwellkit::pdf::Document& document,
                                            std::string& error) {
  const dwellkit::platform::Outcome<void> written =
      dwellkit::pdf::write_document(descriptor, document);
  if (!written) error = written.error().message;
  return written.ok();
}

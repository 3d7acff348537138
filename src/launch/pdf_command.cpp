/*
 * Turns a --pdf request into a PDF file: pdf_guides picks the catalogue entries, and run_pdf
 * reports an empty pick, then checks the PDF module is available, then builds the guide document
 * and saves it to path, reporting failures on errors.
 */
#include "launch/pdf_command.h"

#include <vector>

#include "pdf/guide_document.h"
#include "pdf/paper.h"
#include "pdf/pdf_client.h"
#include "platform/module.h"
#include "program/catalogue.h"

namespace dwellkit {
namespace {

pdf::GuideEntry entry_of(const program::CatalogueGuide& guide) {
  return pdf::GuideEntry{.letter = guide.letter, .name = guide.name, .section = guide.section};
}

}  // namespace

std::vector<pdf::GuideEntry> pdf_guides(std::optional<char> letter) {
  std::vector<pdf::GuideEntry> guides;
  if (letter) {
    // With a letter, at most one entry; a letter unknown to the catalogue returns empty here
    // rather than falling through to every guide.
    if (const program::CatalogueGuide* guide = program::catalogue_guide(*letter)) {
      guides.push_back(entry_of(*guide));
    }
    return guides;
  }
  for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
    guides.push_back(entry_of(guide));
  }
  return guides;
}

int run_pdf(const std::string& path, std::optional<char> letter, const char* program_name,
            std::FILE* errors) {
  const std::vector<pdf::GuideEntry> guides = pdf_guides(letter);
  // Empty also when no letter was given and the catalogue is empty; the message then shows '?'.
  if (guides.empty()) {
    std::fprintf(errors, "%s: --pdf: no guide has the letter '%c' (A-L or T)\n", program_name,
                 letter.value_or('?'));
    return 2;
  }
  // A missing module is found before the guides are read; it is no fault of the file's.
  if (const platform::Outcome<void> loaded = pdf_module::available(); !loaded) {
    std::fprintf(errors, "%s: --pdf cannot make PDF files here: %s\n", program_name,
                 loaded.error().message.c_str());
    // Its own status, distinct from the 2 for a bad letter or failed write.
    return platform::kNotInstalledStatus;
  }
  const platform::Outcome<void> saved =
      pdf_module::save_pdf(path, pdf::guide_document(guides, pdf::system_paper()));
  if (!saved) {
    std::fprintf(errors, "%s: cannot write %s: %s\n", program_name, path.c_str(),
                 saved.error().message.c_str());
    return 2;
  }
  return 0;
}

}  // namespace dwellkit

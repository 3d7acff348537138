#include "launch/pdf_command.h"

#include <vector>

#include "pdf/guide_document.h"
#include "pdf/paper.h"
#include "pdf/pdf_client.h"
#include "search/guide_index.h"

namespace dwellkit {
namespace {

// Every topic letter of the main menu, in its order.
constexpr std::string_view kTopicLetters = "ABCDEFGHIJKLT";

std::optional<pdf::GuideEntry> entry_of(char letter) {
  const std::optional<search::GuideTopic> topic = search::guide_topic(letter);
  const std::optional<search::Guide> guide = search::guide_of(letter);
  if (!topic || !guide) return std::nullopt;
  return pdf::GuideEntry{.letter = topic->letter, .name = topic->name, .section = guide->section};
}

}  // namespace

std::vector<pdf::GuideEntry> pdf_guides(std::optional<char> letter) {
  std::vector<pdf::GuideEntry> guides;
  if (letter) {
    if (const std::optional<pdf::GuideEntry> entry = entry_of(*letter)) guides.push_back(*entry);
    return guides;
  }
  for (const char topic : kTopicLetters) {
    if (const std::optional<pdf::GuideEntry> entry = entry_of(topic)) guides.push_back(*entry);
  }
  return guides;
}

int run_pdf(const std::string& path, std::optional<char> letter, const char* program_name,
            std::FILE* errors) {
  const std::vector<pdf::GuideEntry> guides = pdf_guides(letter);
  if (guides.empty()) {
    std::fprintf(errors, "%s: --pdf: no guide has the letter '%c' (A-L or T)\n", program_name,
                 letter.value_or('?'));
    return 2;
  }
  std::string error;
  // A missing module is found before the guides are read; it is no fault of the file's.
  if (!pdf_module::available(error)) {
    std::fprintf(errors, "%s: --pdf cannot make PDF files here: %s\n", program_name, error.c_str());
    return 2;
  }
  if (!pdf_module::save_pdf(path, pdf::guide_document(guides, pdf::system_paper()), error)) {
    std::fprintf(errors, "%s: cannot write %s: %s\n", program_name, path.c_str(), error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace dwellkit

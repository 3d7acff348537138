// dwellkit-cmd: the command interpreter the program runs for printing when COMSPEC names none. A
// check list no printer can take is kept as a PDF in the documents folder.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pdf/paper.h"
#include "pdf/pdf_client.h"
#include "printing/keep_as_pdf.h"
#include "printing/stand_in.h"

int main(int argc, char** argv) {
  using namespace dwellkit;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto render = [](int descriptor, const std::string& title, std::string_view text,
                         std::string& error) {
    return pdf_module::write_pdf(descriptor,
                                 pdf::listing_document(title, text, pdf::system_paper()), error);
  };
  const char* home = std::getenv("HOME");
  return printing::run_stand_in(arguments,
                                [&](const std::string& file, std::string_view text,
                                    printing::NoPrinter why) -> std::optional<std::string> {
                                  // Without the module nothing is made, not even the folder.
                                  std::string error;
                                  if (!pdf_module::available(error)) return std::nullopt;
                                  return printing::keep_as_pdf(file, text, why, render,
                                                               home != nullptr ? home : "",
                                                               std::getenv("XDG_CONFIG_HOME"));
                                });
}

#include "launch/print_stand_in.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/paper.h"
#include "pdf/pdf_client.h"
#include "printing/keep_as_pdf.h"
#include "printing/stand_in.h"

namespace dwellkit {
namespace {

platform::Outcome<void> render_listing(int descriptor, const std::string& title,
                                       std::string_view text) {
  return pdf_module::write_pdf(descriptor, pdf::listing_document(title, text, pdf::system_paper()));
}

std::optional<std::string> keep_list(const std::string& file, std::string_view text,
                                     printing::NoPrinter why) {
  // Without the module nothing is made, not even the folder.
  if (!pdf_module::available()) return std::nullopt;
  // The stand-in runs in the program's folder: a relative path would put the user's files there.
  const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
  const char* home = std::getenv("HOME");
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  return printing::keep_as_pdf(file, text, why, render_listing, absolute(home) ? home : "",
                               absolute(config_home) ? config_home : nullptr);
}

}  // namespace

int run_print_stand_in(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return printing::run_stand_in(arguments, keep_list);
}

}  // namespace dwellkit

// A check list that no printer could take, kept as a PDF in the user's documents folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "printing/stand_in.h"

namespace dwellkit::printing {

// The documents folder as xdg-user-dir names it, from the contents of user-dirs.dirs: the
// XDG_DOCUMENTS_DIR line, "$HOME/" standing for home; none when the file names none, or names
// home itself (which is what it says when it has no folder for documents).
std::optional<std::filesystem::path> xdg_documents_folder(std::string_view user_dirs,
                                                          const std::filesystem::path& home);

// Where kept lists go: dwellkit/ in the documents folder (xdg-user-dir DOCUMENTS, else
// ~/Documents when it exists, else ~). config_home is XDG_CONFIG_HOME (null or empty: ~/.config).
std::filesystem::path kept_lists_folder(const std::filesystem::path& home, const char* config_home);

// The stand-in's two lines for a kept list: the folder (home shown as ~) and the file's name,
// with why it was not printed.
std::string saved_message(const std::filesystem::path& folder, const std::filesystem::path& home,
                          std::string_view file_name, NoPrinter why);

// "aclist.prn" -> "aclist.pdf", then "aclist-2.pdf", "aclist-3.pdf" ... for the attempt.
std::string kept_file_name(std::string_view print_file, int attempt);

// Writes the PDF of a plain-text listing into an open file; the error says why it could not.
using RenderListing = std::function<platform::Outcome<void>(
    int descriptor, const std::string& title, std::string_view text)>;

// Keeps the list in the folder under its own name, never replacing a file (a number is added);
// the message to show, or none when it could not be kept.
std::optional<std::string> keep_as_pdf(const std::string& print_file, std::string_view text,
                                       NoPrinter why, const RenderListing& render,
                                       const std::filesystem::path& home, const char* config_home);

}  // namespace dwellkit::printing

/*
 * Keeps a list that could not be printed as a PDF file. keep_as_pdf finds the folder through
 * kept_lists_folder, which reads user-dirs.dirs through xdg_documents_folder. It creates that
 * folder and has the caller's render write into a PendingFile. It then adds that file under the
 * first free name from kept_file_name. The result is the two-line message from saved_message, or
 * none when any step fails.
 */
#include "printing/keep_as_pdf.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/data_file.h"
#include "platform/pending_file.h"
#include "printing/command_text.h"

namespace dwellkit::printing {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR=";
constexpr int kMostAttempts = 999;

// Each reason begins with a blank so it can follow the file name directly as line_with's suffix;
// NoAnswer and any value outside the enum share the last text.
const char* reason_of(NoPrinter why) {
  switch (why) {
    case NoPrinter::NotInstalled:
      return " (no printer)";
    case NoPrinter::NotRunning:
      return " (CUPS not running)";
    case NoPrinter::Unreachable:
      return " (server not reachable)";
    case NoPrinter::NoDefault:
      return " (no default printer)";
    case NoPrinter::NoAnswer:
      break;
  }
  return " (CUPS does not answer)";
}

}  // namespace

std::optional<fs::path> xdg_documents_folder(std::string_view user_dirs, const fs::path& home) {
  std::istringstream lines{std::string(user_dirs)};
  std::string line;
  std::optional<fs::path> folder;
  // Every line is read and the last match wins, so a later XDG_DOCUMENTS_DIR replaces an earlier
  // one and a later "$HOME" clears it.
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos ||
        line.compare(start, kDocumentsKey.size(), kDocumentsKey) != 0) {
      continue;
    }
    std::string value = line.substr(start + kDocumentsKey.size());
    // A quoted value keeps what lies between the quotes; with no closing quote it keeps the rest
    // after the opening one.
    if (value.size() >= 2 && value.front() == '"') {
      const std::size_t close = value.find('"', 1);
      value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    if (value == "$HOME" || value == "$HOME/") {
      folder.reset();
    } else if (value.rfind("$HOME/", 0) == 0) {
      // "$HOME/" is 6 characters: "$HOME/Papers" becomes home/Papers. Values of any other form,
      // such as relative paths, leave the folder as it was.
      folder = home / value.substr(6);
    } else if (!value.empty() && value.front() == '/') {
      folder = fs::path(value);
    }
  }
  // Compared after lexical normalisation, so spellings with "." or ".." that come to home itself
  // still count as home.
  if (folder && folder->lexically_normal() == home.lexically_normal()) return std::nullopt;
  return folder;
}

fs::path kept_lists_folder(const fs::path& home, const char* config_home) {
  const fs::path config =
      config_home != nullptr && *config_home != '\0' ? fs::path(config_home) : home / ".config";
  // The named folder is used even when it does not exist yet; keep_as_pdf creates it.
  if (const auto folder =
          xdg_documents_folder(platform::read_whole_file(config / "user-dirs.dirs"), home)) {
    return *folder / "dwellkit";
  }
  std::error_code ignored;
  // An error from is_directory counts as no Documents folder.
  if (fs::is_directory(home / "Documents", ignored)) return home / "Documents" / "dwellkit";
  return home / "dwellkit";
}

std::string saved_message(const fs::path& folder, const fs::path& home, std::string_view file_name,
                          NoPrinter why) {
  std::string shown = folder.string();
  const std::string home_text = home.lexically_normal().string();
  // Home counts only as a whole component: with home /home/u, /home/u/Docs becomes ~/Docs but
  // /home/user stays as it is, and a home of "/" is never shortened.
  if (!home_text.empty() && home_text != "/" && shown.rfind(home_text, 0) == 0 &&
      (shown.size() == home_text.size() || shown[home_text.size()] == '/')) {
    shown = "~" + shown.substr(home_text.size());
  }
  shown += "/";
  // A folder too long for the line keeps its end, which names the folder to look in.
  constexpr std::string_view kPrefix = "Saved as ";
  const std::size_t room = kLineWidth - kPrefix.size();
  // Room is 39 - 9 = 30: a longer folder keeps its last 27 characters after "...", so it fills
  // exactly 30.
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return line_with(kPrefix, shown) + line_with("", file_name, reason_of(why));
}

std::string kept_file_name(std::string_view print_file, int attempt) {
  // Drops the last extension: "aclist.prn" gives "aclist"; with no dot rfind gives npos and the
  // whole name is kept; ".prn" would leave nothing, so it is kept whole.
  std::string stem(print_file.substr(0, print_file.rfind('.')));
  if (stem.empty()) stem = print_file;
  if (attempt > 1) stem += "-" + std::to_string(attempt);
  return stem + ".pdf";
}

std::optional<std::string> keep_as_pdf(const std::string& print_file, std::string_view text,
                                       NoPrinter why, const RenderListing& render,
                                       const fs::path& home, const char* config_home) {
  // Without a home there is no folder to keep the list in.
  if (home.empty()) return std::nullopt;
  const fs::path folder = kept_lists_folder(home, config_home);
  std::error_code failed;
  fs::create_directories(folder, failed);
  if (failed) return std::nullopt;
  platform::Outcome<platform::PendingFile> file = platform::PendingFile::create(folder);
  // The PDF is rendered before any name is tried, so each attempt below only names a file already
  // written.
  if (!file || !render(file->descriptor(), print_file, text)) return std::nullopt;
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const std::string name = kept_file_name(print_file, attempt);
    if (file->add_new(folder / name)) return saved_message(folder, home, name, why);
    // A taken name moves on to the next number; any other error ends the attempt, and after 999
    // taken names the list is not kept.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace dwellkit::printing

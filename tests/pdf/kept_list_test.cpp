// Where a list no printer takes is kept, under which name, on which paper: the pure choices.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "pdf/paper.h"
#include "printing/keep_as_pdf.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;

// One case: the text of a user-dirs file, and the documents folder expected from it, or none where
// the text chooses no folder.
struct FolderCase {
  const char* user_dirs;
  std::optional<fs::path> folder;
};

// The cases trace the reading: "$HOME" becomes the given home, the documents key is found past a
// comment and other keys, an absolute path is taken as it stands, and a value that is only the
// home, with or without its slash, counts as no folder, like a missing key or empty text.
TEST(KeptList, TheDocumentsFolderIsReadAsXdgUserDirReadsIt) {
  const fs::path home = "/home/pat";
  // clang-format off
  const auto cases = std::to_array<FolderCase>({
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",                      fs::path("/home/pat/Documents")},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                                                                       fs::path("/home/pat/Dokumente")},
      {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n",                          fs::path("/srv/papers")},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n",                               std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n",                                std::nullopt},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n",                          std::nullopt},
      {"",                                                             std::nullopt},
  });
  // clang-format on
  for (const FolderCase& c : cases) {
    EXPECT_EQ(printing::xdg_documents_folder(c.user_dirs, home), c.folder) << c.user_dirs;
  }
}

// Home is shown as "~" only where the folder lies beneath it: "/home/patricia" merely begins with
// the letters of "/home/pat" and stays whole; the reason follows the file name in brackets on the
// second line.
TEST(KeptList, TheMessageShowsHomeAsTildeAndFitsItsLines) {
  using printing::NoPrinter;
  EXPECT_EQ(printing::saved_message("/home/pat/Documents/dwellkit", "/home/pat", "aclist.pdf",
                                    NoPrinter::NotInstalled),
            "Saved as ~/Documents/dwellkit/\naclist.pdf (no printer)\n");
  EXPECT_EQ(printing::saved_message("/home/patricia/dwellkit", "/home/pat", "aclist.pdf",
                                    NoPrinter::NoDefault),
            "Saved as /home/patricia/dwellkit/\naclist.pdf (no default printer)\n");
  // Here the first line would be too long, so the folder is cut from the left behind "...",
  // keeping its end; the line comes to 39 characters.
  const std::string long_one =
      printing::saved_message("/home/pat/a/very/long/folder/of/documents/dwellkit", "/home/pat",
                              "plumlist-12.pdf", NoPrinter::NoAnswer);
  EXPECT_EQ(long_one,
            "Saved as ...lder/of/documents/dwellkit/\nplumlist-12.pdf (CUPS does not answer)\n");
}

// The extension gives way to ".pdf"; the number 1 adds nothing, a higher number is added as "-n",
// and a name with no dot just gains ".pdf".
TEST(KeptList, ANumberIsAddedWhenTheNameIsTaken) {
  EXPECT_EQ(printing::kept_file_name("aclist.prn", 1), "aclist.pdf");
  EXPECT_EQ(printing::kept_file_name("aclist.prn", 2), "aclist-2.pdf");
  EXPECT_EQ(printing::kept_file_name("print.doc", 3), "print-3.pdf");
  EXPECT_EQ(printing::kept_file_name("LIST", 1), "LIST.pdf");
}

// One case: the paper variable (null when unset), the paper file's text if there is one, and the
// locale's paper width in millimetres, 0 when it gives none.
struct PaperCase {
  const char* variable;
  std::optional<std::string_view> file;
  int locale_width_mm;
  pdf::Paper paper;
};

// A set variable decides first, but an empty one counts as unset and an unknown one ("tabloid")
// falls through; a locale width of 216 gives Letter and 210 gives A4 even against the file; with
// width 0 the file decides, past comments, blank lines and leading blanks; with nothing at all the
// paper is A4.
TEST(KeptList, PaperComesFromTheVariableThenTheLocaleThenTheFile) {
  using pdf::Paper;
  // clang-format off
  const auto cases = std::to_array<PaperCase>({
      {nullptr,  std::nullopt,           0,   Paper::A4},
      {nullptr,  std::nullopt,           216, Paper::Letter},
      {nullptr,  std::nullopt,           210, Paper::A4},
      {nullptr,  "letter\n",             0,   Paper::Letter},
      {nullptr,  "letter\n",             210, Paper::A4},
      {nullptr,  "# paper\n\n  a4\n",    0,   Paper::A4},
      {nullptr,  "# paper\n\n  a4\n",    216, Paper::Letter},
      {nullptr,  "legal\n",              216, Paper::Letter},
      {"Letter", "a4\n",                 210, Paper::Letter},
      {"a4",     "letter\n",             216, Paper::A4},
      {"",       "letter\n",             0,   Paper::Letter},
      {"tabloid", std::nullopt,          210, Paper::A4},
  });
  // clang-format on
  for (const PaperCase& c : cases) {
    EXPECT_EQ(pdf::choose_paper(c.variable, c.file, c.locale_width_mm), c.paper)
        << (c.variable != nullptr ? c.variable : "(unset)") << " / "
        << (c.file ? *c.file : "(no file)") << " / " << c.locale_width_mm;
  }
}

// A locale that is named but not installed still tells its country's paper.
TEST(KeptList, ALocaleNameGivesItsCountrysPaper) {
  using pdf::Paper;
  // One case: a locale name and the paper its country implies, or none where the name gives no
  // country.
  struct NameCase {
    std::string_view name;
    std::optional<Paper> paper;
  };
  // clang-format off
  const auto cases = std::to_array<NameCase>({
      {"en_US.UTF-8",    Paper::Letter},
      {"fr_CA.UTF-8",    Paper::Letter},
      {"es_MX",          Paper::Letter},
      {"en_CA@euro",     Paper::Letter},
      {"en_GB.UTF-8",    Paper::A4},
      {"de_DE.UTF-8",    Paper::A4},
      {"C.UTF-8",        std::nullopt},
      {"POSIX",          std::nullopt},
      {"",               std::nullopt},
  });
  // clang-format on
  for (const NameCase& c : cases) {
    // The country after the underscore decides, whatever codeset or "@" part follows: US, CA and
    // MX give Letter, GB and DE give A4, and C, POSIX or an empty name give nothing.
    EXPECT_EQ(pdf::paper_of_locale_name(c.name), c.paper) << c.name;
  }
}

}  // namespace
}  // namespace dwellkit::testing

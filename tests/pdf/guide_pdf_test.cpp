// The guides and check lists as PDF, read back with poppler's own tools as a reader's
// application would: the text in order, the pages, the bookmarks, the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program/guide/model.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"
#include "support/commands.h"
#include "support/files.h"

namespace dwellkit::testing {
namespace {

namespace fs = std::filesystem;
using program::SectionId;

const fs::path kRunDir = DWELLKIT_RUN_DIR;
const fs::path kProgram = kRunDir / "dwellkit";

// Every run of blanks and line ends one blank: the PDF wraps lines where the screen did not.
std::string flattened(std::string_view text) {
  std::string flat;
  for (const char character : text) {
    const bool blank = character == ' ' || character == '\n' || character == '\t' ||
                       character == '\f' || character == '\r';
    if (blank) {
      if (!flat.empty() && flat.back() != ' ') flat.push_back(' ');
    } else {
      flat.push_back(character);
    }
  }
  return flat;
}

std::string tool_output(const std::vector<std::string>& argv) {
  const CommandResult result = run_command(argv);
  EXPECT_EQ(result.status, 0) << argv.front() << ": " << result.errors;
  return result.output;
}

std::string pdf_text(const fs::path& pdf, int first_page = 0, int last_page = 0) {
  // As laid out: a check list's columns stay on their lines.
  std::vector<std::string> argv{"pdftotext", "-layout"};
  if (first_page > 0) {
    argv.insert(argv.end(), {"-f", std::to_string(first_page), "-l", std::to_string(last_page)});
  }
  argv.insert(argv.end(), {pdf.string(), "-"});
  return tool_output(argv);
}

int page_count(const fs::path& pdf) {
  const std::string info = tool_output({"pdfinfo", pdf.string()});
  std::smatch found;
  if (!std::regex_search(info, found, std::regex(R"(Pages:\s+(\d+))"))) return 0;
  return std::stoi(found[1]);
}

// The bookmark titles, read from the outline items cairo writes as plain dictionaries.
std::vector<std::string> outline_titles(const fs::path& pdf) {
  const std::string bytes = read_file(pdf);
  std::vector<std::string> titles;
  const std::regex item(R"(/Title \(([^)]*)\)\s*/Parent)");
  for (auto at = std::sregex_iterator(bytes.begin(), bytes.end(), item);
       at != std::sregex_iterator(); ++at) {
    titles.push_back((*at)[1]);
  }
  return titles;
}

// Each text found after the one before it.
void expect_in_order(const std::string& haystack, const std::vector<std::string>& texts) {
  const std::string flat = flattened(haystack);
  std::size_t from = 0;
  for (const std::string& text : texts) {
    const std::size_t found = flat.find(flattened(text), from);
    ASSERT_NE(found, std::string::npos) << "not found after offset " << from << ": " << text;
    from = found + 1;
  }
}

CommandResult write_pdf(const fs::path& file, const std::vector<std::string>& more = {}) {
  std::vector<std::string> argv{kProgram.string(), "--pdf=" + file.string()};
  argv.insert(argv.end(), more.begin(), more.end());
  return run_command(argv);
}

class GuidePdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = new TempDir;
    heating_ = directory_->path() / "heating.pdf";
    const CommandResult result = write_pdf(heating_, {"F"});
    ASSERT_EQ(result.status, 0) << result.errors;
  }
  static void TearDownTestSuite() { delete directory_; }

  static TempDir* directory_;
  static fs::path heating_;
};

TempDir* GuidePdf::directory_ = nullptr;
fs::path GuidePdf::heating_;

TEST_F(GuidePdf, EveryPageOfTheGuideIsTextInReadingOrder) {
  const program::GuideSection& section = program::section_of(SectionId::HeatingRepair);
  std::vector<std::string> expected{"DWELLKIT", "Heater/furnace repair",
                                    program::section_title_text(SectionId::HeatingRepair)};
  for (std::size_t page = 0; page < section.pages.size(); ++page) {
    expected.push_back("Page " + std::to_string(page + 1) + " of " +
                       std::to_string(section.pages.size()));
    for (const program::TextPart& part : program::page_text(SectionId::HeatingRepair, page)) {
      expected.push_back(part.text);
    }
  }
  // The mini-menu's warning (its lines before the first that names a key), then the pictures.
  for (const program::ScreenText& line : section.end_menu.lines) {
    const std::string text = program::tidy_text(line.text);
    if (text.rfind("(", 0) == 0) break;
    if (!text.empty()) expected.push_back(text);
  }
  expected.insert(expected.end(),
                  {"Picture 1: A gas furnace, front view", "Picture 2: An upflow furnace, cut away",
                   "Picture 3: A horizontal furnace", "Picture 4: A thermostat, face and inside"});
  expect_in_order(pdf_text(heating_), expected);
}

TEST_F(GuidePdf, BookmarksAndLinksReachTheGuideEveryPageAndEveryPicture) {
  const std::vector<std::string> titles = outline_titles(heating_);
  std::vector<std::string> expected{"F  Heater/furnace repair"};
  for (int page = 1; page <= 7; ++page) {
    expected.push_back("Page " + std::to_string(page) + " of 7");
  }
  // Each picture by what it shows, as its art names it: not by the key text that opens it, which
  // keeps the screen's spelling ("HORZONTAL GASS"), nor by its file.
  for (const char* picture :
       {"Picture 1: A gas furnace, front view", "Picture 2: An upflow furnace, cut away",
        "Picture 3: A horizontal furnace", "Picture 4: A thermostat, face and inside"}) {
    expected.emplace_back(picture);
  }
  // The guide's list of pictures, and page 4's thermostat, link to the pictures.
  const std::string bytes = read_file(heating_);
  for (const char* picture : {"furnace-pic", "uff-pic", "hfaf-pic", "stat-pic"}) {
    // Only a link names its destination; a bookmark gives the page and place.
    const std::string link = std::string("/Dest (picture-2-") + picture + ")";
    std::size_t links = 0;
    for (std::size_t at = bytes.find(link); at != std::string::npos;
         at = bytes.find(link, at + 1)) {
      ++links;
    }
    EXPECT_EQ(links, std::string(picture) == "stat-pic" ? 2u : 1u) << picture;
  }
  std::vector<std::string> sorted_titles = titles;
  std::vector<std::string> sorted_expected = expected;
  std::sort(sorted_titles.begin(), sorted_titles.end());
  std::sort(sorted_expected.begin(), sorted_expected.end());
  EXPECT_EQ(sorted_titles, sorted_expected);
}

// pdftoppm's greyscale rendering of one page, as a PGM image.
struct Grey {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

Grey render_page(const fs::path& pdf, int page, const fs::path& directory) {
  const fs::path stem = directory / ("page" + std::to_string(page));
  tool_output({"pdftoppm", "-r", "50", "-gray", "-singlefile", "-f", std::to_string(page), "-l",
               std::to_string(page), pdf.string(), stem.string()});
  const std::string bytes = read_file(stem.string() + ".pgm");
  // "P5", the width, the height and the largest value, each followed by one blank, then a byte
  // per pixel.
  std::istringstream header(bytes);
  std::string magic;
  int largest = 0;
  Grey grey;
  header >> magic >> grey.width >> grey.height >> largest;
  if (magic != "P5" || grey.width <= 0 || grey.height <= 0) return {};
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  grey.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  if (grey.pixels.size() != static_cast<std::size_t>(grey.width * grey.height)) return {};
  return grey;
}

// The pictures are on pages of their own: the page that names a picture shows it, a black CGA
// screen with white lines, in the upper part of the page; the furnace's description and labels are
// its text.
TEST_F(GuidePdf, APicturePageShowsThePictureWithItsLabels) {
  const int pages = page_count(heating_);
  int picture_page = 0;
  for (int page = 1; page <= pages && picture_page == 0; ++page) {
    if (pdf_text(heating_, page, page).find("Picture 1: A gas furnace") != std::string::npos) {
      picture_page = page;
    }
  }
  ASSERT_GT(picture_page, 1);
  const program::PictureDescription* about = program::picture_description("furnace.pic");
  ASSERT_NE(about, nullptr);
  // Its opening words, which a line of the page holds whole.
  std::istringstream words{std::string(about->description)};
  std::string opening;
  for (std::string word; opening.size() < 20 && words >> word;) {
    opening += (opening.empty() ? "" : " ") + word;
  }
  expect_in_order(pdf_text(heating_, picture_page, picture_page),
                  {"Picture 1: A gas furnace, front view", opening, "Labels:", "HEAT EXCHANGER",
                   "BURNERS", "PILOT"});
  const Grey grey = render_page(heating_, picture_page, directory_->path());
  ASSERT_GT(grey.width, 0);
  // The band where the picture stands: below its title, above the middle of the page.
  std::size_t dark = 0;
  std::size_t light = 0;
  std::size_t total = 0;
  for (int y = grey.height / 10; y < grey.height * 4 / 10; ++y) {
    for (int x = grey.width / 8; x < grey.width * 7 / 8; ++x) {
      const std::uint8_t value = grey.pixels[static_cast<std::size_t>(y * grey.width + x)];
      dark += value < 64 ? 1 : 0;
      light += value > 192 ? 1 : 0;
      ++total;
    }
  }
  EXPECT_GT(dark, total / 2) << "the picture's black screen is missing";
  EXPECT_GT(light, total / 50) << "the picture has no lines";
}

// Every guide in one document: the contents page names each, each follows in menu order, and
// each maintenance guide ends with its check list.
TEST(EveryGuidePdf, ContentsThenEveryGuideWithItsCheckList) {
  TempDir directory;
  const fs::path pdf = directory.path() / "all.pdf";
  const CommandResult result = write_pdf(pdf);
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::string text = pdf_text(pdf);
  const std::vector<std::string> guides{"A Air-conditioning maintenance",
                                        "B Air-conditioning repair",
                                        "C Electrical maintenance",
                                        "D Electrical repair",
                                        "E Heating maintenance",
                                        "F Heater/furnace repair",
                                        "G Plumbing maintenance",
                                        "H Plumbing repair",
                                        "I Appliance maintenance",
                                        "J Appliance repair",
                                        "K Automobile maintenance",
                                        "L Automobile repair",
                                        "T Tools"};
  std::vector<std::string> in_order{"Contents"};
  in_order.insert(in_order.end(), guides.begin(), guides.end());
  // The check list of heating maintenance, read back line by line after its guide.
  in_order.push_back(program::section_title_text(SectionId::HeatingMaintenance));
  in_order.emplace_back("Maintenance check list");
  const std::string list = read_file(kRunDir / "htglist.prn");
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string line = flattened(list.substr(start, end - start));
    if (!line.empty() && line != " ") in_order.push_back(line);
    start = end + 1;
  }
  in_order.push_back(program::section_title_text(SectionId::HeatingRepair));
  expect_in_order(text, in_order);
  const std::vector<std::string> titles = outline_titles(pdf);
  for (const std::string& guide : guides) {
    const std::string bookmark = guide.substr(0, 1) + "  " + guide.substr(2);
    EXPECT_NE(std::find(titles.begin(), titles.end(), bookmark), titles.end()) << bookmark;
  }
  // A bookmark says what it leads to: a picture by the title of its art, and never a file name
  // or a key's menu text.
  std::vector<std::string> art_titles;
  for (const program::PictureDescription& about : program::picture_descriptions()) {
    art_titles.emplace_back(about.title);
  }
  const std::regex picture_bookmark(R"(Picture \d+: (.*))");
  int pictures = 0;
  for (const std::string& title : titles) {
    EXPECT_EQ(title.find(".pic"), std::string::npos) << title;
    EXPECT_EQ(title.find(".prn"), std::string::npos) << title;
    EXPECT_FALSE(std::regex_search(title, std::regex(R"(\([A-Z]\))"))) << title;
    std::smatch shown;
    if (!std::regex_match(title, shown, picture_bookmark)) continue;
    ++pictures;
    EXPECT_NE(std::find(art_titles.begin(), art_titles.end(), shown[1].str()), art_titles.end())
        << title;
  }
  EXPECT_GT(pictures, 20);
}

// pdftotext's layout keeps each line where the page sets it: the blanks before a text tell how far
// in it stands.
std::size_t indent_of(const std::string& layout, const std::string& text) {
  const std::string flat_text = flattened(text).substr(0, 30);
  std::size_t start = 0;
  while (start < layout.size()) {
    std::size_t end = layout.find('\n', start);
    if (end == std::string::npos) end = layout.size();
    const std::string line = layout.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && flattened(line.substr(first)).rfind(flat_text, 0) == 0) {
      return first;
    }
    start = end + 1;
  }
  return std::string::npos;
}

// A remedy drawn in the warning colour stands under its cause like every other remedy, not out at
// the margin where a trouble starts.
TEST(GuidePdfLayout, ARedRemedyStandsWhereTheOtherRemediesStand) {
  std::optional<program::TextPart> red;
  std::optional<program::TextPart> plain;
  char letter = 0;
  for (const auto& [guide_letter, section] :
       std::to_array<std::pair<char, SectionId>>({{'H', SectionId::PlumbingRepair},
                                                  {'J', SectionId::ApplianceRepair},
                                                  {'L', SectionId::AutomobileRepair},
                                                  {'F', SectionId::HeatingRepair}})) {
    for (std::size_t page = 0; page < program::section_of(section).pages.size(); ++page) {
      for (const program::TextPart& part : program::page_text(section, page)) {
        if (part.kind != program::PartKind::Remedy || part.number.empty()) continue;
        if (part.caution && !red) red = part;
        if (!part.caution && !plain) plain = part;
      }
    }
    if (red && plain) {
      letter = guide_letter;
      break;
    }
    red.reset();
    plain.reset();
  }
  ASSERT_TRUE(red && plain) << "no repair guide has a red remedy beside a plain one";
  TempDir directory;
  const fs::path pdf = directory.path() / "repair.pdf";
  const CommandResult result = write_pdf(pdf, {std::string(1, letter)});
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::string layout = pdf_text(pdf);
  const std::size_t red_indent = indent_of(layout, red->number + ". " + red->text);
  const std::size_t plain_indent = indent_of(layout, plain->number + ". " + plain->text);
  ASSERT_NE(plain_indent, std::string::npos) << plain->text;
  EXPECT_EQ(red_indent, plain_indent) << red->text;
}

// A check list keeps its lines and takes a page for each form feed.
TEST(CheckListPdf, EveryLineInOrderAndAPageForEachFormFeed) {
  for (const char* name : {"aclist.prn", "htglist.prn", "plumlist.prn", "applist.prn"}) {
    SCOPED_TRACE(name);
    TempDir home;
    TempDir empty;
    const std::string list = read_file(kRunDir / name);
    std::vector<std::string> environment = environment_with(
        {"HOME", "XDG_CONFIG_HOME", "CUPS_SERVER"},
        {"HOME=" + home.path().string(), "CUPS_SERVER=" + (empty.path() / "none.sock").string()});
    const CommandResult result = run_command(
        {(kRunDir / "dwellkit-cmd").string(), "/c", std::string("copy ") + name + " prn"},
        {.directory = kRunDir, .environment = environment, .output = Output::Merged});
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string stem = std::string(name).substr(0, std::string(name).find('.'));
    // No scheduler answers at the socket: one installed here is not running.
    const std::string why = fs::exists("/usr/sbin/cupsd") ? "(CUPS not running)" : "(no printer)";
    EXPECT_EQ(result.output, "Saved as ~/dwellkit/\n" + stem + ".pdf " + why + "\n");
    const fs::path pdf = home.path() / "dwellkit" / (stem + ".pdf");
    std::vector<std::string> lines;
    int form_pages = 0;
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t end = list.find('\f', start);
      if (end == std::string::npos) end = list.size();
      const std::string page = list.substr(start, end - start);
      if (page.find_first_not_of(" \r\n") != std::string::npos) ++form_pages;
      start = end + 1;
    }
    for (std::size_t at = 0; at < list.size();) {
      std::size_t end = list.find('\n', at);
      if (end == std::string::npos) end = list.size();
      const std::string line = flattened(list.substr(at, end - at));
      if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
      at = end + 1;
    }
    expect_in_order(pdf_text(pdf), lines);
    EXPECT_EQ(page_count(pdf), form_pages);
  }
}

// A FILE is replaced only whole, through a file of its own (a symbolic link under the name is
// replaced, what it points to left alone); where it cannot be written the program says so,
// naming it, and leaves nothing behind.
TEST(PdfErrors, ReplacedWholeOrNotAtAll) {
  TempDir directory;
  const fs::path target = directory.path() / "kept.txt";
  write_file(target, "keep me");
  const fs::path link = directory.path() / "guide.pdf";
  // A link is neither followed nor replaced: the user names the file it points to.
  fs::create_symlink(target, link);
  const CommandResult through_link = write_pdf(link, {"F"});
  EXPECT_EQ(through_link.status, 2);
  EXPECT_NE(through_link.errors.find("symbolic link"), std::string::npos) << through_link.errors;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(target), "keep me");
  fs::remove(link);
  ASSERT_EQ(write_pdf(link, {"F"}).status, 0);
  EXPECT_EQ(read_file(link).substr(0, 5), "%PDF-");

  struct Failure {
    const char* what;
    fs::path file;
    std::vector<std::string> shell;  // how to run the program, when not plainly
    std::string said;                // what the error says; empty: "cannot write FILE"
    int status = 2;
  };
  TempDir alone;
  fs::copy_file(kProgram, alone.path() / "dwellkit");
  const std::string full_disk = "trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"";
  const auto failures = std::to_array<Failure>({
      {"no such folder", directory.path() / "absent" / "guide.pdf", {}, {}},
      {"a full disk", link, {"sh", "-c", full_disk}, {}},
      {"no PDF module",
       directory.path() / "moduleless.pdf",
       {},
       "--pdf cannot make PDF files here",
       4},
  });
  const std::string before = read_file(link);
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    const fs::path program =
        std::string(failure.what) == "no PDF module" ? alone.path() / "dwellkit" : kProgram;
    std::vector<std::string> argv = failure.shell;
    argv.insert(argv.end(), {program.string(), "--pdf=" + failure.file.string(), "F"});
    const CommandResult result = run_command(argv);
    EXPECT_EQ(result.status, failure.status);
    const std::string said =
        failure.said.empty() ? "cannot write " + failure.file.string() : failure.said;
    EXPECT_NE(result.errors.find(said), std::string::npos) << result.errors;
  }
  EXPECT_EQ(read_file(link), before) << "a failed write changed the file it was to replace";
  EXPECT_FALSE(fs::exists(directory.path() / "moduleless.pdf"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(directory.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"guide.pdf", "kept.txt"}));
}

TEST(PdfErrors, ALetterWithoutAGuideIsAUsageError) {
  TempDir directory;
  const CommandResult result = write_pdf(directory.path() / "x.pdf", {"Z"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find("no guide has the letter 'Z'"), std::string::npos) << result.errors;
  EXPECT_FALSE(fs::exists(directory.path() / "x.pdf"));
}

}  // namespace
}  // namespace dwellkit::testing

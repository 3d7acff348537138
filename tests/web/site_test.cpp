// The pages as the site makes them, read without a server: the program's own words in them, the
// repair table's structure, the pictures' descriptions, the search, and the record written only
// through a form that carries the run's token, and only with --record.
#include "web/site.h"

#include <gtest/gtest.h>

#include "program/catalogue.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"
#include "record/store.h"
#include "support/files.h"

namespace dwellkit::web {
namespace {

using testing::TempDir;

// The token every Site here is built with; only a post carrying exactly this token may write the
// record.
constexpr std::string_view kToken = "token-of-this-run";

// Empty prefix, as on loopback; writable is what --record would turn on, and it decides whether
// done forms appear and are accepted.
SiteOptions options_with(const std::filesystem::path& record, bool writable) {
  return {.prefix = "",
          .record_writable = writable,
          .form_token = std::string(kToken),
          .record = record,
          .data_directory = DWELLKIT_RUN_DIR};
}

// Routes a path with an empty second argument, matching the empty prefix of these sites.
Route at(std::string_view path) {
  return route(path, "");
}

TEST(Site, EveryPageOfEveryGuideCarriesItsOwnWordsAndLinksOnward) {
  TempDir state;
  Site site(options_with(state / "record.sqlite3", false));
  for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
    for (int page = 1; page <= guide.page_count; ++page) {
      // Guide letter and page number make the path: guide E, page 3 is /E/3.
      const std::string path = "/" + std::string(1, guide.letter) + "/" + std::to_string(page);
      SCOPED_TRACE(path);
      const Response response = site.get(at(path), "");
      ASSERT_EQ(response.status, 200);
      for (const program::TextPart& part :
           program::page_text(guide.section, static_cast<std::size_t>(page - 1))) {
        // Compared after escaped(), since the page holds the HTML-escaped text.
        EXPECT_NE(response.body.find(escaped(part.text)), std::string::npos) << part.text;
      }
      const std::string next = "/" + std::string(1, guide.letter) + "/" + std::to_string(page + 1);
      // A link to the next page must exist exactly when this is not the last page.
      EXPECT_EQ(response.body.find("href=\"" + next + "\"") != std::string::npos,
                page < guide.page_count);
    }
  }
}

TEST(Site, ARepairPageIsATableWithHeadersForItsColumnsAndTroubles) {
  TempDir state;
  Site site(options_with(state / "record.sqlite3", false));
  const std::string body = site.get(at("/F/2"), "").body;
  EXPECT_NE(body.find("<th scope=\"col\">Trouble</th><th scope=\"col\">Cause</th>"
                      "<th scope=\"col\">Remedy</th>"),
            std::string::npos);
  // Each trouble heads a group of rows, and cells name their column in data-label.
  EXPECT_NE(body.find("<th scope=\"rowgroup\""), std::string::npos);
  EXPECT_NE(body.find("<td data-label=\"Cause\">"), std::string::npos);
}

TEST(Site, APictureShowsItsDrawingWithItsDescriptionAsAlternativeText) {
  TempDir state;
  Site site(options_with(state / "record.sqlite3", false));
  const std::string body = site.get(at("/F/picture/1"), "").body;
  const std::size_t source = body.find("<img src=\"/drawing/");
  ASSERT_NE(source, std::string::npos);
  const std::size_t name_end = body.find(".svg\"", source);
  // 19 is the length of <img src="/drawing/, so the name is what lies between it and .svg":
  // src="/drawing/valve.svg" gives valve.
  const std::string name = body.substr(source + 19, name_end - source - 19);
  const program::PictureDescription* about = program::picture_description(name);
  ASSERT_NE(about, nullptr) << name;
  // The alternative text is the picture's description, escaped the way the page escapes it.
  EXPECT_NE(body.find("alt=\"" + escaped(about->description) + "\""), std::string::npos);
  const Response drawing = site.get(at("/drawing/" + name + ".svg"), "");
  EXPECT_EQ(drawing.content_type, "image/svg+xml");
  EXPECT_TRUE(drawing.body.starts_with("<svg")) << drawing.body.substr(0, 40);
  // The labels the screen stamps on the picture are text in the drawing.
  for (const program::PictureLabel& label : about->labels) {
    // Each label must appear as the whole content of a text element.
    EXPECT_NE(drawing.body.find(">" + escaped(label.text) + "</text>"), std::string::npos)
        << label.text;
  }
}

TEST(Site, TheSearchListsThePagesThatSpeakOfASymptomAndEscapesTheWords) {
  TempDir state;
  Site site(options_with(state / "record.sqlite3", false));
  // An empty search_error means the search is ready; the queries below rely on it.
  ASSERT_EQ(site.search_error(), "");
  // The second argument carries the words typed into the search.
  const std::string found = site.get(at("/find"), "no heat").body;
  EXPECT_NE(found.find("<a href=\"/F/1\">"), std::string::npos);
  const std::string typed = site.get(at("/find"), "<script>\"x").body;
  // Typed words come back escaped: no raw tag, and <, > and " appear as entities.
  EXPECT_EQ(typed.find("<script>"), std::string::npos);
  EXPECT_NE(typed.find("&lt;script&gt;&quot;x"), std::string::npos);
}

// The heating guide's page that explains a task, and the task.
struct TaskPage {
  std::string path;
  std::string task;
};
// Tries each page of the heating guide on a writable site, with a fresh record each time, until
// one has a task field; returns empty fields when none has.
TaskPage heating_task_page() {
  for (int page = 1; page <= program::catalogue_guide('E')->page_count; ++page) {
    TempDir state;
    Site site(options_with(state / "record.sqlite3", true));
    const std::string body = site.get(at("/E/" + std::to_string(page)), "").body;
    const std::size_t field = body.find("name=\"task\" value=\"");
    if (field != std::string::npos) {
      // 19 is the length of name="task" value=", so the task runs from there to the next quote.
      return {"/E/" + std::to_string(page),
              body.substr(field + 19, body.find('"', field + 19) - field - 19)};
    }
  }
  return {};
}

// Opens the record read-only; a store that cannot be opened, or a history that cannot be read,
// counts as no entries.
std::size_t entries_of(const std::filesystem::path& record, const std::string& task) {
  const auto store = record::Store::open(record, record::OpenMode::Read);
  if (!store) return 0;
  const auto history = (*store)->history(task);
  return history ? history->size() : 0;
}

TEST(Site, DoneTodayIsRecordedOnlyWithTheRunsTokenAndOnlyWhenTheRecordIsWritable) {
  const TaskPage page = heating_task_page();
  ASSERT_FALSE(page.task.empty());
  TempDir state;
  const std::filesystem::path record = state / "record.sqlite3";
  const std::string done = page.path + "/done";
  const std::string form = "task=" + page.task + "&token=";

  Site read_only(options_with(record, false));
  // A read-only site shows no form and refuses even the right token.
  EXPECT_EQ(read_only.get(at(page.path), "").body.find("<form method=\"post\""), std::string::npos);
  EXPECT_EQ(read_only.post(at(done), form + std::string(kToken)).status, 403);

  Site writable(options_with(record, true));
  // On a writable site a wrong or missing token is 403; with the right token, task A1 gets 400, so
  // the task is judged only after the token passes.
  EXPECT_EQ(writable.post(at(done), form + "guessed").status, 403);
  EXPECT_EQ(writable.post(at(done), "task=" + page.task).status, 403);
  EXPECT_EQ(writable.post(at(done), "task=A1&token=" + std::string(kToken)).status, 400);
  // GET on the done address is 405: only a post records.
  EXPECT_EQ(writable.get(at(done), "").status, 405);
  // None of the refused requests left an entry.
  EXPECT_EQ(entries_of(record, page.task), 0U);

  const Response recorded = writable.post(at(done), form + std::string(kToken));
  // 303 sends the browser back with a GET to the page's record anchor, so a reload does not post
  // again.
  EXPECT_EQ(recorded.status, 303);
  EXPECT_EQ(recorded.location, page.path + "#record");
  EXPECT_EQ(entries_of(record, page.task), 1U);
  const Response shown = writable.get(at(page.path), "");
  // Once a page shows the record, it is marked not to be stored.
  EXPECT_TRUE(shown.no_store);
  EXPECT_NE(shown.body.find("Last done " + record::format_date(record::today())),
            std::string::npos);
  // The guide's check list says it too, beside the task's id.
  const Response list = writable.get(at("/E/list"), "");
  EXPECT_TRUE(list.no_store);
  const std::size_t row = list.body.find("<th scope=\"row\">" + page.task + " ");
  ASSERT_NE(row, std::string::npos);
  // "</th><td>" is 9 characters, so the date must be the first thing in the cell after the row
  // header.
  EXPECT_EQ(list.body.find("Last done " + record::format_date(record::today()), row),
            list.body.find("</th><td>", row) + 9);
}

TEST(Site, ANotFoundPageSaysNothingOfTheSecret) {
  TempDir state;
  SiteOptions options = options_with(state / "record.sqlite3", false);
  // The secret is both the prefix and the route's second argument, yet the 404 body must not
  // contain it.
  options.prefix = "/the-secret";
  Site site(options);
  const Response response = site.get(route("/E/1", "the-secret"), "");
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body.find("the-secret"), std::string::npos);
}

TEST(Site, FormFieldsArePercentAndPlusDecoded) {
  struct FieldCase {
    std::string_view form;
    std::optional<std::string> task;
  };
  // Field order does not matter, %31 and + are decoded, the name must match whole, a bad or
  // cut-off escape gives nullopt, a name without = gives an empty value, and an empty form gives
  // nothing.
  const FieldCase cases[] = {
      {"task=E1&token=x", "E1"},
      {"token=x&task=E%31", "E1"},
      {"task=a+b", "a b"},
      {"tasks=E1", std::nullopt},
      {"task=%zz", std::nullopt},
      {"task=%4", std::nullopt},
      {"task", ""},
      {"", std::nullopt},
  };
  for (const FieldCase& field : cases) {
    EXPECT_EQ(form_field(field.form, "task"), field.task) << field.form;
  }
}

}  // namespace
}  // namespace dwellkit::web

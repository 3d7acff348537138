/*
 * Serves the guide program as a small web site: Site::get and Site::post send each parsed route to
 * one handler, and each handler builds its answer with the Html builder and returns a Response.
 * Html writes the head, the header and the search form when it is made, adds body markup through
 * chained calls, keeps the pager apart, and done() closes the page with the pager after main. The
 * constructor loads the SVG drawings and opens the search index once. PDFs are made on first
 * request and kept per guide letter under pdf_mutex_, and search_mutex_ guards the index. Record
 * data is read from the store on every page that shows it, and a task is recorded only through a
 * checked POST that ends in a 303 redirect.
 */
#include "web/site.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "pdf/guide_document.h"
#include "pdf/paper.h"
#include "pdf/pdf_client.h"
#include "platform/data_file.h"
#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/guide/print.h"
#include "program/page_text.h"
#include "program/reading/picture_description.h"
#include "record/commands.h"
#include "record/store.h"
#include "record/tasks.h"
#include "search/page_lines.h"
#include "web/guide_places.h"

namespace dwellkit::web {
namespace {

using program::PartKind;

// Both names are joined to options_.data_directory in the constructor: the index file directly,
// and the drawing folder as the parent of each "<name>.svg".
constexpr std::string_view kIndexFile = "guides.xapian";
constexpr std::string_view kDrawingFolder = "web";
// kMostHits is the hit limit passed to the index. kLongestQuery cuts the query before it is
// searched or echoed back into the page.
constexpr std::size_t kMostHits = 10;
constexpr std::size_t kLongestQuery = 200;

// Precondition: the letter names a catalogue guide, because the result of the catalogue lookup is
// dereferenced without a check.
const program::GuideSection& section_of_letter(char letter) {
  return program::section_of(program::catalogue_guide(letter)->section);
}

std::string_view guide_name(char letter) {
  return program::catalogue_guide(letter)->name;
}

// A caption that names a key ("(R) RETURN TO MAIN") says how to move about a screen, which a
// web page does with links.
bool is_key_hint(std::string_view text) {
  // Only the first and third bytes are tested: "(R) RETURN" matches, while "(10) steps" does not,
  // since its third byte is '0'.
  return text.size() >= 3 && text[0] == '(' && text[2] == ')';
}

// A side page's own words, without its banner and its key prompt.
std::vector<std::string> side_page_lines(const program::SidePage& side) {
  std::vector<std::string> lines;
  for (const program::ScreenText& text : side.texts) {
    std::string line = program::tidy_text(text.text);
    // Lines made only of asterisks are banner rules. Empty lines were already dropped by the first
    // test, so find_first_not_of never sees one here.
    if (line.empty() || is_key_hint(line) || line.find_first_not_of('*') == std::string::npos ||
        line == "Hit any key" || line == "Any key to continue") {
      continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// href is a site path without the prefix; Html::anchor adds the prefix when the link is written.
struct Link {
  std::string href;
  std::string text;
};

// Builder for one page. body_ grows with every call, while nav_ is held apart so that pager can be
// called at any point and still land after </main>. done() moves body_ out, so each builder yields
// one response.
class Html {
 public:
  // words is placed in the search box's value, so the find page shows the query that was asked.
  Html(const std::string& prefix, std::string_view title, std::string_view words = {})
      : prefix_(prefix) {
    body_ =
        "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>";
    body_ += escaped(title);
    body_ += " - Dwellkit</title><link rel=\"stylesheet\" href=\"" + href("/style.css") +
             "\"><link rel=\"icon\" href=\"" + href("/icon.svg") +
             "\"></head><body><header><a class=\"home\" href=\"" + href("/") +
             "\">Dwellkit</a><form role=\"search\" action=\"" + href("/find") +
             "\" method=\"get\"><label for=\"q\">Search</label> <input id=\"q\" name=\"q\" "
             "type=\"search\" value=\"" +
             escaped(words) + "\"> <button>Find</button></form></header><main>";
  }

  // With a prefix of "/p", href("/style.css") gives "/p/style.css". Every address the site writes
  // goes through here, so every address carries the prefix.
  std::string href(std::string_view path) const { return prefix_ + std::string(path); }

  // Appends markup unescaped, so the caller must escape any text it builds into it.
  Html& raw(std::string_view markup) {
    body_ += markup;
    return *this;
  }
  // attributes are inserted verbatim and must begin with a space, as in " class=\"where\"". Only
  // the text is escaped.
  Html& element(std::string_view tag, std::string_view text, std::string_view attributes = {}) {
    body_ += "<" + std::string(tag) + std::string(attributes) + ">" + escaped(text) + "</" +
             std::string(tag) + ">";
    return *this;
  }
  std::string anchor(std::string_view path, std::string_view text,
                     std::string_view attributes = {}) const {
    return "<a href=\"" + href(path) + "\"" + std::string(attributes) + ">" + escaped(text) +
           "</a>";
  }
  Html& link(std::string_view path, std::string_view text, std::string_view attributes = {}) {
    body_ += anchor(path, text, attributes);
    return *this;
  }

  // Previous, up and next, each where there is one.
  Html& pager(const std::optional<Link>& previous, const Link& up,
              const std::optional<Link>& next) {
    // Each call replaces nav_, so only the last pager set on a page is written.
    nav_ = "<nav class=\"pager\" aria-label=\"Pages\">";
    if (previous) nav_ += anchor(previous->href, previous->text, " rel=\"prev\"");
    nav_ += anchor(up.href, up.text, " class=\"up\"");
    if (next) nav_ += anchor(next->href, next->text, " rel=\"next\"");
    nav_ += "</nav>";
    return *this;
  }

  // After this call body_ has been moved from, so the builder is not reused.
  Response done(int status = 200) {
    body_ += "</main>" + nav_ + "</body></html>\n";
    return Response{.status = status, .body = std::move(body_)};
  }

 private:
  // Held by reference: an Html must not outlive the string passed to its constructor. Every caller
  // here passes options_.prefix.
  const std::string& prefix_;
  std::string body_;
  std::string nav_;
};

// For letter 'M', page 3 gives "/M/3" and picture 2 gives "/M/picture/2"; the prefix is added
// later by Html.
std::string guide_path(char letter) {
  return std::string("/") + letter;
}
std::string page_path(char letter, int page) {
  return guide_path(letter) + "/" + std::to_string(page);
}
std::string picture_path(char letter, int number) {
  return guide_path(letter) + "/picture/" + std::to_string(number);
}

// The same few bytes whatever was asked: a request without the secret must learn nothing from
// the answer, not even the address of the style sheet, which carries the secret.
Response not_found() {
  return {.status = 404,
          .body =
              "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\""
              "viewport\" content=\"width=device-width,initial-scale=1\"><title>Not found"
              "</title></head><body><main><h1>Not found</h1><p>No page has this address."
              "</p></main></body></html>\n"};
}

// Unlike not_found, this is a full page with the header and the prefixed style sheet, so it is
// only for requests that reached a real route.
Response plain_error(const std::string& prefix, int status, std::string_view title,
                     std::string_view words) {
  Html html(prefix, title);
  html.element("h1", title).element("p", words);
  return html.done(status);
}

// A trouble and the causes under it, each cause with its remedies: one row of the table a cause.
struct CauseRow {
  // Stays null when a remedy comes before any cause in its group.
  const program::TextPart* cause = nullptr;
  std::vector<const program::TextPart*> remedies;
};
struct TroubleGroup {
  const program::TextPart* trouble = nullptr;
  std::vector<CauseRow> rows;
};

// Splits the flat part list in one pass. A Trouble opens a group, a Cause opens a row, and any
// other part is a remedy of the last row. A part with nothing to attach to opens a group or a row
// with a null head. For example, [Cause C, Remedy R1, Trouble T, Remedy R2] gives {null,
// [{C,[R1]}]} and then {T, [{null,[R2]}]}. The pointers refer to parts, which must outlive the
// groups.
std::vector<TroubleGroup> repair_groups(const std::vector<program::TextPart>& parts) {
  std::vector<TroubleGroup> groups;
  for (const program::TextPart& part : parts) {
    if (part.kind == PartKind::Trouble || groups.empty()) groups.emplace_back();
    TroubleGroup& group = groups.back();
    if (part.kind == PartKind::Trouble) {
      group.trouble = &part;
      continue;
    }
    if (part.kind == PartKind::Cause || group.rows.empty()) group.rows.emplace_back();
    if (part.kind == PartKind::Cause) {
      group.rows.back().cause = &part;
    } else {
      group.rows.back().remedies.push_back(&part);
    }
  }
  return groups;
}

// Part number "3" with text "Check fuse" gives "3. Check fuse"; a part with no number gives its
// text alone.
std::string numbered(const program::TextPart& part) {
  return part.number.empty() ? part.text : part.number + ". " + part.text;
}

// A null part gives an empty cell, as with a group that has no trouble or a row that has no cause.
std::string part_markup(const program::TextPart* part) {
  if (part == nullptr) return {};
  const std::string text = escaped(numbered(*part));
  return part->caution ? "<strong class=\"caution\">" + text + "</strong>" : text;
}

std::string remedies_markup(const std::vector<const program::TextPart*>& remedies) {
  std::string markup;
  for (const program::TextPart* remedy : remedies) markup += "<p>" + part_markup(remedy) + "</p>";
  return markup;
}

std::string repair_table(const std::vector<program::TextPart>& parts) {
  std::string markup =
      "<table class=\"repair\"><thead><tr><th scope=\"col\">Trouble</th><th scope=\"col\">Cause"
      "</th><th scope=\"col\">Remedy</th></tr></thead>";
  for (const TroubleGroup& group : repair_groups(parts)) {
    markup += "<tbody>";
    // At least one row, so a trouble with no causes still gets a row with two empty cells. The
    // trouble heading's rowspan equals this count, so it covers the whole tbody.
    const std::size_t span = std::max<std::size_t>(group.rows.size(), 1);
    for (std::size_t row = 0; row < span; ++row) {
      markup += "<tr>";
      if (row == 0) {
        markup += "<th scope=\"rowgroup\" rowspan=\"" + std::to_string(span) + "\">" +
                  part_markup(group.trouble) + "</th>";
      }
      if (row < group.rows.size()) {
        markup += "<td data-label=\"Cause\">" + part_markup(group.rows[row].cause) +
                  "</td><td data-label=\"Remedy\">" + remedies_markup(group.rows[row].remedies) +
                  "</td>";
      } else {
        markup += "<td></td><td></td>";
      }
      markup += "</tr>";
    }
    markup += "</tbody>";
  }
  return markup + "</table>";
}

// Headings become h2 elements. Other parts become paragraphs, with a caution class instead of the
// strong wrapper that part_markup uses.
std::string maintenance_text(const std::vector<program::TextPart>& parts) {
  std::string markup;
  for (const program::TextPart& part : parts) {
    if (part.kind == PartKind::Heading) {
      markup += "<h2>" + part_markup(&part) + "</h2>";
    } else {
      markup += std::string(part.caution ? "<p class=\"caution\">" : "<p>") +
                escaped(numbered(part)) + "</p>";
    }
  }
  return markup;
}

// The tasks of the record that page of the guide of letter explains.
std::vector<const record::Task*> tasks_of_page(char letter, int page) {
  std::vector<const record::Task*> found;
  for (const record::Task& task : record::tasks()) {
    // The task's page_guide letter wins when it is set; otherwise the first byte of its id is
    // used, so the id must not be empty. Tasks whose same_as is set are left out.
    const char task_letter = task.page_guide != 0 ? task.page_guide : task.id.front();
    if (task.same_as.empty() && task.page == page && task_letter == letter) found.push_back(&task);
  }
  return found;
}

// When the task has a date in last, the due date is next_due from that date; otherwise it is
// first_due from today. A due date on or before today reads "due now". Output: "Last done <date>;
// next due <date> (<says>)." or "Not recorded yet; due now (<says>)."
std::string due_words(const record::Task& task, const std::map<std::string, record::Date>& last) {
  const record::Date today = record::today();
  const auto done = last.find(std::string(task.id));
  const record::Date due = done != last.end() ? record::next_due(task.interval, done->second)
                                              : record::first_due(task.interval, today);
  std::string words = done != last.end() ? "Last done " + record::format_date(done->second)
                                         : std::string("Not recorded yet");
  words += due <= today ? "; due now" : "; next due " + record::format_date(due);
  return words + " (" + std::string(task.says) + ").";
}

}  // namespace

// Works byte by byte, so the bytes of multibyte UTF-8 pass unchanged because none of them equals
// these five characters. The result fits element text and attribute values in either quote.
std::string escaped(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (const char byte : text) {
    switch (byte) {
      case '&':
        safe += "&amp;";
        break;
      case '<':
        safe += "&lt;";
        break;
      case '>':
        safe += "&gt;";
        break;
      case '"':
        safe += "&quot;";
        break;
      case '\'':
        safe += "&#39;";
        break;
      default:
        safe += byte;
    }
  }
  return safe;
}

// Scans the '&'-separated pairs and decodes the first pair whose raw name equals field. Names are
// not decoded. For "token=a%2Bb&task=M1", "task" gives "M1" and "token" gives "a+b". A pair
// without '=' gives an empty value. When no pair matches, the result is nullopt.
std::optional<std::string> form_field(std::string_view form, std::string_view field) {
  std::size_t at = 0;
  // Using <= lets the empty text after a trailing '&', or an empty form, be tried as one pair.
  // Once at = end + 1 passes the size, the loop ends.
  while (at <= form.size()) {
    const std::size_t end = std::min(form.find('&', at), form.size());
    const std::string_view pair = form.substr(at, end - at);
    at = end + 1;
    const std::size_t equals = pair.find('=');
    // With no '=', substr(0, npos) takes the whole pair as the name.
    if (pair.substr(0, equals) != field) continue;
    const std::string_view value = equals == std::string_view::npos ? "" : pair.substr(equals + 1);
    std::string decoded;
    for (std::size_t in = 0; in < value.size(); ++in) {
      if (value[in] == '+') {
        decoded += ' ';
      } else if (value[in] != '%') {
        decoded += value[in];
      } else if (in + 2 < value.size() &&
                 std::isxdigit(static_cast<unsigned char>(value[in + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(value[in + 2]))) {
        // Two hex digits give a value from 0 to 255, which becomes one byte, so "%20" adds a
        // space.
        decoded += static_cast<char>(std::stoi(std::string(value.substr(in + 1, 2)), nullptr, 16));
        in += 2;
      } else {
        // A '%' without two hex digits after it ends the whole lookup with nullopt; later pairs
        // with the same name are not tried.
        return std::nullopt;
      }
    }
    return decoded;
  }
  return std::nullopt;
}

// A drawing whose file reads back empty is not stored. Its picture page then says it cannot be
// shown, and its drawing address answers not_found. When the index fails to open, its message is
// kept and find reports it with status 503.
Site::Site(SiteOptions options) : options_(std::move(options)) {
  for (const program::PictureDescription& about : program::picture_descriptions()) {
    std::string drawing = platform::read_whole_file(options_.data_directory / kDrawingFolder /
                                                    (std::string(about.name) + ".svg"));
    if (!drawing.empty()) drawings_.emplace(std::string(about.name), std::move(drawing));
  }
  platform::Outcome<search::GuideIndex> index = search::GuideIndex::open(
      (options_.data_directory / kIndexFile).string(), &search::place_shown);
  if (index) {
    index_ = std::move(*index);
  } else {
    search_error_ = index.error().message;
  }
}

// Style and Icon are the only answers built here, and they are sent with html set to false. A GET
// to a Done address gets 405, because recording needs the form's POST.
Response Site::get(const Route& route, std::string_view query_words) {
  switch (route.kind) {
    case RouteKind::Menu:
      return menu();
    case RouteKind::Style:
      return {.content_type = "text/css; charset=utf-8",
              .body = std::string(style_sheet()),
              .html = false};
    case RouteKind::Icon:
      return {.content_type = "image/svg+xml", .body = std::string(icon()), .html = false};
    case RouteKind::Find:
      return find(query_words);
    case RouteKind::Guide:
      return guide(route);
    case RouteKind::Page:
      return page(route);
    case RouteKind::Picture:
      return picture(route);
    case RouteKind::CheckList:
      return check_list(route);
    case RouteKind::Pdf:
      return pdf(route);
    case RouteKind::Drawing:
      return drawing(route);
    case RouteKind::Done:
      return plain_error(options_.prefix, 405, "Not here",
                         "This address records a task only from the button on its page.");
    case RouteKind::NotFound:
      break;
  }
  return not_found();
}

// Unknown addresses get the same fixed not_found bytes as GET; every other route except Done
// refuses the POST with 405.
Response Site::post(const Route& route, std::string_view form) {
  if (route.kind == RouteKind::NotFound) return not_found();
  if (route.kind != RouteKind::Done) {
    return plain_error(options_.prefix, 405, "Not here", "This page takes nothing sent to it.");
  }
  return done(route, form);
}

namespace {

// The menu's three groups, as the main menu has them: the maintenance guides (each with its
// tasks in the record), the repair guides, and what stands under both.
enum class MenuGroup : std::uint8_t { Maintenance, Repair, More };

// The repair-table frame is tested first, so a repair guide is filed under Repair even if the
// record also keeps its letter. A guide lands in Maintenance only when some record guide has the
// same letter.
MenuGroup group_of(const program::CatalogueGuide& guide) {
  if (program::section_of(guide.section).frame == program::FrameKind::RepairTable) {
    return MenuGroup::Repair;
  }
  for (const record::Guide& kept : record::guides()) {
    if (kept.letter == guide.letter) return MenuGroup::Maintenance;
  }
  return MenuGroup::More;
}

}  // namespace

// Walks the catalogue once for each column, so each column keeps catalogue order.
Response Site::menu() const {
  Html html(options_.prefix, "Main menu");
  html.element("h1", "Main menu");
  struct Column {
    MenuGroup group;
    std::string_view heading;
  };
  constexpr std::array kColumns{
      Column{.group = MenuGroup::Maintenance, .heading = "Maintenance"},
      Column{.group = MenuGroup::Repair, .heading = "Repair"},
      Column{.group = MenuGroup::More, .heading = "More"},
  };
  for (const Column& column : kColumns) {
    html.element("h2", column.heading).raw("<ul class=\"guides\">");
    for (const program::CatalogueGuide& guide : program::guide_catalogue()) {
      if (group_of(guide) != column.group) continue;
      html.raw("<li>")
          .link(guide_path(guide.letter), program::capitalised(guide.name))
          .raw("</li>");
    }
    html.raw("</ul>");
  }
  return html.done();
}

Response Site::guide(const Route& route) const {
  const program::CatalogueGuide& entry = *program::catalogue_guide(route.letter);
  const program::GuideSection& section = program::section_of(entry.section);
  Html html(options_.prefix, program::capitalised(entry.name));
  html.element("h1", program::section_title_text(entry.section));
  html.element("p", program::capitalised(entry.name), " class=\"where\"").element("h2", "Pages");
  html.raw("<ol class=\"pages\">");
  // Pages are numbered from 1 in the address but from 0 in page_text. A page without parts is
  // listed as "Page N".
  for (int page = 1; page <= entry.page_count; ++page) {
    const std::vector<program::TextPart> parts =
        program::page_text(entry.section, static_cast<std::size_t>(page - 1));
    std::string first = parts.empty() ? "Page " + std::to_string(page) : parts.front().text;
    html.raw("<li>").link(page_path(route.letter, page), first).raw("</li>");
  }
  html.raw("</ol>");
  // Picture numbers are positions in distinct_picture_steps plus one. picture() maps a number back
  // through the same function, so both must see the same order.
  const std::vector<std::size_t> pictures = distinct_picture_steps(section);
  if (!pictures.empty()) {
    html.element("h2", "Pictures").raw("<ol class=\"pictures\">");
    for (std::size_t at = 0; at < pictures.size(); ++at) {
      html.raw("<li>")
          .link(picture_path(route.letter, static_cast<int>(at) + 1),
                picture_title(section, pictures[at]))
          .raw("</li>");
    }
    html.raw("</ol>");
  }
  html.element("h2", "Keep").raw("<ul>");
  // The check list is offered only when the section has a print command, which check_list needs to
  // find its printed file.
  if (!section.end_menu.print_command.empty()) {
    html.raw("<li>").link(guide_path(route.letter) + "/list", "Check list").raw("</li>");
  }
  html.raw("<li>")
      .link(guide_path(route.letter) + "/guide.pdf", "The guide as PDF")
      .raw("</li></ul>");
  html.pager(std::nullopt, {"/", "Main menu"}, Link{page_path(route.letter, 1), "First page"});
  return html.done();
}

// Opens the store read-only on every call, at options_.record or at the default path when that is
// empty. A failure to open comes back as the outcome's error.
record::RecordOutcome<std::map<std::string, record::Date>> Site::last_done() const {
  const std::filesystem::path path =
      options_.record.empty() ? record::default_record_path() : options_.record;
  const auto store = record::Store::open(path, record::OpenMode::Read);
  if (!store) return store.error();
  return (*store)->last_done();
}

// Each row shows the listed task's own id and title, but the due words use the task its canonical
// id names. That lookup is dereferenced unchecked, so every canonical id must name a task.
std::string Site::record_table(char letter) const {
  const std::span<const record::Task> tasks = record::tasks_of(letter);
  if (tasks.empty()) return {};
  const auto last = last_done();
  if (!last) return "<p>" + escaped(last.error().message) + "</p>";
  std::string markup =
      "<h2 id=\"record\">Your record</h2><table class=\"tasks\"><thead><tr><th scope=\"col\">"
      "Task</th><th scope=\"col\">When</th></tr></thead><tbody>";
  for (const record::Task& task : tasks) {
    const record::Task& counted = *record::task_named(record::canonical_id(task.id));
    markup += "<tr><th scope=\"row\">" + escaped(task.id) + " " + escaped(task.title) +
              "</th><td>" + escaped(due_words(counted, *last)) + "</td></tr>";
  }
  return markup + "</tbody></table>";
}

// Covers only the tasks this page explains. An error reading the record still returns the section,
// with the message inside it.
std::string Site::record_block(char letter, int page) const {
  const std::vector<const record::Task*> tasks = tasks_of_page(letter, page);
  if (tasks.empty()) return {};
  std::string markup =
      "<section class=\"record\" aria-labelledby=\"record\"><h2 id=\"record\">"
      "Your record</h2>";
  const auto last = last_done();
  if (!last) return markup + "<p>" + escaped(last.error().message) + "</p></section>";
  for (const record::Task* task : tasks) {
    markup += "<div class=\"task\"><p><b>" + escaped(task->id) + "</b> " + escaped(task->title) +
              ". " + escaped(due_words(*task, *last)) + "</p>";
    if (options_.record_writable) {
      // The form posts to the page's own address plus "/done" with the token and the task id;
      // done() checks both before recording anything.
      markup += "<form method=\"post\" action=\"" + options_.prefix + page_path(letter, page) +
                "/done\"><input type=\"hidden\" name=\"token\" value=\"" + options_.form_token +
                "\"><input type=\"hidden\" name=\"task\" value=\"" + escaped(task->id) +
                "\"><button>Done today</button></form>";
    }
    markup += "</div>";
  }
  return markup + "</section>";
}

// route.number is used as a 1-based page index, and section.pages[index] is read unchecked, so the
// number must lie between 1 and page_count.
Response Site::page(const Route& route) const {
  const program::CatalogueGuide& entry = *program::catalogue_guide(route.letter);
  const program::GuideSection& section = program::section_of(entry.section);
  const auto index = static_cast<std::size_t>(route.number - 1);
  const std::string where = program::capitalised(entry.name) + ", page " +
                            std::to_string(route.number) + " of " +
                            std::to_string(entry.page_count);
  Html html(options_.prefix, where);
  html.element("h1", program::section_title_text(entry.section));
  html.element("p", where, " class=\"where\"");
  const std::vector<program::TextPart> parts = program::page_text(entry.section, index);
  html.raw(section.frame == program::FrameKind::RepairTable ? repair_table(parts)
                                                            : maintenance_text(parts));
  // Each extra key leads either to a side page, whose words appear inline in an aside, or to a
  // picture, which gets a link by its picture number. Other targets add nothing.
  for (const program::KeyTarget& key : section.pages[index].extra_keys) {
    if (key.target.kind == program::ScreenKind::SidePage) {
      html.raw("<aside>");
      for (const std::string& line : side_page_lines(section.side_pages[key.target.index])) {
        html.element("p", line);
      }
      html.raw("</aside>");
    } else if (key.target.kind == program::ScreenKind::Picture) {
      html.raw("<p class=\"see\">See the picture: ")
          .link(picture_path(route.letter, picture_number_of(section, key.target.index)),
                picture_title(section, key.target.index))
          .raw("</p>");
    }
  }
  // Only maintenance pages show the record block, because only they have tasks to record.
  const std::string record = section.frame == program::FrameKind::Maintenance
                                 ? record_block(route.letter, route.number)
                                 : std::string();
  html.raw(record);
  std::optional<Link> previous;
  std::optional<Link> next;
  if (route.number > 1) previous = Link{page_path(route.letter, route.number - 1), "Previous"};
  if (route.number < entry.page_count) {
    next = Link{page_path(route.letter, route.number + 1), "Next"};
  }
  html.pager(previous, {guide_path(route.letter), "Contents"}, next);
  Response response = html.done();
  // Any page that carries record data is marked no_store, because that data changes each time a
  // task is recorded.
  response.no_store = !record.empty();
  return response;
}

Response Site::picture(const Route& route) const {
  const program::GuideSection& section = section_of_letter(route.letter);
  const std::vector<std::size_t> steps = distinct_picture_steps(section);
  // route.number is 1-based into the distinct picture steps and is indexed unchecked, so it must
  // lie between 1 and the number of pictures.
  const std::size_t step_index = steps[static_cast<std::size_t>(route.number - 1)];
  const program::PictureStep& step = section.pictures[step_index];
  const std::string title = picture_title(section, step_index);
  Html html(options_.prefix, title);
  html.element("h1", title);
  const program::PictureDescription* about = program::picture_description(step.file_name);
  // The image appears only when the picture has a description and its drawing was loaded at
  // construction. The drawing route serves the same name.
  if (about != nullptr && drawings_.contains(about->name)) {
    html.raw("<figure><img src=\"" + html.href("/drawing/" + std::string(about->name) + ".svg") +
             "\" width=\"640\" height=\"480\" alt=\"" + escaped(about->description) +
             "\"><figcaption>");
    for (const program::PictureCaption& caption : step.captions) {
      const std::string text = program::tidy_text(caption.text);
      // Captions that are empty after tidying, or that name a key, are dropped.
      if (!text.empty() && !is_key_hint(text)) html.element("p", text);
    }
    html.element("p", about->description).raw("</figcaption></figure>");
  } else {
    html.element("p", "This picture cannot be shown here.");
  }
  std::optional<Link> previous;
  std::optional<Link> next;
  if (route.number > 1) previous = Link{picture_path(route.letter, route.number - 1), "Previous"};
  if (route.number < static_cast<int>(steps.size())) {
    next = Link{picture_path(route.letter, route.number + 1), "Next"};
  }
  html.pager(previous, {guide_path(route.letter), "Contents"}, next);
  return html.done();
}

Response Site::check_list(const Route& route) const {
  const program::GuideSection& section = section_of_letter(route.letter);
  const std::string title = program::capitalised(guide_name(route.letter)) + ": check list";
  Html html(options_.prefix, title);
  html.element("h1", title);
  const std::string list =
      platform::read_whole_file(program::printed_file(section.end_menu.print_command));
  std::string tidy;
  for (const char byte : list) {
    // Form feeds and carriage returns are dropped so the printed list shows as plain lines in the
    // pre; element() escapes the rest.
    if (byte != '\f' && byte != '\r') tidy += byte;
  }
  html.element("pre", tidy, " class=\"list\"");
  const std::string table = record_table(route.letter);
  html.raw(table);
  html.pager(std::nullopt, {guide_path(route.letter), "Contents"}, std::nullopt);
  Response response = html.done();
  response.no_store = !table.empty();
  return response;
}

// Runs under pdf_mutex_, which guards pdfs_. Once a letter's PDF is built, it is kept and served
// for every later request. A failure is not kept, so the next request tries again. write_pdf
// writes to an in-memory file, which is then read back into bytes.
Response Site::pdf(const Route& route) {
  const std::lock_guard lock(pdf_mutex_);
  auto kept = pdfs_.find(route.letter);
  if (kept == pdfs_.end()) {
    const program::CatalogueGuide& entry = *program::catalogue_guide(route.letter);
    const pdf::GuideEntry guides[] = {
        {.letter = entry.letter, .name = entry.name, .section = entry.section}};
    const int descriptor = memfd_create("dwellkit-guide.pdf", MFD_CLOEXEC);
    // A descriptor not made has no reason to give: the page says only that there is no PDF.
    platform::Outcome<void> written = platform::failure("");
    if (descriptor >= 0) {
      written = pdf_module::write_pdf(descriptor, pdf::guide_document(guides, pdf::system_paper()));
    }
    if (!written) {
      if (descriptor >= 0) close(descriptor);
      return plain_error(options_.prefix, 503, "No PDF",
                         "The PDF cannot be made here: " + written.error().message);
    }
    std::string bytes;
    char buffer[65536];
    // pread reads from an explicit offset starting at 0, so the file position that write_pdf left
    // behind does not matter. Reading goes in 64 KiB pieces until a read returns 0 or fails.
    for (off_t offset = 0;;) {
      const ssize_t got = pread(descriptor, buffer, sizeof buffer, offset);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      offset += got;
    }
    close(descriptor);
    kept = pdfs_.emplace(route.letter, std::move(bytes)).first;
  }
  return {.content_type = "application/pdf", .body = kept->second, .html = false};
}

Response Site::drawing(const Route& route) const {
  // route.drawing is matched against the names loaded at construction; any other name answers
  // not_found.
  const auto found = drawings_.find(route.drawing);
  if (found == drawings_.end()) return not_found();
  return {.content_type = "image/svg+xml", .body = found->second, .html = false};
}

Response Site::find(std::string_view words) {
  // Cut to 200 bytes before use, so the title, the search box and the index all see the same text.
  const std::string query(words.substr(0, kLongestQuery));
  Html html(options_.prefix, query.empty() ? "Search" : "Search: " + query, query);
  html.element("h1", "Search");
  // Empty or space-only queries get the hint and never reach the index.
  if (query.find_first_not_of(' ') == std::string::npos) {
    html.element("p", "Type what is wrong, for example: no heat, breaker keeps tripping.");
    return html.done();
  }
  search::Found found;
  {
    // The lock covers both the check of index_ and the search, because the index is shared by
    // every request.
    const std::lock_guard lock(search_mutex_);
    if (!index_) return plain_error(options_.prefix, 503, "Search", search_error_);
    found = index_->find(query, kMostHits);
  }
  if (!found.error.empty()) return plain_error(options_.prefix, 503, "Search", found.error);
  if (!found.read_as.empty()) html.element("p", "Read as: " + found.read_as);
  if (found.hits.empty()) {
    html.element("p", "Nothing in the guides matches.");
    return html.done();
  }
  html.raw("<ol class=\"hits\">");
  for (const search::Hit& hit : found.hits) {
    const search::Record& place = hit.record;
    html.raw("<li>").link(
        page_path(place.letter, place.page),
        program::capitalised(place.guide) + ", page " + std::to_string(place.page));
    // hit.lines holds indices into place.lines; at most two matching lines are shown for each hit.
    for (std::size_t line = 0; line < hit.lines.size() && line < 2; ++line) {
      html.element("p", place.lines[hit.lines[line]].text);
    }
    html.raw("</li>");
  }
  html.raw("</ol>");
  return html.done();
}

// Checks run in order: the record must be writable, the token must match through same_secret, and
// the task must be one that this route's page explains. Only then does the record command run,
// with its output captured in memory. Success answers 303 to the page's record section.
Response Site::done(const Route& route, std::string_view form) const {
  if (!options_.record_writable) {
    return plain_error(options_.prefix, 403, "Read-only",
                       "The record is read-only here. Start the server with --record to keep it.");
  }
  const std::optional<std::string> token = form_field(form, "token");
  if (!token || !same_secret(*token, options_.form_token)) {
    return plain_error(options_.prefix, 403, "Not recorded",
                       "This form is out of date. Go back, reload the page and try again.");
  }
  const std::optional<std::string> task = form_field(form, "task");
  bool on_page = false;
  for (const record::Task* candidate : tasks_of_page(route.letter, route.number)) {
    // on_page is true only when a task was sent and it matches, so the *task below is reached only
    // when task holds a value.
    on_page = on_page || (task && candidate->id == *task);
  }
  if (!on_page) return plain_error(options_.prefix, 400, "Not recorded", "No such task here.");
  record::RecordRequest request;
  request.action = record::RecordAction::Done;
  request.tasks = {*task};
  request.record = options_.record;
  char* said = nullptr;
  std::size_t said_size = 0;
  std::FILE* messages = open_memstream(&said, &said_size);
  if (messages == nullptr)
    return plain_error(options_.prefix, 500, "Not recorded", "Out of memory.");
  const int status = record::run_record_command(request, messages, messages, "dwellkit");
  // The memory stream's buffer and size are only final after fclose, so they are read after it and
  // freed with free.
  std::fclose(messages);
  const std::string words(said, said_size);
  std::free(said);
  if (status != record::kStatusDone) {
    return plain_error(options_.prefix, 500, "Not recorded", words);
  }
  // A 303 makes the browser fetch the page with GET, so reloading the result does not send the
  // form again.
  return {.status = 303,
          .body = {},
          .location = options_.prefix + page_path(route.letter, route.number) + "#record"};
}

}  // namespace dwellkit::web

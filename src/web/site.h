// The guides as web pages: what each route answers, as plain data the server hands on. It knows
// no HTTP library, so the tests read its pages without a server.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "record/store.h"
#include "record/tasks.h"
#include "search/ranking.h"
#include "web/router.h"

namespace dwellkit::web {

struct Response {
  int status = 200;
  std::string_view content_type = "text/html; charset=utf-8";
  std::string body;
  // Pages that show the record change whenever it does: no copy of them is kept.
  bool no_store = false;
  // A response that carries the program's own markup: it gets the page's security policy.
  bool html = true;
  std::string location = {};  // a redirect's target
};

struct SiteOptions {
  // "" on loopback; "/SECRET" when every path starts with the secret.
  std::string prefix;
  // --record: the record takes "done today" from the web; read-only otherwise.
  bool record_writable = false;
  // The per-run token a form that writes must carry.
  std::string form_token;
  // The record file; empty for the user's own (record::default_record_path).
  std::filesystem::path record = {};
  // Where the pictures' drawings (NAME.svg) and the search's index are: the data directory.
  std::filesystem::path data_directory = ".";
};

class Site {
 public:
  explicit Site(SiteOptions options);

  // The answer to a GET (or HEAD) of route; query_words is the "q" of /find.
  Response get(const Route& route, std::string_view query_words);
  // The answer to a POST of route with its form fields (application/x-www-form-urlencoded).
  Response post(const Route& route, std::string_view form);

  // Why the search cannot be used (its index is missing); empty when it can.
  const std::string& search_error() const { return search_error_; }

 private:
  Response menu() const;
  Response guide(const Route& route) const;
  Response page(const Route& route) const;
  Response picture(const Route& route) const;
  Response check_list(const Route& route) const;
  Response pdf(const Route& route);
  Response drawing(const Route& route) const;
  Response find(std::string_view words);
  Response done(const Route& route, std::string_view form) const;
  // The tasks a page explains, each with when it was done and is due, and its button.
  std::string record_block(char letter, int page) const;
  // Every task of a guide's check list with when it was done and is due.
  std::string record_table(char letter) const;
  // When each task was last done; the record's error when it cannot be read.
  record::RecordOutcome<std::map<std::string, record::Date>> last_done() const;

  SiteOptions options_;
  std::map<std::string, std::string, std::less<>> drawings_;
  std::mutex search_mutex_;  // a Xapian database serves one thread at a time
  std::optional<search::GuideIndex> index_;
  std::string search_error_;
  std::mutex pdf_mutex_;
  std::map<char, std::string> pdfs_;
};

// Text made safe inside HTML, in an element or a quoted attribute.
std::string escaped(std::string_view text);

// The value of field in a form or query string, percent- and plus-decoded; none when absent or
// not decodable.
std::optional<std::string> form_field(std::string_view form, std::string_view field);

// The one style sheet every page links.
std::string_view style_sheet();

// The pages' icon: a house, in the title picture's colours.
std::string_view icon();

}  // namespace dwellkit::web

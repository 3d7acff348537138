// The router is the only way from a path to a page: every path it does not know, however it is
// dressed up, is not found, and the secret is all or nothing.
#include "web/router.h"

#include <gtest/gtest.h>

#include <string>

#include "program/catalogue.h"

namespace dwellkit::web {
namespace {

// One expected outcome of route(). The letter and number default to 0, so a NotFound case gives
// only its path and kind.
struct RouteCase {
  std::string path;
  RouteKind kind;
  char letter = 0;
  int number = 0;
};

// Every path is routed with the same secret. SCOPED_TRACE names the path in any failure, because
// many cases share each EXPECT.
void expect_routes(const std::vector<RouteCase>& cases, std::string_view secret) {
  for (const RouteCase& expected : cases) {
    SCOPED_TRACE(expected.path);
    const Route found = route(expected.path, secret);
    EXPECT_EQ(found.kind, expected.kind);
    // For a NotFound route the letter and number are not compared, so whatever route leaves in
    // them does not matter.
    if (expected.kind != RouteKind::NotFound) {
      EXPECT_EQ(found.letter, expected.letter);
      EXPECT_EQ(found.number, expected.number);
    }
  }
}

// The page bounds come from the catalogue rather than a fixed count. If guide E had 12 pages,
// "/E/12" must route to Page 'E' 12 and "/E/13" to NotFound. "/e" expects the letter back
// upper-case, as 'E'.
TEST(Router, ReadsEveryKindOfPageAndNothingElse) {
  // The pointer is dereferenced without a check, so this test needs the catalogue to hold guide E.
  const int heating_pages = program::catalogue_guide('E')->page_count;
  const std::string last_page = "/E/" + std::to_string(heating_pages);
  const std::string past_last = "/E/" + std::to_string(heating_pages + 1);
  // The cases after the valid ones cover several ways of writing a number. Zero, a leading zero, a
  // sign, an exponent and a value too large for an int must all fail rather than be read loosely.
  expect_routes(
      {
          {"/", RouteKind::Menu},
          {"/style.css", RouteKind::Style},
          {"/find", RouteKind::Find},
          {"/icon.svg", RouteKind::Icon},
          {"/E", RouteKind::Guide, 'E'},
          {"/e", RouteKind::Guide, 'E'},
          {"/E/1", RouteKind::Page, 'E', 1},
          {last_page, RouteKind::Page, 'E', heating_pages},
          {"/E/1/done", RouteKind::Done, 'E', 1},
          {"/F/picture/1", RouteKind::Picture, 'F', 1},
          {"/E/list", RouteKind::CheckList, 'E'},
          {"/F/guide.pdf", RouteKind::Pdf, 'F'},
          {"/drawing/furnace.svg", RouteKind::Drawing},
          // Past the ends, and numbers written otherwise.
          {past_last, RouteKind::NotFound},
          {"/E/0", RouteKind::NotFound},
          {"/E/01", RouteKind::NotFound},
          {"/E/-1", RouteKind::NotFound},
          {"/E/1e1", RouteKind::NotFound},
          {"/E/99999999999", RouteKind::NotFound},
          {"/F/picture/0", RouteKind::NotFound},
          {"/F/picture/999", RouteKind::NotFound},
          // A repair guide has no check list; Q and M are keys, not guides.
          {"/F/list", RouteKind::NotFound},
          {"/Q", RouteKind::NotFound},
          {"/M/1", RouteKind::NotFound},
          // Traversal, doubled and trailing slashes, odd bytes, files that are no picture.
          {"/../etc/passwd", RouteKind::NotFound},
          {"/E/../E/1", RouteKind::NotFound},
          {"/./E", RouteKind::NotFound},
          {"//E", RouteKind::NotFound},
          {"/E/", RouteKind::NotFound},
          {"/E//1", RouteKind::NotFound},
          {"/E/1/done/", RouteKind::NotFound},
          {"/drawing/../../etc/passwd", RouteKind::NotFound},
          {"/drawing/furnace.pic", RouteKind::NotFound},
          {"/drawing/nosuch.svg", RouteKind::NotFound},
          {"/drawing/.svg", RouteKind::NotFound},
          {"/style.css/x", RouteKind::NotFound},
          {"/E%2F1", RouteKind::NotFound},
          {std::string("/E\0/1", 5), RouteKind::NotFound},
          {"/E /1", RouteKind::NotFound},
          {"", RouteKind::NotFound},
          {"E/1", RouteKind::NotFound},
          {"/" + std::string(300, 'E'), RouteKind::NotFound},
      },
      "");
}

// The secret must be the whole first segment. The menu is found with or without a trailing slash.
// These are all NotFound: the secret missing its last character (substr(0, 21) of its 22), with a
// character added before or after it, with its last letter's case changed, after a doubled slash,
// or absent altogether.
TEST(Router, WithASecretEveryPathStartsWithItAndNoOtherPathIsFound) {
  const std::string secret = "4gN5mMyXBz-H20B0EKGUJw";
  expect_routes(
      {
          {"/" + secret, RouteKind::Menu},
          {"/" + secret + "/", RouteKind::Menu},
          {"/" + secret + "/E/2", RouteKind::Page, 'E', 2},
          {"/" + secret + "/style.css", RouteKind::Style},
          {"/", RouteKind::NotFound},
          {"/E/2", RouteKind::NotFound},
          {"/style.css", RouteKind::NotFound},
          {"/" + secret.substr(0, 21) + "/E/2", RouteKind::NotFound},
          {"/" + secret + "x/E/2", RouteKind::NotFound},
          {"/x" + secret + "/E/2", RouteKind::NotFound},
          {"/" + secret.substr(0, 21) + "W/", RouteKind::NotFound},
          {"//" + secret + "/", RouteKind::NotFound},
          {"/" + secret + "//E/2", RouteKind::NotFound},
          {"/" + secret + "/../E/2", RouteKind::NotFound},
      },
      secret);
}

}  // namespace
}  // namespace dwellkit::web

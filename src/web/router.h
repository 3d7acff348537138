// Which page a request's path asks for: a pure function of the path and the run's secret, so
// that the server, the tests and the fuzzer ask the same rule. Nothing outside the routes below
// is ever served: there is no file system behind a path.
#pragma once

#include <cstdint>
#include <string_view>

namespace dwellkit::web {

enum class RouteKind : std::uint8_t {
  NotFound,
  Menu,       // /
  Style,      // /style.css
  Icon,       // /icon.svg
  Find,       // /find (the words come in the query)
  Guide,      // /E: the guide's contents
  Page,       // /E/3: its third page
  Done,       // /E/3/done: a task of that page recorded (POST only)
  Picture,    // /E/picture/2: its second picture, on a page of its own
  CheckList,  // /E/list
  Pdf,        // /E/guide.pdf
  Drawing,    // /drawing/furnace.svg: a picture's drawing
};

struct Route {
  RouteKind kind = RouteKind::NotFound;
  char letter = 0;                // the guide's letter, upper case
  int number = 0;                 // the page or picture, from 1
  std::string_view drawing = {};  // Drawing: the picture's name, a view into the path
};

// The longest path the router reads; a longer one is no page.
inline constexpr std::size_t kLongestPath = 256;

// The route of path (as the server received it, query removed). With a secret, the path must
// start with "/SECRET" and the route is read from what follows; without, from the path itself.
// Anything else, and any path with an empty, "." or ".." segment or a byte outside letters,
// digits, '-', '_' and '.', is NotFound. Pages and pictures past a guide's last are NotFound.
Route route(std::string_view path, std::string_view secret);

// Whether given is secret, compared byte for byte to the end whatever the first difference, so
// that the time taken says nothing of how much of a guess was right.
bool same_secret(std::string_view given, std::string_view secret);

}  // namespace dwellkit::web

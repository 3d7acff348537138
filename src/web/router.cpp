/*
 * Turns a request path into a Route. route checks the length and any secret prefix, and split cuts
 * the rest into at most four checked segments. route_of, with guide_route and drawing_route, then
 * matches those segments against the fixed routes, the catalogue's guides and the picture
 * descriptions. Segments are views into the path, so a Drawing route's name lasts only as long as
 * the path does.
 */
#include "web/router.h"

#include <array>
#include <optional>

#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/reading/picture_description.h"
#include "web/guide_places.h"

namespace dwellkit::web {
namespace {

// The longest route, /E/3/done, takes three segments.
constexpr std::size_t kMostSegments = 4;

struct Segments {
  std::array<std::string_view, kMostSegments> at{};
  std::size_t count = 0;
};

bool allowed_byte(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.';
}

// The path's segments between single slashes; nothing for a path that is not made of them alone
// (a doubled slash, ".", "..", a byte outside the allowed ones, too many segments).
std::optional<Segments> split(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  Segments segments;
  std::size_t at = 1;
  // The loop runs while at <= size, so a trailing slash yields an empty last segment and fails:
  // "/E/" is NotFound, while "/E" is one segment.
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view segment = path.substr(at, end - at);
    if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
    for (const char byte : segment) {
      if (!allowed_byte(byte)) return std::nullopt;
    }
    if (segments.count == kMostSegments) return std::nullopt;
    segments.at[segments.count++] = segment;
    at = end + 1;
  }
  return segments;
}

// A number from 1 to most, written as a person writes it (no sign, no leading zero).
int number_in(std::string_view text, int most) {
  // A leading zero or more than four digits gives 0, which callers read as no match, so "07" is
  // not page 7.
  if (text.empty() || text.size() > 4 || text.front() == '0') return 0;
  int number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  return number <= most ? number : 0;
}

Route guide_route(const program::CatalogueGuide& guide, std::span<const std::string_view> rest) {
  // found carries the guide's letter into every route below; none is the bare NotFound.
  const Route none;
  Route found{.letter = guide.letter};
  if (rest.empty()) {
    found.kind = RouteKind::Guide;
    return found;
  }
  const program::GuideSection& section = program::section_of(guide.section);
  if (rest[0] == "list" && rest.size() == 1) {
    // A section with no print command has no check list.
    if (section.end_menu.print_command.empty()) return none;
    found.kind = RouteKind::CheckList;
    return found;
  }
  if (rest[0] == "guide.pdf" && rest.size() == 1) {
    found.kind = RouteKind::Pdf;
    return found;
  }
  if (rest[0] == "picture" && rest.size() == 2) {
    const int count = static_cast<int>(distinct_picture_steps(section).size());
    found.number = number_in(rest[1], count);
    // A picture past the last is NotFound but keeps the letter, unlike the misses that return
    // none.
    found.kind = found.number != 0 ? RouteKind::Picture : RouteKind::NotFound;
    return found;
  }
  found.number = number_in(rest[0], guide.page_count);
  if (found.number == 0) return none;
  if (rest.size() == 1) {
    found.kind = RouteKind::Page;
  } else if (rest.size() == 2 && rest[1] == "done") {
    found.kind = RouteKind::Done;
  } else {
    return none;
  }
  return found;
}

Route drawing_route(std::string_view file) {
  constexpr std::string_view kSvg = ".svg";
  // A file named only ".svg" is refused, and only names among the picture descriptions match.
  if (file.size() <= kSvg.size() || !file.ends_with(kSvg)) return {};
  const std::string_view name = file.substr(0, file.size() - kSvg.size());
  for (const program::PictureDescription& about : program::picture_descriptions()) {
    if (about.name == name) return {.kind = RouteKind::Drawing, .drawing = name};
  }
  return {};
}

Route route_of(std::span<const std::string_view> segments) {
  if (segments.empty()) return {.kind = RouteKind::Menu};
  const std::string_view first = segments[0];
  const std::span<const std::string_view> rest = segments.subspan(1);
  if (first == "style.css" && rest.empty()) return {.kind = RouteKind::Style};
  if (first == "icon.svg" && rest.empty()) return {.kind = RouteKind::Icon};
  if (first == "find" && rest.empty()) return {.kind = RouteKind::Find};
  if (first == "drawing" && rest.size() == 1) return drawing_route(rest[0]);
  // Only a one-letter segment can name a guide; catalogue_guide decides which letters do.
  if (first.size() != 1) return {};
  const program::CatalogueGuide* guide = program::catalogue_guide(first[0]);
  return guide != nullptr ? guide_route(*guide, rest) : Route{};
}

}  // namespace

bool same_secret(std::string_view given, std::string_view secret) {
  // A length mismatch returns at once; only equal lengths reach the byte loop.
  if (given.size() != secret.size()) return false;
  unsigned char difference = 0;
  for (std::size_t at = 0; at < secret.size(); ++at) {
    // The OR of every byte's XOR stays zero only when all bytes match.
    difference |= static_cast<unsigned char>(given[at] ^ secret[at]);
  }
  return difference == 0;
}

Route route(std::string_view path, std::string_view secret) {
  if (path.size() > kLongestPath) return {};
  if (!secret.empty()) {
    // "/SECRET" and "/SECRET/" are both the menu; the rest follows "/SECRET".
    const std::size_t end = std::min(path.find('/', 1), path.size());
    if (path.empty() || path.front() != '/' || !same_secret(path.substr(1, end - 1), secret)) {
      return {};
    }
    path.remove_prefix(end);
    if (path.empty()) return {.kind = RouteKind::Menu};
  }
  // "/S/" leaves "/", which must be caught here, because split would reject its empty segment.
  if (path == "/") return {.kind = RouteKind::Menu};
  const std::optional<Segments> segments = split(path);
  if (!segments) return {};
  return route_of(std::span(segments->at).first(segments->count));
}

}  // namespace dwellkit::web

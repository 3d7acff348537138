// Arbitrary paths through the web router, with and without a secret: never a crash; whatever is
// found was asked for through the secret, by a path without "." or ".." segments, doubled slashes
// or bytes outside the router's own, and a guide's page or picture within its guide.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "program/catalogue.h"
#include "web/router.h"

namespace {

constexpr std::string_view kSecret = "4gN5mMyXBz-H20B0EKGUJw";

bool plain_path(std::string_view path) {
  if (path.find("//") != std::string_view::npos || path.find("/./") != std::string_view::npos ||
      path.find("/../") != std::string_view::npos || path.ends_with("/..") ||
      path.ends_with("/.")) {
    return false;
  }
  for (const char byte : path) {
    const bool allowed = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                         (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                         byte == '.' || byte == '/';
    if (!allowed) return false;
  }
  return true;
}

void check(std::string_view path, std::string_view secret) {
  const dwellkit::web::Route found = dwellkit::web::route(path, secret);
  if (found.kind == dwellkit::web::RouteKind::NotFound) return;
  const std::string prefix = secret.empty() ? "" : "/" + std::string(secret);
  if (!path.starts_with(prefix) || !plain_path(path) || path.size() > dwellkit::web::kLongestPath) {
    std::abort();
  }
  if (found.letter != 0) {
    const dwellkit::program::CatalogueGuide* guide =
        dwellkit::program::catalogue_guide(found.letter);
    if (guide == nullptr || guide->letter != found.letter || found.number < 0) std::abort();
    const bool page = found.kind == dwellkit::web::RouteKind::Page ||
                      found.kind == dwellkit::web::RouteKind::Done;
    if (page && (found.number < 1 || found.number > guide->page_count)) std::abort();
  }
  // A drawing's name is a view into the path itself.
  if (!found.drawing.empty() &&
      (found.drawing.data() < path.data() ||
       found.drawing.data() + found.drawing.size() > path.data() + path.size())) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  check(path, "");
  check(path, kSecret);
  // The same path behind the secret reads as it reads without one.
  const std::string behind = "/" + std::string(kSecret) + path;
  if (dwellkit::web::route(behind, kSecret).kind != dwellkit::web::route(path, "").kind &&
      !path.empty() && path != "/") {
    std::abort();
  }
  return 0;
}

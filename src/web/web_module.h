// The web presenter's module, dwellkit-web.so: the HTTP server (libmicrohttpd), the QR code
// (libqrencode), the search and the record are mapped only by a run that serves.
#pragma once

#include <cstdio>
#include <string>

#include "platform/module_entry.h"

namespace dwellkit::web {

inline constexpr const char* kWebModule = "dwellkit-web.so";

struct ServeRequest {
  std::string address;  // ADDRESS:PORT
  bool record_writable = false;
  const char* program_name = "dwellkit";
};

// Serves until SIGINT or SIGTERM; the exit status (130 for SIGINT, 143 for SIGTERM, 2 when it
// cannot listen). The URL goes to out, faults to err.
using ServeEntry = int(const ServeRequest& request, std::FILE* out, std::FILE* err);
inline constexpr const char* kServeEntry = "dwellkit_web_serve";

}  // namespace dwellkit::web

extern "C" DWELLKIT_MODULE_ENTRY dwellkit::web::ServeEntry dwellkit_web_serve;

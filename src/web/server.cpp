// The web presenter's server: libmicrohttpd's own threads answer each request from the site; the
// program's main thread only waits for the signal that ends it.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <qrencode.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/interrupt.h"
#include "platform/outcome.h"
#include "web/listen_address.h"
#include "web/router.h"
#include "web/site.h"
#include "web/web_module.h"

namespace dwellkit::web {
namespace {

// libmicrohttpd's limits: enough for a household's phones and a load test on loopback, no more.
constexpr unsigned kThreads = 4;
constexpr unsigned kMostConnections = 256;
// Beyond loopback, one device may hold this many connections at once.
constexpr unsigned kMostConnectionsPerDevice = 16;
constexpr unsigned kIdleTimeout_s = 30;
// A request's line and headers must fit in this; a longer one is refused by the library.
constexpr std::size_t kConnectionMemory_bytes = 32 * 1024;
// The only body taken is a "done today" form: its token and a task id.
constexpr std::size_t kLongestForm_bytes = 1024;
constexpr int kBacklog = 128;
constexpr int kCannotServe = 2;

// Random bytes from the kernel, as URL-safe text.
std::string random_text(std::size_t bytes_count) {
  std::vector<unsigned char> bytes(bytes_count);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    filled += static_cast<std::size_t>(got);
  }
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  unsigned bits = 0;
  int held = 0;
  for (const unsigned char byte : bytes) {
    bits = (bits << 8U) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += kDigits[(bits >> static_cast<unsigned>(held)) & 63U];
    }
  }
  if (held > 0) text += kDigits[(bits << static_cast<unsigned>(6 - held)) & 63U];
  return text;
}

// 128 bits of secret in every path, and of token in every form that writes.
constexpr std::size_t kSecretBytes = 16;

// The answers that stay the same for the whole run (every page but the search and those that show
// the record), made once and then handed to every connection that asks: a request for one costs
// the library's work and no more.
class AnswerCache {
 public:
  AnswerCache() = default;
  AnswerCache(const AnswerCache&) = delete;
  AnswerCache& operator=(const AnswerCache&) = delete;
  ~AnswerCache() {
    for (const auto& [key, response] : kept_) MHD_destroy_response(response);
  }

  MHD_Response* find(const std::string& key) {
    const std::shared_lock lock(mutex_);
    const auto found = kept_.find(key);
    return found != kept_.end() ? found->second : nullptr;
  }

  // Keeps made under key, unless another thread kept one first; the one kept.
  MHD_Response* keep(const std::string& key, MHD_Response* made) {
    const std::unique_lock lock(mutex_);
    const auto [at, added] = kept_.emplace(key, made);
    if (!added) MHD_destroy_response(made);
    return at->second;
  }

 private:
  std::shared_mutex mutex_;
  std::unordered_map<std::string, MHD_Response*> kept_;
};

struct Context {
  Site* site;
  std::string secret;
  AnswerCache cache;
};

// The one name of what a route shows, whichever way its path was written.
std::string key_of(const Route& found) {
  return std::to_string(static_cast<int>(found.kind)) + '/' + found.letter + '/' +
         std::to_string(found.number) + '/' + std::string(found.drawing);
}

// What a connection has sent of a form so far.
struct Upload {
  std::string form;
  bool too_long = false;
};

void add_security_headers(MHD_Response* response, const Response& page) {
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
  if (page.html) {
    MHD_add_response_header(response, "Content-Security-Policy",
                            "default-src 'none'; style-src 'self'; img-src 'self'; "
                            "form-action 'self'; base-uri 'none'; frame-ancestors 'none'");
  } else if (page.content_type.starts_with("image/svg")) {
    MHD_add_response_header(response, "Content-Security-Policy", "default-src 'none'");
  }
  const char* caching = page.no_store ? "no-store" : page.html ? "no-cache" : "max-age=3600";
  MHD_add_response_header(response, "Cache-Control", caching);
}

MHD_Response* response_of(const Response& page) {
  MHD_Response* response = MHD_create_response_from_buffer(
      page.body.size(), const_cast<char*>(page.body.data()), MHD_RESPMEM_MUST_COPY);
  if (response == nullptr) return nullptr;
  MHD_add_response_header(response, "Content-Type", std::string(page.content_type).c_str());
  add_security_headers(response, page);
  if (!page.location.empty()) MHD_add_response_header(response, "Location", page.location.c_str());
  if (page.status == 405) MHD_add_response_header(response, "Allow", "GET, HEAD, POST");
  return response;
}

MHD_Result send(MHD_Connection* connection, const Response& page) {
  MHD_Response* response = response_of(page);
  if (response == nullptr) return MHD_NO;
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(page.status), response);
  MHD_destroy_response(response);
  return queued;
}

// A GET's answer, from the cache when it is one that stays the same.
MHD_Result send_page(MHD_Connection* connection, const Route& found, Context& context) {
  const bool lasting = found.kind != RouteKind::Find && found.kind != RouteKind::NotFound;
  const std::string key = lasting ? key_of(found) : std::string();
  if (MHD_Response* kept = lasting ? context.cache.find(key) : nullptr) {
    return MHD_queue_response(connection, MHD_HTTP_OK, kept);
  }
  const char* words = MHD_lookup_connection_value(connection, MHD_GET_ARGUMENT_KIND, "q");
  const Response page = context.site->get(found, words != nullptr ? words : "");
  if (!lasting || page.no_store || page.status != MHD_HTTP_OK) return send(connection, page);
  MHD_Response* made = response_of(page);
  if (made == nullptr) return MHD_NO;
  return MHD_queue_response(connection, MHD_HTTP_OK, context.cache.keep(key, made));
}

Response status_only(int status, std::string_view words) {
  return {.status = status,
          .content_type = "text/plain; charset=utf-8",
          .body = std::string(words) + "\n",
          .html = false};
}

// What a connection has sent of a request so far: the library calls once for the headers, then
// with each piece of a body, then once with nothing. Answering only then keeps the connection
// open for the next request: an answer before the request is whole makes the library close it.
MHD_Result take_request(MHD_Connection* connection, const Route& found, Context& context,
                        std::string_view verb, const char* data, std::size_t* size, void** state) {
  if (*state == nullptr) {
    *state = new Upload;
    return MHD_YES;
  }
  auto* upload = static_cast<Upload*>(*state);
  if (*size != 0) {
    upload->too_long = upload->too_long || upload->form.size() + *size > kLongestForm_bytes;
    if (!upload->too_long) upload->form.append(data, *size);
    *size = 0;
    return MHD_YES;
  }
  if (upload->too_long) return send(connection, status_only(413, "Too long"));
  if (verb == MHD_HTTP_METHOD_POST)
    return send(connection, context.site->post(found, upload->form));
  // A GET carries no body worth reading: anything sent with one is refused.
  if (!upload->form.empty()) return send(connection, status_only(413, "Too long"));
  return send_page(connection, found, context);
}

MHD_Result answer(void* closure, MHD_Connection* connection, const char* url, const char* method,
                  const char* /*version*/, const char* data, std::size_t* size, void** state) {
  auto& context = *static_cast<Context*>(closure);
  const std::string_view verb(method);
  if (verb != MHD_HTTP_METHOD_GET && verb != MHD_HTTP_METHOD_HEAD && verb != MHD_HTTP_METHOD_POST) {
    return send(connection, status_only(405, "Not allowed"));
  }
  return take_request(connection, route(url, context.secret), context, verb, data, size, state);
}

void forget_upload(void* /*closure*/, MHD_Connection* /*connection*/, void** state,
                   MHD_RequestTerminationCode /*why*/) {
  delete static_cast<Upload*>(*state);
  *state = nullptr;
}

// A socket listening at address (its port filled in when it was 0), or why there is none.
platform::Outcome<int> listen_at(ListenAddress& address) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  if (address.ipv6) {
    auto& ipv6 = reinterpret_cast<sockaddr_in6&>(storage);
    ipv6.sin6_family = AF_INET6;
    ipv6.sin6_port = htons(address.port);
    inet_pton(AF_INET6, address.host.c_str(), &ipv6.sin6_addr);
    length = sizeof ipv6;
  } else {
    auto& ipv4 = reinterpret_cast<sockaddr_in&>(storage);
    ipv4.sin_family = AF_INET;
    ipv4.sin_port = htons(address.port);
    inet_pton(AF_INET, address.host.c_str(), &ipv4.sin_addr);
    length = sizeof ipv4;
  }
  const int socket_fd = socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_fd < 0)
    return platform::failure(std::string("cannot make a socket: ") + std::strerror(errno));
  const int on = 1;
  setsockopt(socket_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (address.ipv6) setsockopt(socket_fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  if (bind(socket_fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
      listen(socket_fd, kBacklog) != 0) {
    const int cause = errno;
    close(socket_fd);
    return platform::failure(
        url_authority(address) +
        (cause == EADDRINUSE      ? " is in use by another program; choose another port"
         : cause == EADDRNOTAVAIL ? " is not an address of this machine"
         : cause == EACCES        ? ": a port below 1024 needs root; choose one above 1023"
                                  : std::string(": ") + std::strerror(cause)));
  }
  getsockname(socket_fd, reinterpret_cast<sockaddr*>(&storage), &length);
  address.port = ntohs(address.ipv6 ? reinterpret_cast<sockaddr_in6&>(storage).sin6_port
                                    : reinterpret_cast<sockaddr_in&>(storage).sin_port);
  return socket_fd;
}

// The addresses a phone can reach this machine at, when it listens on every interface; else the
// one it listens on.
std::vector<std::string> reachable_hosts(const ListenAddress& address) {
  const bool any = address.host == "0.0.0.0" || address.host == "::";
  if (!any) return {address.ipv6 ? "[" + address.host + "]" : address.host};
  std::vector<std::string> hosts;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return {address.host};
  for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
    if (at->ifa_addr == nullptr) continue;
    std::array<char, INET6_ADDRSTRLEN> text{};
    const int family = at->ifa_addr->sa_family;
    if (family == AF_INET && !address.ipv6) {
      const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
      inet_ntop(AF_INET, &ipv4->sin_addr, text.data(), text.size());
      if (std::string_view(text.data()).starts_with("127.")) continue;
      hosts.emplace_back(text.data());
    } else if (family == AF_INET6 && address.ipv6) {
      const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(at->ifa_addr);
      if (IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr) || IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr))
        continue;
      inet_ntop(AF_INET6, &ipv6->sin6_addr, text.data(), text.size());
      hosts.push_back("[" + std::string(text.data()) + "]");
    }
  }
  freeifaddrs(interfaces);
  if (hosts.empty()) hosts.push_back(address.ipv6 ? "[" + address.host + "]" : address.host);
  return hosts;
}

// The QR code of text in half-block characters, two rows of modules to a line of text, with the
// quiet zone the standard asks for around it. Light modules are drawn as the character's ink,
// on a terminal's dark background; where output is a terminal, the colours are set so that it
// scans the same on a light one.
std::string qr_code_text(const std::string& text, bool terminal) {
  QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
  if (code == nullptr) return {};
  constexpr int kQuiet = 4;
  const int width = code->width;
  const auto dark = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= width) return false;
    return (code->data[y * width + x] & 1U) != 0;
  };
  std::string drawn;
  for (int y = -kQuiet; y < width + kQuiet; y += 2) {
    if (terminal) drawn += "\x1b[97;40m";
    for (int x = -kQuiet; x < width + kQuiet; ++x) {
      const bool top_light = !dark(x, y);
      const bool bottom_light = y + 1 < width + kQuiet && !dark(x, y + 1);
      drawn += top_light && bottom_light ? "\u2588"
               : top_light               ? "\u2580"
               : bottom_light            ? "\u2584"
                                         : " ";
    }
    if (terminal) drawn += "\x1b[0m";
    drawn += '\n';
  }
  QRcode_free(code);
  return drawn;
}

void tell_where(const ListenAddress& address, const std::string& secret, std::FILE* out) {
  const std::string path = secret.empty() ? "/" : "/" + secret + "/";
  const std::vector<std::string> hosts = reachable_hosts(address);
  for (const std::string& host : hosts) {
    std::fprintf(out, "Serving the guides at http://%s:%u%s\n", host.c_str(), address.port,
                 path.c_str());
  }
  if (!secret.empty()) {
    const std::string url = "http://" + hosts.front() + ":" + std::to_string(address.port) + path;
    std::fprintf(out, "Every address carries its secret; scan this with the phone to open %s\n%s",
                 url.c_str(), qr_code_text(url, isatty(fileno(out)) != 0).c_str());
  }
  std::fprintf(out, "Press Ctrl-C to stop.\n");
  std::fflush(out);
}

}  // namespace

}  // namespace dwellkit::web

extern "C" int dwellkit_web_serve(const dwellkit::web::ServeRequest& request, std::FILE* out,
                                  std::FILE* err) {
  using namespace dwellkit::web;
  std::optional<ListenAddress> address = listen_address(request.address);
  if (!address) {
    std::fprintf(err,
                 "%s: --serve: '%s' is not ADDRESS:PORT (such as 127.0.0.1:8080, 0.0.0.0:8080 "
                 "or [::1]:8080)\n",
                 request.program_name, request.address.c_str());
    return kCannotServe;
  }
  const std::string secret = address->loopback ? std::string() : random_text(kSecretBytes);
  const std::string token = random_text(kSecretBytes);
  if (token.empty() || (!address->loopback && secret.empty())) {
    std::fprintf(err, "%s: --serve: no random numbers from the system\n", request.program_name);
    return kCannotServe;
  }
  // The signals that end the server are taken by this thread alone: the library's threads,
  // started after this, inherit the mask.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  const dwellkit::platform::Outcome<int> listening = listen_at(*address);
  if (!listening) {
    std::fprintf(err, "%s: --serve: %s\n", request.program_name, listening.error().message.c_str());
    return kCannotServe;
  }
  const int socket_fd = *listening;
  Site site({.prefix = secret.empty() ? "" : "/" + secret,
             .record_writable = request.record_writable,
             .form_token = token});
  if (!site.search_error().empty()) {
    std::fprintf(err, "%s: --serve: the search will not work: %s\n", request.program_name,
                 site.search_error().c_str());
  }
  Context context{.site = &site, .secret = secret, .cache = {}};
  const unsigned flags = static_cast<unsigned>(MHD_USE_INTERNAL_POLLING_THREAD) |
                         MHD_USE_EPOLL_LINUX_ONLY |
                         (address->ipv6 ? static_cast<unsigned>(MHD_USE_IPv6) : 0U);
  MHD_Daemon* daemon = MHD_start_daemon(
      flags, 0, nullptr, nullptr, &answer, &context, MHD_OPTION_LISTEN_SOCKET, socket_fd,
      MHD_OPTION_THREAD_POOL_SIZE, kThreads, MHD_OPTION_CONNECTION_LIMIT, kMostConnections,
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, address->loopback ? 0U : kMostConnectionsPerDevice,
      MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeout_s, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      kConnectionMemory_bytes, MHD_OPTION_NOTIFY_COMPLETED, &forget_upload, nullptr,
      MHD_OPTION_END);
  if (daemon == nullptr) {
    close(socket_fd);
    std::fprintf(err, "%s: --serve: the HTTP server could not start\n", request.program_name);
    return kCannotServe;
  }
  tell_where(*address, secret, out);
  int signal_number = 0;
  while (sigwait(&ending, &signal_number) != 0) {
  }
  MHD_stop_daemon(daemon);
  std::fprintf(out, "Stopped.\n");
  std::fflush(out);
  return signal_number == SIGINT ? dwellkit::platform::kInterruptedStatus : 128 + signal_number;
}

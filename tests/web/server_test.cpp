// The server as a user starts it: dwellkit --serve on a free port, asked over real sockets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <map>
#include <regex>
#include <sstream>

#include "support/commands.h"
#include "support/files.h"
#include "support/staged_programs.h"

namespace dwellkit::testing {
namespace {

// What ask returns for one exchange; status stays 0 when connecting, sending or finding the end of
// the header fails, so a 0 status marks a failed exchange rather than an answer.
struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// One request over its own connection, read to the server's close.
Reply ask(int port, const std::string& request) {
  Reply reply;
  // SOCK_CLOEXEC closes this descriptor in any program exec'd later, so dwellkit servers spawned
  // afterwards do not inherit an open client socket.
  const int socket_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A short send counts as a failure, like a refused connection; MSG_NOSIGNAL makes writing to a
  // peer that already closed return an error instead of raising SIGPIPE, which would end the whole
  // test binary.
  if (connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      send(socket_fd, request.data(), request.size(), MSG_NOSIGNAL) !=
          static_cast<ssize_t>(request.size())) {
    close(socket_fd);
    return reply;
  }
  // Every request built here sends Connection: close, so reading to the end of the stream yields
  // exactly one response.
  const std::string text = read_all(socket_fd);
  const std::size_t head_end = text.find("\r\n\r\n");
  // Twelve bytes is the least that holds a status code at offsets 9 to 11, as in "HTTP/1.1 404"; a
  // shorter reply, or one without a blank line, keeps status 0.
  if (head_end == std::string::npos || text.size() < 12) return reply;
  reply.status = std::stoi(text.substr(9, 3));
  // Everything after the blank line is the body; a HEAD reply leaves it empty.
  reply.body = text.substr(head_end + 4);
  // Header parsing starts past the status line's CRLF and takes one line per step until at reaches
  // head_end, where the blank line begins.
  std::size_t at = text.find("\r\n") + 2;
  while (at < head_end) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    const std::size_t colon = line.find(':');
    // Names are lower-cased so lookups ignore the server's casing; a repeated header keeps only
    // its last value, because the map entry is overwritten.
    std::string name = line.substr(0, colon);
    for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
    // The value starts two bytes past the colon, skipping the colon and one space.
    reply.headers[name] = line.substr(colon + 2);
    at = end + 2;
  }
  return reply;
}

// One request without a body; method lets the same helper send HEAD or PUT.
Reply get(int port, const std::string& path, const std::string& method = "GET") {
  return ask(port, method + " " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

// Content-Length is form.size(), so a 4096-byte form announces 4096 in its header before any byte
// of the body is read.
Reply post(int port, const std::string& path, const std::string& form) {
  return ask(port, "POST " + path +
                       " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(form.size()) + "\r\n\r\n" + form);
}

// dwellkit --serve running, with what it printed until it said where it serves.
class Server {
 public:
  // Runs the staged dwellkit with XDG_STATE_HOME set to a fresh temporary directory, so each
  // Server keeps its state apart, and reads its standard output until the startup text is
  // complete.
  explicit Server(const std::vector<std::string>& options) {
    std::vector<std::string> argv{"dwellkit"};
    argv.insert(argv.end(), options.begin(), options.end());
    spawned_ = spawn(argv, {.program = staged("dwellkit"),
                            .environment = environment_with(
                                {"XDG_STATE_HOME"}, {"XDG_STATE_HOME=" + state_.path().string()}),
                            .output = Output::Apart});
    // Up to the line that says how to stop it.
    pollfd ready{spawned_.output_fd, POLLIN, 0};
    // Stops at the Ctrl-C hint, at end of output or a read error, or after 15 seconds with nothing
    // to read; a server that never announces itself leaves port_ at 0, which each test asserts
    // against.
    while (printed_.find("Ctrl-C") == std::string::npos && poll(&ready, 1, 15000) > 0) {
      char buffer[4096];
      const ssize_t got = read(spawned_.output_fd, buffer, sizeof buffer);
      if (got <= 0) break;
      printed_.append(buffer, static_cast<std::size_t>(got));
    }
    std::smatch found;
    if (std::regex_search(printed_, found, std::regex(R"(http://[^:]+:(\d+)(/[^ \n]*))"))) {
      port_ = std::stoi(found[1]);
      root_ = found[2];
    }
  }
  // Ends the child and closes both pipes; after a stop that saw the exit, the pid handed to
  // end_process is -1.
  ~Server() {
    end_process(spawned_.pid);
    if (spawned_.output_fd >= 0) close(spawned_.output_fd);
    if (spawned_.errors_fd >= 0) close(spawned_.errors_fd);
  }
  // Not copyable: two copies would end the same process and close the same descriptors twice.
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int port() const { return port_; }
  // "/" on loopback, "/SECRET/" beyond.
  const std::string& root() const { return root_; }
  const std::string& printed() const { return printed_; }
  // Signals it and waits for its status; what it printed until its end.
  std::optional<int> stop(int signal_number) {
    // The pid becomes -1 only when an exit status arrives within ten seconds, so a server that
    // ignores the signal is still left for the destructor to end.
    kill(spawned_.pid, signal_number);
    const std::optional<int> status = wait_for_exit(spawned_.pid, std::chrono::seconds(10));
    if (status) spawned_.pid = -1;
    return status;
  }

 private:
  // The directory handed to the child as XDG_STATE_HOME; it lives as long as the Server.
  TempDir state_;
  Spawned spawned_;
  // Standard output gathered while waiting for startup; tests print it when no port was found.
  std::string printed_;
  // Stays 0 when no URL was printed.
  int port_ = 0;
  std::string root_;
};

TEST(Server, AnswersPagesWithTheirSecurityHeadersAndRefusesWhatItDoesNotServe) {
  // Port 0 lets the system pick a free port, which the server prints and the constructor reads
  // back.
  Server server({"--serve=127.0.0.1:0"});
  ASSERT_NE(server.port(), 0) << server.printed();
  // On loopback no secret prefix is put in front of the paths.
  EXPECT_EQ(server.root(), "/");
  Reply menu = get(server.port(), "/");
  EXPECT_EQ(menu.status, 200);
  EXPECT_EQ(menu.headers["content-type"], "text/html; charset=utf-8");
  EXPECT_EQ(menu.headers["x-content-type-options"], "nosniff");
  EXPECT_EQ(menu.headers["referrer-policy"], "no-referrer");
  const std::string policy = menu.headers["content-security-policy"];
  // The policy must deny by default and allow no inline code, so the page itself may hold no
  // script element and no style attribute.
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
  EXPECT_EQ(menu.body.find("<script"), std::string::npos);
  EXPECT_EQ(menu.body.find("style=\""), std::string::npos);

  // A maintenance page with a task shows the record, which no cache may keep.
  EXPECT_EQ(get(server.port(), "/E/1").headers["cache-control"], "no-store");
  // A page without the record may be cached but must be revalidated: no-cache rather than
  // no-store.
  EXPECT_EQ(get(server.port(), "/F/1").headers["cache-control"], "no-cache");
  EXPECT_EQ(get(server.port(), "/style.css").headers["content-type"], "text/css; charset=utf-8");
  const Reply pdf = get(server.port(), "/F/guide.pdf");
  EXPECT_EQ(pdf.status, 200);
  // A served PDF starts with the %PDF- signature; the message shows the first ten bytes when it
  // does not.
  EXPECT_TRUE(pdf.body.starts_with("%PDF-")) << pdf.body.substr(0, 10);
  const Reply head = get(server.port(), "/F/1", "HEAD");
  EXPECT_EQ(head.status, 200);
  // HEAD answers as GET would, with status 200, but sends no body.
  EXPECT_EQ(head.body, "");

  // Dot segments, percent-encoded or plain, must not lead out of the served pages: both get a
  // plain 404.
  EXPECT_EQ(get(server.port(), "/%2e%2e/%2e%2e/etc/passwd").status, 404);
  EXPECT_EQ(get(server.port(), "/E/1/../../").status, 404);
  // A known page asked for with a method the server does not take is 405, not 404.
  EXPECT_EQ(get(server.port(), "/E/1", "PUT").status, 405);
  // Without --record a form is refused, whatever it carries; a long one is refused unread.
  EXPECT_EQ(post(server.port(), "/E/1/done", "task=E1&token=x").status, 403);
  // The size check comes before the --record check: 4096 bytes get 413 where the short form above
  // got 403.
  EXPECT_EQ(post(server.port(), "/E/1/done", std::string(4096, 'x')).status, 413);
}

TEST(Server, BeyondLoopbackEveryAddressNeedsTheSecretPrintedWithItsQrCode) {
  Server server({"--serve=0.0.0.0:0"});
  ASSERT_NE(server.port(), 0) << server.printed();
  const std::string& root = server.root();
  // "/", the secret, "/": 128 bits are 22 characters of base64url.
  ASSERT_EQ(root.size(), 24U) << root;
  // Only base64url characters between the two slashes.
  EXPECT_TRUE(std::regex_match(root, std::regex("/[A-Za-z0-9_-]{22}/")));
  // The printed text must include the glyph qr_picture looks for, so a QR code was drawn.
  EXPECT_NE(server.printed().find("\u2580"), std::string::npos) << server.printed();
  EXPECT_EQ(get(server.port(), root).status, 200);
  EXPECT_EQ(get(server.port(), root + "E/2").status, 200);
  // root is "/" + secret + "/", so characters 1 to 22 are the secret alone.
  const std::string secret = root.substr(1, 22);
  // Each path lacks the secret or alters it: none at all, one character short, or one extra
  // character; every one must be 404, and no reply may echo the secret.
  for (const std::string& path : {std::string("/"), std::string("/E/2"), std::string("/style.css"),
                                  "/" + secret.substr(0, 21) + "/E/2", "/" + secret + "x/E/2"}) {
    const Reply refused = get(server.port(), path);
    EXPECT_EQ(refused.status, 404) << path;
    EXPECT_EQ(refused.body.find(secret), std::string::npos) << path;
  }
  // Every link of a page carries the secret.
  const std::string menu = get(server.port(), root).body;
  std::smatch link;
  // Each search resumes at the suffix after the previous match, so every href in the page is
  // checked once.
  for (std::string rest = menu; std::regex_search(rest, link, std::regex("href=\"([^\"]*)\""));
       rest = link.suffix()) {
    EXPECT_TRUE(link[1].str().starts_with(root)) << link[1];
  }
  // A second run makes another secret.
  Server other({"--serve=0.0.0.0:0"});
  // Each start draws its own secret, so a second server's root differs.
  EXPECT_NE(other.root(), root);
}

// The QR code's half blocks as a grey-map picture, four pixels to a module: each character is two
// modules one above the other, its ink the light ones.
std::string qr_picture(const std::string& printed) {
  // Each module becomes a 4 by 4 block of pixels; 33 modules across make a picture 132 pixels
  // wide.
  constexpr int kScale = 4;
  std::vector<std::vector<bool>> light_rows;
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    // Lines holding neither block glyph, such as the address text, are left out of the picture.
    if (line.find("\u2580") == std::string::npos && line.find("\u2588") == std::string::npos)
      continue;
    std::vector<bool> top;
    std::vector<bool> bottom;
    for (std::size_t at = 0; at < line.size();) {
      // A space is one byte; anything else is taken as three bytes, the UTF-8 length of each glyph
      // compared below.
      const std::string glyph = line[at] == ' ' ? " " : line.substr(at, 3);
      at += glyph.size();
      // The first glyph tested lights both halves, the second only the top and the third only the
      // bottom; a space or any other glyph lights neither.
      top.push_back(glyph == "\u2588" || glyph == "\u2580");
      bottom.push_back(glyph == "\u2588" || glyph == "\u2584");
    }
    // Each text line adds two module rows, top then bottom.
    light_rows.push_back(top);
    light_rows.push_back(bottom);
  }
  if (light_rows.empty()) return {};
  // Width comes from the first row; a shorter row is padded dark by the x < row.size() test below.
  const std::size_t width = light_rows.front().size();
  // Binary grey-map header: P5, width and height in pixels, maximum value 255, then one byte per
  // pixel, row by row.
  std::string picture = "P5\n" + std::to_string(width * kScale) + " " +
                        std::to_string(light_rows.size() * kScale) + "\n255\n";
  for (const std::vector<bool>& row : light_rows) {
    // Each module row is written kScale times, and each module kScale bytes wide.
    for (int repeat = 0; repeat < kScale; ++repeat) {
      for (std::size_t x = 0; x < width; ++x) {
        // Light modules become 255 and everything else 0.
        const char shade = x < row.size() && row[x] ? '\xff' : '\0';
        picture.append(kScale, shade);
      }
    }
  }
  return picture;
}

TEST(Server, TheQrCodeReadsAsTheAddressWithItsSecret) {
  Server server({"--serve=0.0.0.0:0"});
  ASSERT_NE(server.port(), 0) << server.printed();
  std::smatch address;
  // The URL after "open" is the text the QR code must carry.
  ASSERT_TRUE(std::regex_search(server.printed(), address, std::regex(R"(open (http://\S+))")));
  TempDir scratch;
  write_file(scratch / "qr.pgm", qr_picture(server.printed()));
  // --raw makes zbarimg print only the decoded data, and -q drops its summary, so the output is
  // just the URL and a newline.
  const CommandResult read = run_command({"zbarimg", "--raw", "-q", (scratch / "qr.pgm").string()});
  EXPECT_EQ(read.status, 0) << read.errors;
  // Exactly one line means exactly one code was found.
  EXPECT_EQ(read.output, address[1].str() + "\n");
  // The URL in the QR code includes the secret prefix.
  EXPECT_NE(address[1].str().find(server.root()), std::string::npos);
}

TEST(Server, ACtrlCEndsItWith130AndSigtermWith143) {
  Server interrupted({"--serve=127.0.0.1:0"});
  ASSERT_NE(interrupted.port(), 0);
  // 130 and 143 are 128 plus the signal number, 2 for SIGINT and 15 for SIGTERM, the shell's
  // convention for an end by signal.
  EXPECT_EQ(interrupted.stop(SIGINT), 130);
  Server terminated({"--serve=127.0.0.1:0"});
  ASSERT_NE(terminated.port(), 0);
  EXPECT_EQ(terminated.stop(SIGTERM), 143);
}

TEST(Server, ABusyPortOrABadAddressIsOneLineAndStatus2) {
  Server first({"--serve=127.0.0.1:0"});
  ASSERT_NE(first.port(), 0);
  // The first server still holds this port, so binding it again must fail.
  const std::string busy = "--serve=127.0.0.1:" + std::to_string(first.port());
  struct Refusal {
    std::string option;
    std::string says;
  };
  const Refusal refusals[] = {
      {busy, "is in use by another program"},
      {"--serve=localhost:8080", "is not ADDRESS:PORT"},
      {"--serve=127.0.0.1:65536", "is not ADDRESS:PORT"},
      {"--serve=127.0.0.1", "is not ADDRESS:PORT"},
      {"--serve=[::1:8080", "is not ADDRESS:PORT"},
      {"--serve=192.0.2.254:8080", "is not an address of this machine"},
  };
  for (const Refusal& refusal : refusals) {
    const CommandResult result =
        run_command({"dwellkit", refusal.option}, {.program = staged("dwellkit")});
    EXPECT_EQ(result.status, 2) << refusal.option;
    EXPECT_NE(result.errors.find(refusal.says), std::string::npos) << result.errors;
    // One newline in standard error: the refusal is a single line.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
  }
}

}  // namespace
}  // namespace dwellkit::testing

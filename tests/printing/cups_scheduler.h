// A private CUPS scheduler for one test: its own configuration, spool and socket in a temporary
// directory, one queue, and the process ended by its pid. The queue is raw, its "printer" a
// backend that keeps every job's bytes in a file, or it has a driver (the generic PDF printer of
// cups-filters) and sends what the filters make to a listener on a loopback port. Nothing of the
// machine's own printing setup is read or touched.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/commands.h"
#include "support/files.h"

namespace dwellkit::testing {

enum class Queue : std::uint8_t { Default, NotDefault, Refusing, PdfDriver };

// Sets an environment variable for the life of the object (unsets it for nullopt).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The environment every printing test runs in: CUPS clients (the stand-in) talk to the given
// socket, with no user or system defaults of their own; a list kept as a PDF goes under home.
class ClientEnv {
 public:
  ClientEnv(const std::filesystem::path& socket, const std::filesystem::path& home)
      : server_("CUPS_SERVER", socket.string()),
        home_("HOME", home.string()),
        server_root_("CUPS_SERVERROOT", home.string()),
        lpdest_("LPDEST", std::nullopt),
        printer_("PRINTER", std::nullopt),
        comspec_("COMSPEC", std::nullopt),
        config_home_("XDG_CONFIG_HOME", std::nullopt) {}

 private:
  ScopedEnv server_, home_, server_root_, lpdest_, printer_, comspec_, config_home_;
};

// A network printer on 127.0.0.1 that takes whatever comes on each connection as one job.
class LoopbackPrinter {
 public:
  LoopbackPrinter() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackPrinter() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LoopbackPrinter(const LoopbackPrinter&) = delete;
  LoopbackPrinter& operator=(const LoopbackPrinter&) = delete;

  int port() const { return port_; }
  // Job n (from 1) once its connection has closed; nothing after a bounded wait.
  std::optional<std::string> job(std::size_t n) const {
    for (int tries = 0; tries < 600; ++tries) {
      {
        const std::lock_guard lock(mutex_);
        if (jobs_.size() >= n) return jobs_[n - 1];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string bytes;
      char chunk[8192];
      for (;;) {
        pollfd reading{connection, POLLIN, 0};
        if (stop_) break;
        if (poll(&reading, 1, 50) <= 0) continue;
        const ssize_t count = read(connection, chunk, sizeof chunk);
        if (count <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(count));
      }
      close(connection);
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(bytes));
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> jobs_;
  std::thread thread_;
};

class CupsScheduler {
 public:
  explicit CupsScheduler(Queue queue) {
    namespace fs = std::filesystem;
    if (dir_.path().empty()) throw std::runtime_error("mkdtemp failed");
    const fs::path root = dir_.path();
    for (const char* sub :
         {"conf", "spool", "tmp", "state", "cache", "log", "bin", "bin/backend", "jobs", "home"}) {
      fs::create_directories(root / sub);
    }
    // The scheduler runs its helpers from ServerBin: the system's, except our backend.
    for (const char* sub : {"daemon", "filter", "cgi-bin", "notifier", "driver", "monitor"}) {
      const fs::path system = fs::path(DWELLKIT_CUPS_SERVER_BIN) / sub;
      if (fs::exists(system)) fs::create_directory_symlink(system, root / "bin" / sub);
    }
    // Without group or other permissions the backend runs as root, which can write the jobs
    // directory of this root-owned tree. Each job lands whole in jobs/job.N.
    const fs::path backend = root / "bin/backend/capture";
    write_file(backend,
               "#!/bin/sh\n"
               "[ $# -eq 0 ] && exit 0\n"
               "out=${DEVICE_URI#capture:}.$1\n"
               "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
               "mv \"$out.part\" \"$out\"\n");
    fs::permissions(backend, fs::perms::owner_all);

    write_file(root / "conf/cupsd.conf", "Listen " + socket().string() +
                                             "\n"
                                             "Browsing No\n"
                                             "WebInterface No\n"
                                             "LogLevel info\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n"
                                             "</Location>\n");
    write_file(root / "conf/cups-files.conf",
               "ServerRoot " + (root / "conf").string() + "\nRequestRoot " +
                   (root / "spool").string() + "\nTempDir " + (root / "tmp").string() +
                   "\nStateDir " + (root / "state").string() + "\nCacheDir " +
                   (root / "cache").string() + "\nServerBin " + (root / "bin").string() +
                   "\nAccessLog " + (root / "log/access_log").string() + "\nErrorLog " +
                   (root / "log/error_log").string() + "\nPageLog " +
                   (root / "log/page_log").string() + "\n");
    const char* tag = queue == Queue::NotDefault ? "Printer" : "DefaultPrinter";
    std::string device = "capture:" + (root / "jobs/job").string();
    std::string name = "capture";
    if (queue == Queue::PdfDriver) {
      printer_.emplace();
      name = "pdf";
      device = "socket://127.0.0.1:" + std::to_string(printer_->port());
      fs::create_symlink(fs::path(DWELLKIT_CUPS_SERVER_BIN) / "backend/socket",
                         root / "bin/backend/socket");
      fs::create_directories(root / "conf/ppd");
      fs::copy_file(DWELLKIT_GENERIC_PDF_PPD, root / "conf/ppd/pdf.ppd");
      // The filters run as an unprivileged user, who must reach the spooled files and write
      // temporary ones.
      fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      fs::permissions(root / "tmp", fs::perms::all | fs::perms::sticky_bit);
    }
    write_file(root / "conf/printers.conf", std::string("<") + tag + " " + name + ">\nDeviceURI " +
                                                device + "\nState Idle\nAccepting " +
                                                (queue == Queue::Refusing ? "No" : "Yes") +
                                                "\nShared No\n</" + tag + ">\n");
    start();
  }

  ~CupsScheduler() {
    if (pid_ > 0) {
      kill(pid_, SIGCONT);
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  std::filesystem::path socket() const { return dir_.path() / "cups.sock"; }
  std::filesystem::path home() const { return dir_.path() / "home"; }

  // The bytes of job number n once the backend has written them (what the printer received, for
  // a queue with a driver); nothing after a bounded wait.
  std::optional<std::string> job_bytes(int n) const {
    if (printer_) return printer_->job(static_cast<std::size_t>(n));
    const auto file = dir_.path() / ("jobs/job." + std::to_string(n));
    for (int tries = 0; tries < 200; ++tries) {
      if (std::filesystem::exists(file)) return read_file(file);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }
  std::string error_log() const { return read_file(dir_.path() / "log/error_log"); }
  // Stops the scheduler where it stands (SIGSTOP): it holds its socket and answers nothing.
  void freeze() { kill(pid_, SIGSTOP); }

 private:
  void start() {
    const std::string config = (dir_.path() / "conf/cupsd.conf").string();
    const std::string files = (dir_.path() / "conf/cups-files.conf").string();
    pid_ =
        spawn({DWELLKIT_CUPSD, "-f", "-c", config, "-s", files}, {.output = Output::Discard}).pid;
    if (pid_ < 0) throw std::runtime_error("cannot start " DWELLKIT_CUPSD);
    for (int tries = 0; tries < 200; ++tries) {
      if (accepts()) return;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        throw std::runtime_error("cupsd ended at start-up:\n" + error_log());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("cupsd did not open its socket:\n" + error_log());
  }

  bool accepts() const {
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket().string();
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool connected =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
  }

  std::optional<LoopbackPrinter> printer_;
  TempDir dir_;
  pid_t pid_ = -1;
};

}  // namespace dwellkit::testing

#include "platform/pending_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace dwellkit::platform {

namespace {

// The temporary names in use, where a signal handler can read them: it may neither allocate nor
// lock.
struct PendingName {
  std::atomic<bool> used{false};
  std::array<char, PATH_MAX> path{};
};
std::array<PendingName, 8> pending_names;

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_pending_files(int signal_number) {
  for (PendingName& name : pending_names) {
    if (name.used.load()) unlink(name.path.data());
  }
  // The handler was reset as it ran: the signal, pending until it returns, ends the program as
  // it would have.
  raise(signal_number);
}

// Once, for a signal nothing else handles: a program with handlers of its own ends its files as
// it ends.
void watch_ending_signals() {
  static std::atomic<bool> watched{false};
  if (watched.exchange(true)) return;
  for (int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction removal {};
    removal.sa_handler = remove_pending_files;
    sigemptyset(&removal.sa_mask);
    removal.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &removal, nullptr);
  }
}

void remember(const char* path) {
  watch_ending_signals();
  for (PendingName& name : pending_names) {
    if (name.used.load()) continue;
    std::strncpy(name.path.data(), path, name.path.size() - 1);
    name.used.store(true);
    return;
  }
}

void forget(const char* path) {
  for (PendingName& name : pending_names) {
    if (name.used.load() && std::strcmp(name.path.data(), path) == 0) {
      name.used.store(false);
      return;
    }
  }
}

}  // namespace

Outcome<PendingFile> PendingFile::create(const std::filesystem::path& directory) {
  std::string pattern = (directory / ".dwellkit-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // No ending signal comes between the file's making and its name's remembering.
  sigset_t ending;
  sigset_t previous;
  sigemptyset(&ending);
  for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  pthread_sigmask(SIG_BLOCK, &ending, &previous);
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  const int reason = errno;
  if (descriptor >= 0) remember(name.data());
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (descriptor < 0) return failure(std::strerror(reason));
  // mkstemp makes the file private; a finished document is as readable as any file the user
  // makes.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  return PendingFile(descriptor, std::filesystem::path(name.data()));
}

Outcome<PendingFile> PendingFile::create_for(const std::filesystem::path& target) {
  if (std::string unfit = unfit_target(target); !unfit.empty()) return failure(std::move(unfit));
  return create(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

std::string PendingFile::unfit_target(const std::filesystem::path& target) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISLNK(info.st_mode)) {
    return "it is a symbolic link, which is not followed: give the name of the file it points to";
  }
  const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                     : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                     : S_ISFIFO(info.st_mode)                         ? "a FIFO"
                     : S_ISSOCK(info.st_mode)                         ? "a socket"
                                                                      : "not a regular file";
  return std::string("it is ") + kind + ", not a regular file, and is left as it is";
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : descriptor_(other.descriptor_), path_(std::move(other.path_)) {
  other.descriptor_ = -1;
  other.path_.clear();
}

PendingFile::~PendingFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!path_.empty()) {
    unlink(path_.c_str());
    forget_path();
  }
}

void PendingFile::forget_path() {
  forget(path_.c_str());
  path_.clear();
}

bool PendingFile::finish() {
  if (descriptor_ < 0) return true;
  const bool synced = fsync(descriptor_) == 0 || errno == EINVAL;
  const int reason = errno;
  const bool closed = close(descriptor_) == 0;
  descriptor_ = -1;
  if (!synced) errno = reason;
  return synced && closed;
}

Outcome<void> PendingFile::replace(const std::filesystem::path& target) {
  if (std::string unfit = unfit_target(target); !unfit.empty()) return failure(std::move(unfit));
  // A file replaced keeps its mode: a private one stays private.
  struct stat info {};
  if (descriptor_ >= 0 && lstat(target.c_str(), &info) == 0) {
    fchmod(descriptor_, info.st_mode & 07777);
    // Root leaves the file its owner; no one else can, nor needs to.
    if (geteuid() == 0 && fchown(descriptor_, info.st_uid, info.st_gid) != 0) {
      return failure(std::strerror(errno));
    }
  }
  if (!finish() || rename(path_.c_str(), target.c_str()) != 0) return failure(std::strerror(errno));
  forget_path();
  return {};
}

bool PendingFile::add_new(const std::filesystem::path& target) {
  if (!finish()) return false;
  if (link(path_.c_str(), target.c_str()) != 0) return false;
  unlink(path_.c_str());
  forget_path();
  return true;
}

}  // namespace dwellkit::platform

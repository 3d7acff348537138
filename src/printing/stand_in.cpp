// The stand-in's work: the file is read and typed here; the conversation with the scheduler runs
// in a child process, so that a scheduler that never answers ends only that child and the file
// can still be kept another way.
#include "printing/stand_in.h"

#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"
#include "printing/command_text.h"

namespace dwellkit::printing {
namespace {

constexpr int kConnectTimeout_ms = 5000;
// A scheduler that accepts the connection and then says nothing must not hold the program.
constexpr unsigned kSchedulerLimit_s = 15;

// How the child that talks to the scheduler tells the stand-in that no printer took the file,
// having said nothing itself: this status plus the reason. Any other status is the child's own,
// with its message said.
constexpr int kNoPrinterStatus = 10;
constexpr int kNoAnswerStatus = kNoPrinterStatus + static_cast<int>(NoPrinter::NoAnswer);

// Where the scheduler is installed when it is.
constexpr std::array<const char*, 2> kSchedulerPaths{"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"};

// Everything goes to one stream so the lines arrive in order on the program's screen.
void say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

bool scheduler_installed() {
  return std::any_of(kSchedulerPaths.begin(), kSchedulerPaths.end(),
                     [](const char* path) { return access(path, X_OK) == 0; });
}

// A print server never asks the user: a password it wants is reported, not prompted for on a
// terminal the stand-in has no business reading.
extern "C" const char* decline_password(const char* /*prompt*/, http_t* /*http*/,
                                        const char* /*method*/, const char* /*resource*/,
                                        void* /*data*/) {
  return nullptr;
}

bool asked_for_password() {
  const ipp_status_t status = cupsLastError();
  return status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
         status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

void say_password_wanted() {
  say("The printer asks for a password.\nNothing was printed.\n");
}

extern "C" void give_up_on_scheduler(int /*signal_number*/) {
  // Only async-signal-safe calls. Whatever job was begun is left to the scheduler, which drops a
  // request that never finished.
  _exit(kNoAnswerStatus);
}

void limit_time_with_scheduler() {
  struct sigaction action {};
  action.sa_handler = give_up_on_scheduler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(kSchedulerLimit_s);
}

// The limit is on silence, not on the whole conversation: every part of the file that goes out
// gives the scheduler the full time again, so a slow transfer is not taken for no answer.
void scheduler_made_progress() {
  alarm(kSchedulerLimit_s);
}

// The name of the directory entry DOS would take for name: the exact name when there is one,
// else the one that differs only in case; name itself when there is neither.
std::string entry_name(const std::string& name) {
  struct stat status {};
  if (lstat(name.c_str(), &status) == 0) return name;
  DIR* directory = opendir(".");
  if (directory == nullptr) return name;
  std::string found = name;
  while (const dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

// What stands under a name that is no regular file ("a folder"), or empty when nothing does.
std::string_view kind_of_entry(const std::string& name) {
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) return {};
  if (S_ISDIR(status.st_mode)) return "a folder";
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
  if (S_ISSOCK(status.st_mode)) return "a socket";
  return {};
}

class PrintFile {
 public:
  explicit PrintFile(int descriptor) : descriptor_(descriptor) {}
  ~PrintFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Reads the whole file in chunks; false with errno on a read error.
template <typename Use>
bool read_through(int descriptor, Use&& use) {
  std::array<char, 8192> chunk{};
  for (;;) {
    const ssize_t count = read(descriptor, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    if (!use(std::string_view(chunk.data(), static_cast<std::size_t>(count)))) return true;
  }
}

bool is_plain_text_byte(unsigned char code) {
  return (code >= 0x20 && code < 0x7F) || code == '\r' || code == '\n' || code == '\f' ||
         code == '\t';
}

// The whole file, and whether it is plain text; false with errno when it cannot be read.
bool read_print_file(int descriptor, std::string& bytes, bool& text) {
  text = true;
  const bool read = read_through(descriptor, [&](std::string_view chunk) {
    bytes.append(chunk);
    return true;
  });
  text = std::all_of(bytes.begin(), bytes.end(), [](char byte) {
    return is_plain_text_byte(static_cast<unsigned char>(byte));
  });
  return read;
}

class Scheduler {
 public:
  Scheduler()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           kConnectTimeout_ms, nullptr)) {}
  ~Scheduler() {
    if (destination_ != nullptr) cupsFreeDests(1, destination_);
    if (http_ != nullptr) httpClose(http_);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  bool answers() const { return http_ != nullptr; }
  // True when the scheduler gives an answer, whatever it is, to a question about its printers.
  bool responds() const {
    ipp_t* response = cupsDoRequest(http_, ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/");
    const bool answered = response != nullptr;
    ippDelete(response);
    return answered;
  }
  http_t* http() const { return http_; }
  // The user's default (lpoptions -d) or else the scheduler's; null when neither is set or the
  // scheduler could not be asked.
  cups_dest_t* default_destination() {
    if (destination_ == nullptr) destination_ = cupsGetNamedDest(http_, nullptr, nullptr);
    return destination_;
  }

 private:
  http_t* http_;
  cups_dest_t* destination_ = nullptr;
};

void say_printer_failed(const char* printer, std::string_view what) {
  if (asked_for_password()) {
    say_password_wanted();
    return;
  }
  say(line_with("Printer ", printer, what) + printable(cupsLastErrorString()) + "\n");
}

// Sends the bytes; false, having said why, when the scheduler did not take them.
bool send_file(http_t* http, const cups_dest_t& printer, int job, const std::string& file_name,
               std::string_view bytes, const char* format) {
  if (cupsStartDocument(http, printer.name, job, file_name.c_str(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    say_printer_failed(printer.name, " refused:");
    return false;
  }
  constexpr std::size_t kChunk = 8192;
  bool written = true;
  for (std::size_t at = 0; written && at < bytes.size(); at += kChunk) {
    const std::string_view chunk = bytes.substr(at, kChunk);
    written = cupsWriteRequestData(http, chunk.data(), chunk.size()) == HTTP_STATUS_CONTINUE;
    scheduler_made_progress();
  }
  if (!written) {
    cupsFinishDocument(http, printer.name);
    say_printer_failed(printer.name, ": sending failed:");
    return false;
  }
  if (cupsFinishDocument(http, printer.name) > IPP_STATUS_OK_EVENTS_COMPLETE) {
    say_printer_failed(printer.name, " refused:");
    return false;
  }
  return true;
}

// The child's part: the whole conversation with the scheduler, as an exit status.
int print_with_scheduler(const std::string& file_name, std::string_view bytes, bool text) {
  cupsSetPasswordCB2(decline_password, nullptr);
  limit_time_with_scheduler();
  Scheduler scheduler;
  if (!scheduler.answers()) {
    return kNoPrinterStatus + static_cast<int>(no_service(cupsServer(), scheduler_installed()));
  }
  const cups_dest_t* printer = scheduler.default_destination();
  if (printer == nullptr) {
    // libcups reports "no default destination" also when the connection broke off, so the
    // scheduler is asked once more before the user is sent to set up a printer. A server that
    // wants a password has answered.
    if (asked_for_password()) {
      say_password_wanted();
      return kFailed;
    }
    if (scheduler.responds()) {
      return kNoPrinterStatus + static_cast<int>(NoPrinter::NoDefault);
    }
    if (asked_for_password()) {
      say_password_wanted();
      return kFailed;
    }
    return kNoAnswerStatus;
  }
  // Plain text goes as such, so that a queue with a driver renders it; anything else goes raw,
  // for the printer itself. CUPS's own typing goes by the name too and takes a ".doc" for a word
  // processor's file, which no driver accepts.
  const char* format = text ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
  http_t* http = scheduler.http();
  const int job =
      cupsCreateJob(http, printer->name, file_name.c_str(), printer->num_options, printer->options);
  if (job == 0) {
    say_printer_failed(printer->name, " refused:");
    return kFailed;
  }
  if (!send_file(http, *printer, job, file_name, bytes, format)) {
    cupsCancelJob2(http, printer->name, job, 0);
    return kFailed;
  }
  alarm(0);
  say(line_with("", file_name, " sent to printer") +
      line_with("", printer->name, " (job " + std::to_string(job) + ")."));
  return kPrinted;
}

// Runs the conversation in a child; none when the child said why nothing was printed itself.
std::optional<NoPrinter> print_in_child(const std::string& file_name, std::string_view bytes,
                                        bool text, int& status) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    say(line_with("Cannot print ", file_name, ":") + printable(std::strerror(errno)) + "\n");
    status = kFailed;
    return std::nullopt;
  }
  if (child == 0) {
    const int result = print_with_scheduler(file_name, bytes, text);
    std::fflush(stdout);
    _exit(result);
  }
  int wait_status = 0;
  while (waitpid(child, &wait_status, 0) < 0 && errno == EINTR) {
  }
  const int result = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : kNoAnswerStatus;
  if (result >= kNoPrinterStatus && result <= kNoAnswerStatus) {
    return static_cast<NoPrinter>(result - kNoPrinterStatus);
  }
  status = result;
  return std::nullopt;
}

int copy_to_printer(const std::string& file_name, const KeepWithoutPrinter& keep) {
  if (!plain_file_name(file_name)) {
    say("Only a file of this directory can\n" + line_with("be printed: ", file_name));
    return kFailed;
  }
  // Only a regular file is opened: a FIFO without a writer would wait for ever, and a device
  // might never end. Anything else is named for what it is.
  const std::string entry = entry_name(file_name);
  const PrintFile file(platform::open_regular_file(entry.c_str()));
  if (file.get() < 0) {
    const int reason = errno;
    const std::string_view kind = reason == ENOENT ? kind_of_entry(entry) : std::string_view();
    errno = reason;
    if (!kind.empty()) {
      say(line_with("Not a file: ", file_name) + "It is " + std::string(kind) +
          ". Nothing was printed.\n");
    } else if (errno == ENOENT || errno == ENOTDIR) {
      say(line_with("File not found: ", file_name) + "Nothing was printed.\n");
    } else if (errno == EACCES || errno == EPERM) {
      say(line_with("File not readable: ", file_name) + "Nothing was printed.\n");
    } else {
      say(line_with("Cannot open ", file_name, ":") + printable(std::strerror(errno)) + "\n");
    }
    return kFailed;
  }
  std::string bytes;
  bool text = true;
  if (!read_print_file(file.get(), bytes, text)) {
    say(line_with("Reading ", file_name, " failed:") + printable(std::strerror(errno)) + "\n");
    return kFailed;
  }
  int status = kFailed;
  const std::optional<NoPrinter> why = print_in_child(file_name, bytes, text, status);
  if (!why) return status;
  if (text && keep) {
    if (const std::optional<std::string> kept = keep(file_name, bytes, *why)) {
      say(*kept);
      return kPrinted;
    }
  }
  say(not_printed_message(*why, cupsServer()));
  return kFailed;
}

}  // namespace

NoPrinter no_service(std::string_view server, bool installed) {
  std::string_view host = server;
  if (!host.empty() && host.front() != '/' && host.front() != '[') {
    host = host.substr(0, host.find(':'));
  }
  const bool local = host.empty() || host.front() == '/' || host == "localhost" ||
                     host == "127.0.0.1" || host.rfind("[::1]", 0) == 0 || host == "::1";
  if (!local) return NoPrinter::Unreachable;
  return installed ? NoPrinter::NotRunning : NoPrinter::NotInstalled;
}

std::string not_printed_message(NoPrinter why, std::string_view server) {
  switch (why) {
    case NoPrinter::NotInstalled:
      return "No printing service: CUPS is not\ninstalled. Nothing was printed.\n";
    case NoPrinter::NotRunning:
      return "The printing service (CUPS) is not\nrunning. Nothing was printed.\n";
    case NoPrinter::Unreachable:
      return line_with("Print server ", server, " is") + "not reachable. Nothing was printed.\n";
    case NoPrinter::NoDefault:
      return "No default printer: choose one with\nlpoptions -d NAME (lpstat -p lists).\n";
    case NoPrinter::NoAnswer:
      break;
  }
  return "The printing service (CUPS) does not\nanswer. Nothing was printed.\n";
}

int run_stand_in(const std::vector<std::string_view>& arguments, const KeepWithoutPrinter& keep) {
  // The stand-in never reads the terminal: a run in the background is not stopped by it.
  for (const int signal_number : {SIGTTIN, SIGTTOU, SIGTSTP}) std::signal(signal_number, SIG_IGN);
  const std::optional<std::string> command = command_of(arguments);
  if (!command) {
    std::fputs("usage: dwellkit-cmd /c \"copy FILE prn\"\n", stderr);
    return kUsage;
  }
  int status = kFailed;
  if (const std::optional<std::string> file = copied_file(*command)) {
    status = copy_to_printer(*file, keep);
  } else {
    say("Only COPY FILE PRN can be run here.\nNothing was done.\n");
  }
  std::fflush(stdout);
  return status;
}

}  // namespace dwellkit::printing

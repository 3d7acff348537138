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
// having said nothing itself. Any other status is the child's own, with its message said.
constexpr int kNoServiceStatus = 10;
constexpr int kNoDefaultStatus = 11;
constexpr int kNoAnswerStatus = 12;

// Everything goes to one stream so the lines arrive in order on the program's screen.
void say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string message_for(NoPrinter why) {
  switch (why) {
    case NoPrinter::NoService:
      return "No printing service (CUPS) answers.\nStart CUPS. Nothing was printed.\n";
    case NoPrinter::NoDefault:
      return "No default printer: choose one with\nlpoptions -d NAME (lpstat -p lists).\n";
    case NoPrinter::NoAnswer:
      break;
  }
  return "The printing service (CUPS) does not\nanswer. Nothing was printed.\n";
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

// Opens the file as DOS would find it: the exact name first, then the one name of the directory
// that differs only in case. Only a regular file is opened; anything else counts as missing
// (errno ENOENT). -1 when there is none.
int open_print_file(const std::string& name) {
  const int exact = platform::open_regular_file(name.c_str());
  if (exact >= 0 || errno != ENOENT) return exact;
  DIR* directory = opendir(".");
  if (directory == nullptr) return -1;
  int found = -1;
  int reason = ENOENT;
  while (const dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = platform::open_regular_file(entry->d_name);
      if (found < 0) reason = errno;
      break;
    }
  }
  closedir(directory);
  if (found < 0) errno = reason;
  return found;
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
  limit_time_with_scheduler();
  Scheduler scheduler;
  if (!scheduler.answers()) return kNoServiceStatus;
  const cups_dest_t* printer = scheduler.default_destination();
  if (printer == nullptr) {
    // libcups reports "no default destination" also when the connection broke off, so the
    // scheduler is asked once more before the user is sent to set up a printer.
    return scheduler.responds() ? kNoDefaultStatus : kNoAnswerStatus;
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
  switch (result) {
    case kNoServiceStatus:
      return NoPrinter::NoService;
    case kNoDefaultStatus:
      return NoPrinter::NoDefault;
    case kNoAnswerStatus:
      return NoPrinter::NoAnswer;
    default:
      status = result;
      return std::nullopt;
  }
}

int copy_to_printer(const std::string& file_name, const KeepWithoutPrinter& keep) {
  if (!plain_file_name(file_name)) {
    say("Only a file of this directory can\n" + line_with("be printed: ", file_name));
    return kFailed;
  }
  const PrintFile file(open_print_file(file_name));
  if (file.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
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
  say(message_for(*why));
  return kFailed;
}

}  // namespace

int run_stand_in(const std::vector<std::string_view>& arguments, const KeepWithoutPrinter& keep) {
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

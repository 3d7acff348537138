// dwellkit-cmd: the command interpreter the program runs for printing when COMSPEC names none.
// It understands one command, "copy FILE prn": FILE, from the current directory, goes byte for
// byte to the default CUPS destination, typed as plain text when it is that and raw otherwise.
// Its messages are short lines, because the program shows them on a 40-column screen below the
// printer note.
#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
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

namespace {

enum ExitStatus : int {
  kPrinted = 0,
  kFailed = 1,
  kUsage = 2,
};

// The program shows these lines on a 40-column screen below a printer note that may stand as low
// as row 23: every message keeps to two lines of at most this many characters, so none scrolls.
constexpr std::size_t kLineWidth = 39;
constexpr int kConnectTimeout_ms = 5000;
// A scheduler that accepts the connection and then says nothing must not hold the program.
constexpr unsigned kSchedulerLimit_s = 15;

constexpr std::string_view kNoAnswer =
    "The printing service (CUPS) does not\nanswer. Nothing was printed.\n";

// Everything goes to one stream so the lines arrive in order on the program's screen.
void say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Text that came from elsewhere (file names, CUPS messages) is shown as plain ASCII: the
// program's screen takes bytes as code-page-437 characters and control codes as commands. Cut
// to width, with "..." where it was cut.
std::string printable(std::string_view text, std::size_t width = kLineWidth) {
  std::string shown;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    shown.push_back(code >= 0x20 && code < 0x7F ? character : '?');
  }
  if (shown.size() > width) shown = shown.substr(0, width - 3) + "...";
  return shown;
}

// A line that begins with prefix and ends with the outside text, cut so that the line fits.
std::string line_with(std::string_view prefix, std::string_view outside,
                      std::string_view suffix = "") {
  return std::string(prefix) + printable(outside, kLineWidth - prefix.size() - suffix.size()) +
         std::string(suffix) + "\n";
}

extern "C" void give_up_on_scheduler(int /*signal_number*/) {
  // Only async-signal-safe calls: the message, then the end. Whatever job was begun is left to
  // the scheduler, which drops a request that never finished.
  std::size_t written = 0;
  while (written < kNoAnswer.size()) {
    const ssize_t count =
        write(STDOUT_FILENO, kNoAnswer.data() + written, kNoAnswer.size() - written);
    if (count <= 0 && errno != EINTR) break;
    if (count > 0) written += static_cast<std::size_t>(count);
  }
  _exit(kFailed);
}

void limit_time_with_scheduler() {
  struct sigaction action {};
  action.sa_handler = give_up_on_scheduler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  std::fflush(stdout);
  alarm(kSchedulerLimit_s);
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

bool same_letters(std::string_view word, std::string_view expected) {
  return word.size() == expected.size() &&
         strncasecmp(word.data(), expected.data(), word.size()) == 0;
}

bool names_printer(std::string_view word) {
  return same_letters(word, "prn") || same_letters(word, "prn:");
}

// A name of this directory only: no separators of either system, no drive, no way up.
bool plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// Opens the file as DOS would find it: the exact name first, then the one name of the directory
// that differs only in case. Only a regular file is opened; anything else counts as missing
// (errno ENOENT). -1 when there is none.
int open_print_file(const std::string& name) {
  const int exact = dwellkit::platform::open_regular_file(name.c_str());
  if (exact >= 0 || errno != ENOENT) return exact;
  DIR* directory = opendir(".");
  if (directory == nullptr) return -1;
  int found = -1;
  int reason = ENOENT;
  while (const dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = dwellkit::platform::open_regular_file(entry->d_name);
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

// Plain text goes as such, so that a queue with a driver renders it; anything else goes raw, for
// the printer itself. CUPS's own typing goes by the name too and takes a ".doc" for a word
// processor's file, which no driver accepts.
const char* document_format_of(int descriptor, bool& read_failed) {
  bool text = true;
  read_failed = !read_through(descriptor, [&](std::string_view bytes) {
    text = std::all_of(bytes.begin(), bytes.end(), [](char byte) {
      return is_plain_text_byte(static_cast<unsigned char>(byte));
    });
    return text;
  });
  if (lseek(descriptor, 0, SEEK_SET) != 0) read_failed = true;
  return text ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;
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
               int descriptor, const char* format) {
  if (cupsStartDocument(http, printer.name, job, file_name.c_str(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    say_printer_failed(printer.name, " refused:");
    return false;
  }
  bool written = true;
  const bool read = read_through(descriptor, [&](std::string_view bytes) {
    written = cupsWriteRequestData(http, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
    return written;
  });
  if (!read) {
    const int reason = errno;
    cupsFinishDocument(http, printer.name);
    say(line_with("Reading ", file_name, " failed:") + printable(std::strerror(reason)) + "\n");
    return false;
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

int copy_to_printer(const std::string& file_name) {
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
  bool read_failed = false;
  const char* format = document_format_of(file.get(), read_failed);
  if (read_failed) {
    say(line_with("Reading ", file_name, " failed:") + printable(std::strerror(errno)) + "\n");
    return kFailed;
  }

  limit_time_with_scheduler();
  Scheduler scheduler;
  if (!scheduler.answers()) {
    say("No printing service (CUPS) answers.\nStart CUPS. Nothing was printed.\n");
    return kFailed;
  }
  const cups_dest_t* printer = scheduler.default_destination();
  if (printer == nullptr) {
    // libcups reports "no default destination" also when the connection broke off, so the
    // scheduler is asked once more before the user is sent to set up a printer.
    if (scheduler.responds()) {
      say("No default printer: choose one with\nlpoptions -d NAME (lpstat -p lists).\n");
    } else {
      say(kNoAnswer);
    }
    return kFailed;
  }

  http_t* http = scheduler.http();
  const int job =
      cupsCreateJob(http, printer->name, file_name.c_str(), printer->num_options, printer->options);
  if (job == 0) {
    say_printer_failed(printer->name, " refused:");
    return kFailed;
  }
  if (!send_file(http, *printer, job, file_name, file.get(), format)) {
    cupsCancelJob2(http, printer->name, job, 0);
    return kFailed;
  }
  alarm(0);
  say(line_with("", file_name, " sent to printer") +
      line_with("", printer->name, " (job " + std::to_string(job) + ")."));
  return kPrinted;
}

}  // namespace

int main(int argc, char** argv) {
  // DOS passes "/c" and the command; the command may also come split into words.
  if (argc < 2 || !same_letters(argv[1], "/c")) {
    std::fputs("usage: dwellkit-cmd /c \"copy FILE prn\"\n", stderr);
    return kUsage;
  }
  std::string command;
  for (int at = 2; at < argc; ++at) {
    if (at > 2) command.push_back(' ');
    command += argv[at];
  }
  const std::vector<std::string> words = words_of(command);
  int status = kFailed;
  if (words.size() == 3 && same_letters(words[0], "copy") && names_printer(words[2])) {
    status = copy_to_printer(words[1]);
  } else {
    say("Only COPY FILE PRN can be run here.\nNothing was done.\n");
  }
  std::fflush(stdout);
  return status;
}

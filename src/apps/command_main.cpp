// dwellkit-cmd: the command interpreter the program runs for printing when COMSPEC names none.
// It understands one command, "copy FILE prn": FILE, from the current directory, goes byte for
// byte to the default CUPS destination. Its messages are short lines, because the program shows
// them on a 40-column screen below the printer note.
#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum ExitStatus : int {
  kPrinted = 0,
  kFailed = 1,
  kUsage = 2,
};

constexpr int kConnectTimeoutMs = 5000;

// Everything goes to one stream so the lines arrive in order on the program's screen.
void say(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Text that came from elsewhere (file names, CUPS messages) is shown as plain ASCII: the
// program's screen takes bytes as code-page-437 characters and control codes as commands.
std::string printable(std::string_view text) {
  std::string shown;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    shown.push_back(code >= 0x20 && code < 0x7F ? character : '?');
  }
  return shown;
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
// that differs only in case. -1 when there is none.
int open_print_file(const std::string& name) {
  const int exact = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (exact >= 0 || errno != ENOENT) return exact;
  DIR* directory = opendir(".");
  if (directory == nullptr) return -1;
  int found = -1;
  while (const dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = open(entry->d_name, O_RDONLY | O_CLOEXEC);
      break;
    }
  }
  closedir(directory);
  if (found < 0) errno = ENOENT;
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

class Scheduler {
 public:
  Scheduler()
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           kConnectTimeoutMs, nullptr)) {}
  ~Scheduler() {
    if (destination_ != nullptr) cupsFreeDests(1, destination_);
    if (http_ != nullptr) httpClose(http_);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  bool answers() const { return http_ != nullptr; }
  http_t* http() const { return http_; }
  // The user's default (lpoptions -d) or else the scheduler's; null when neither is set.
  cups_dest_t* default_destination() {
    if (destination_ == nullptr) destination_ = cupsGetNamedDest(http_, nullptr, nullptr);
    return destination_;
  }

 private:
  http_t* http_;
  cups_dest_t* destination_ = nullptr;
};

void say_refused(const char* printer) {
  say("The printer " + printable(printer) +
      " refused\nthe job: " + printable(cupsLastErrorString()) + "\nNothing was printed.\n");
}

int copy_to_printer(const std::string& file_name) {
  if (!plain_file_name(file_name)) {
    say("Only a file of this directory can\nbe printed: " + printable(file_name) + "\n");
    return kFailed;
  }
  const PrintFile file(open_print_file(file_name));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    say("File not found: " + printable(file_name) + "\nNothing was printed.\n");
    return kFailed;
  }

  Scheduler scheduler;
  if (!scheduler.answers()) {
    say("No printing service (CUPS) answers.\nNothing was printed. Start CUPS,\n"
        "e.g. sudo systemctl start cups\n");
    return kFailed;
  }
  const cups_dest_t* printer = scheduler.default_destination();
  if (printer == nullptr) {
    if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
      say("The printing service (CUPS) did not\nanswer. Nothing was printed.\n");
    } else {
      say("No default printer is set up.\nChoose one: lpoptions -d NAME\n"
          "(lpstat -p lists, lpadmin adds).\n");
    }
    return kFailed;
  }

  http_t* http = scheduler.http();
  const int job =
      cupsCreateJob(http, printer->name, file_name.c_str(), printer->num_options, printer->options);
  if (job == 0) {
    say_refused(printer->name);
    return kFailed;
  }
  // CUPS types the bytes itself: a raw queue passes them through, a driver renders the text.
  if (cupsStartDocument(http, printer->name, job, file_name.c_str(), CUPS_FORMAT_AUTO, 1) !=
      HTTP_STATUS_CONTINUE) {
    say_refused(printer->name);
    cupsCancelJob2(http, printer->name, job, 0);
    return kFailed;
  }
  std::array<char, 8192> chunk{};
  bool sent = true;
  for (;;) {
    const ssize_t count = read(file.get(), chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      say("Reading " + printable(file_name) + " failed:\n" + std::strerror(errno) + "\n");
      sent = false;
      break;
    }
    if (count == 0) break;
    if (cupsWriteRequestData(http, chunk.data(), static_cast<std::size_t>(count)) !=
        HTTP_STATUS_CONTINUE) {
      sent = false;
      break;
    }
  }
  const ipp_status_t finished = cupsFinishDocument(http, printer->name);
  if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    if (sent) say_refused(printer->name);
    cupsCancelJob2(http, printer->name, job, 0);
    return kFailed;
  }
  say(printable(file_name) + " sent to printer\n" + printable(printer->name) + " (job " +
      std::to_string(job) + ").\n");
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

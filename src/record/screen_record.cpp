#include "record/screen_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "program/guide/print.h"
#include "record/check_list.h"
#include "record/store.h"

namespace dwellkit::record {

namespace {

// The record's guide of a main-menu letter; nullptr for a guide without tasks.
const Guide* guide_named(char letter) {
  for (const Guide& guide : guides()) {
    if (guide.letter == letter) return &guide;
  }
  return nullptr;
}

// The tasks the page (0 for page 1) explains, from the task table.
std::vector<std::string> tasks_on_page(char letter, std::uint8_t page) {
  std::vector<std::string> ids;
  if (const Guide* guide = guide_named(letter)) {
    for (const Task& task : tasks_of(guide->letter)) {
      if (task.page == page + 1 && task.page_guide == 0 && task.same_as.empty()) {
        ids.emplace_back(task.id);
      }
    }
  }
  return ids;
}

// A record that could not be opened: every maintenance page says so, and no box is ticked.
class UnusableRecord final : public program::CheckRecord {
 public:
  explicit UnusableRecord(RecordFault fault) : fault_(fault) {}
  program::PageCheck check(char guide, std::uint8_t page) override {
    return tasks_on_page(guide, page).empty() ? program::PageCheck::NoTask
                                              : program::PageCheck::Due;
  }
  bool toggle_today(char, std::uint8_t) override { return false; }
  std::string notice(char, std::uint8_t) override {
    return "The record is not used:\n" + std::string(fault_words_on_screen(fault_));
  }
  bool print_check_list(platform::Pc&, char, std::string_view) override { return false; }

 private:
  RecordFault fault_;
};

// The filled check list for the interpreter, in the record's own print folder; written without
// following a link that stands under its name.
bool write_filled_list(const std::filesystem::path& folder, std::string_view name,
                       std::string_view bytes) {
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // Made by this program: a real folder of the user's alone, never a link.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || unsafe_folder(folder)) {
    return false;
  }
  const std::filesystem::path file = folder / name;
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                                S_IRUSR | S_IWUSR);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  return close(descriptor) == 0 && written == bytes.size();
}

class ScreenRecord final : public program::CheckRecord {
 public:
  explicit ScreenRecord(std::unique_ptr<Store> store) : store_(std::move(store)) {}

  program::PageCheck check(char guide, std::uint8_t page) override {
    const std::vector<std::string> ids = tasks_on_page(guide, page);
    if (ids.empty()) return program::PageCheck::NoTask;
    return all_done(ids) ? program::PageCheck::Done : program::PageCheck::Due;
  }

  bool toggle_today(char guide, std::uint8_t page) override {
    const std::vector<std::string> ids = tasks_on_page(guide, page);
    if (ids.empty()) return false;
    notice_ = {};
    notice_page_ = {guide, page};
    const Date now = today();
    const auto last = store_->last_done();
    if (!last) return failed(last.error());
    // What this run recorded on the page is taken back, and only that.
    std::vector<std::string> mine;
    for (const std::string& id : ids) {
      if (made_today_.contains(id)) mine.push_back(id);
    }
    if (!mine.empty()) {
      if (const auto removed = store_->remove(mine, now); !removed) return failed(removed.error());
      for (const std::string& id : mine) made_today_.erase(id);
      if (all_done(ids)) notice_ = how_to_undo("Still ticked by earlier entries;", ids);
      return true;
    }
    std::vector<std::string> fresh;
    for (const std::string& id : ids) {
      const auto found = last->find(id);
      if (found == last->end() || found->second != now) fresh.push_back(id);
    }
    if (fresh.empty()) {
      notice_ = how_to_undo("Recorded outside this run; to remove:", ids);
      return true;
    }
    if (const auto added = store_->add(fresh, now, {}); !added) return failed(added.error());
    made_today_.insert(fresh.begin(), fresh.end());
    return true;
  }

  std::string notice(char guide, std::uint8_t page) override {
    return notice_page_ == std::pair(guide, page) ? notice_ : std::string();
  }

  bool print_check_list(platform::Pc& pc, char letter, std::string_view command) override {
    const Guide* guide = guide_named(letter);
    if (guide == nullptr) return false;
    std::string bytes;
    {
      // The blank list stands in the program directory, the current one; closed before the
      // interpreter starts, so that it inherits nothing of ours.
      std::ifstream blank{std::string(guide->check_list), std::ios::binary};
      bytes.assign(std::istreambuf_iterator<char>(blank), {});
    }
    const auto entries = store_->history({});
    if (bytes.empty() || !entries) return false;
    // The list is a year's: this year's dates go into it.
    const auto year = std::chrono::year_month_day(today()).year();
    std::vector<std::vector<Date>> dates;
    for (const Task& task : tasks_of(guide->letter)) {
      std::vector<Date>& days = dates.emplace_back();
      const std::string id = canonical_id(task.id);
      for (const Entry& entry : *entries) {
        if (canonical_id(entry.task) == id &&
            std::chrono::year_month_day(entry.day).year() == year) {
          days.push_back(entry.day);
        }
      }
    }
    // The interpreter copies the list of that name from its current directory: a folder of
    // the record's own holds the filled one while it runs.
    const std::filesystem::path folder = store_->path().parent_path() / "print";
    if (!write_filled_list(folder, guide->check_list, with_dates(bytes, dates))) return false;
    std::error_code failure;
    const std::filesystem::path program_folder = std::filesystem::current_path(failure);
    if (failure || chdir(folder.c_str()) != 0) return false;
    // The stand-in is found as the mini-menus find it, beside the program, wherever that is
    // installed.
    pc.run_interpreter(command, program::kInterpreterStandIn);
    // The program reads its pictures and print files from its own directory again; the list
    // went to the printer either way, so it is not printed blank after it.
    [[maybe_unused]] const int back = chdir(program_folder.c_str());
    return true;
  }

 private:
  bool all_done(const std::vector<std::string>& ids) {
    const auto last = store_->last_done();
    const Date now = today();
    return last && std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
             const auto found = last->find(id);
             return found != last->end() && next_due(task_named(id)->interval, found->second) > now;
           });
  }
  bool failed(const RecordError& error) {
    notice_ = "Not recorded:\n" + std::string(fault_words_on_screen(error.fault));
    return true;
  }
  static std::string how_to_undo(std::string_view first_line, const std::vector<std::string>& ids) {
    if (ids.size() == 1) return std::string(first_line) + "\ndwellkit --undo " + ids.front();
    std::string line = "dwellkit --undo TASK:";
    for (const std::string& id : ids) line += (&id == &ids.front() ? " " : ", ") + id;
    return std::string(first_line) + "\n" + line;
  }

  std::unique_ptr<Store> store_;
  std::set<std::string> made_today_;  // entries of today this run made with the space bar
  std::string notice_;
  std::pair<char, std::uint8_t> notice_page_{};
};

}  // namespace

OpenedScreenRecord open_screen_record(const std::filesystem::path& path) {
  auto store = Store::open(path.empty() ? default_record_path() : path, OpenMode::Write);
  if (!store) {
    return {.record = std::make_unique<UnusableRecord>(store.error().fault),
            .problem = store.error().message};
  }
  return {.record = std::make_unique<ScreenRecord>(std::move(*store)), .problem = {}};
}

}  // namespace dwellkit::record

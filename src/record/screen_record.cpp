#include "record/screen_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "program/guide/print.h"
#include "program/topics.h"
#include "record/check_list.h"
#include "record/store.h"

namespace dwellkit::record {

namespace {

using program::SectionId;

// The record's guides are the maintenance topics, found by their main-menu letter.
const Guide* guide_of_section(SectionId section) {
  const program::Topic* topic = program::topic_of(section);
  if (topic == nullptr) return nullptr;
  for (const Guide& guide : guides()) {
    if (guide.letter == topic->letter) return &guide;
  }
  return nullptr;
}

// The tasks the page (0 for page 1) explains, from the task table.
std::vector<std::string> tasks_on_page(SectionId section, std::uint8_t page) {
  std::vector<std::string> ids;
  if (const Guide* guide = guide_of_section(section)) {
    for (const Task& task : tasks_of(guide->letter)) {
      if (task.page == page + 1) ids.emplace_back(task.id);
    }
  }
  return ids;
}

class ScreenRecord final : public program::CheckRecord {
 public:
  explicit ScreenRecord(std::unique_ptr<Store> store) : store_(std::move(store)) {}

  program::PageCheck check(SectionId section, std::uint8_t page) override {
    const std::vector<std::string> ids = tasks_on_page(section, page);
    if (ids.empty()) return program::PageCheck::NoTask;
    std::string error;
    const auto last = store_->last_done(error);
    const Date now = today();
    const bool all_done =
        last && std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
          const auto found = last->find(id);
          return found != last->end() && next_due(task_named(id)->interval, found->second) > now;
        });
    return all_done ? program::PageCheck::Done : program::PageCheck::Due;
  }

  bool toggle_today(SectionId section, std::uint8_t page) override {
    const std::vector<std::string> ids = tasks_on_page(section, page);
    if (ids.empty()) return false;
    std::string error;
    const auto last = store_->last_done(error);
    if (!last) return false;
    const Date now = today();
    const bool all_today = std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
      const auto found = last->find(id);
      return found != last->end() && found->second == now;
    });
    return all_today ? store_->remove(ids, now, error) : store_->add(ids, now, {}, error);
  }

  bool print_check_list(platform::Pc& pc, SectionId section, std::string_view command) override {
    const Guide* guide = guide_of_section(section);
    if (guide == nullptr) return false;
    // The blank list stands in the program directory, the current one.
    std::ifstream blank{std::string(guide->check_list), std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>(blank), {}};
    std::string error;
    const auto entries = store_->history({}, error);
    if (bytes.empty() || !entries) return false;
    // The list is a year's: this year's dates go into it.
    const auto year = std::chrono::year_month_day(today()).year();
    std::vector<std::vector<Date>> dates;
    for (const Task& task : tasks_of(guide->letter)) {
      std::vector<Date>& days = dates.emplace_back();
      for (const Entry& entry : *entries) {
        if (entry.task == task.id && std::chrono::year_month_day(entry.day).year() == year) {
          days.push_back(entry.day);
        }
      }
    }
    // The interpreter copies the list of that name from its current directory: a folder of
    // the record's own holds the filled one while it runs.
    const std::filesystem::path folder = store_->path().parent_path() / "print";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return false;
    chmod(folder.c_str(), S_IRWXU);
    {
      std::ofstream filled(folder / guide->check_list, std::ios::binary | std::ios::trunc);
      filled << with_dates(bytes, dates);
      if (!filled.flush()) return false;
    }
    const std::filesystem::path program_folder = std::filesystem::current_path(failure);
    if (failure) return false;
    const std::string stand_in = (program_folder / program::kInterpreterStandIn).lexically_normal();
    if (chdir(folder.c_str()) != 0) return false;
    pc.run_interpreter(command, stand_in.c_str());
    // The program reads its pictures and print files from its own directory again; the list
    // went to the printer either way, so it is not printed blank after it.
    [[maybe_unused]] const int back = chdir(program_folder.c_str());
    return true;
  }

 private:
  std::unique_ptr<Store> store_;
};

}  // namespace

std::unique_ptr<program::CheckRecord> open_screen_record(const std::filesystem::path& path,
                                                         std::string& error) {
  auto store = Store::open(path.empty() ? default_record_path() : path, OpenMode::Write, error);
  if (!store) return nullptr;
  return std::make_unique<ScreenRecord>(std::move(store));
}

}  // namespace dwellkit::record

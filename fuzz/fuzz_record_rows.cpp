// Arbitrary rows in the record, as another program or a damaged disk may leave them (lines of
// task, day and note separated by tabs; any bytes, stored as text): every command that reads the
// record runs to an end without a crash, and nothing it writes to the terminal can act on it.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "record/commands.h"
#include "terminal_safe.h"

namespace {

constexpr std::size_t kMostRows = 16;

struct Row {
  std::string_view task, day, note;
};

std::vector<Row> rows_of(std::string_view input) {
  std::vector<Row> rows;
  while (!input.empty() && rows.size() < kMostRows) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    std::string_view fields[3];
    for (std::string_view& field : fields) {
      const std::size_t tab = std::min(line.find('\t'), line.size());
      field = line.substr(0, tab);
      line.remove_prefix(std::min(tab + 1, line.size()));
    }
    rows.push_back({fields[0], fields[1], fields[2]});
  }
  return rows;
}

// The fuzzer's own folder, removed at exit.
char record_folder[] = "/dev/shm/fuzz-record-XXXXXX";

// A record made by the program itself, so that its header and schema are the program's and only
// the rows are the input's; in memory where the system has it (every open of the record syncs it
// to its disk), else in /tmp.
const std::filesystem::path& record_file() {
  static const std::filesystem::path file = [] {
    // /tmp/ padded to the length of /dev/shm/, the X's staying where mkdtemp looks for them.
    if (!std::filesystem::is_directory("/dev/shm")) std::memcpy(record_folder, "/tmp/////", 9);
    if (mkdtemp(record_folder) == nullptr) __builtin_trap();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(record_folder, ignored);
    });
    const std::filesystem::path path = std::filesystem::path(record_folder) / "record.sqlite3";
    dwellkit::record::RecordRequest made{.action = dwellkit::record::RecordAction::Done,
                                         .tasks = {"E1"},
                                         .on = "2020-01-01",
                                         .record = path};
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (dwellkit::record::run_record_command(made, sink, sink, "fuzz") != 0) __builtin_trap();
    std::fclose(sink);
    return path;
  }();
  return file;
}

void store(const std::vector<Row>& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open(record_file().c_str(), &db) != SQLITE_OK) __builtin_trap();
  sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN; DELETE FROM done", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO done (task, day, note) VALUES (?1, ?2, ?3)", -1, &insert,
                     nullptr);
  for (const Row& row : rows) {
    const std::string_view fields[] = {row.task, row.day, row.note};
    for (int column = 0; column < 3; ++column) {
      sqlite3_bind_text(insert, column + 1, fields[column].data(),
                        static_cast<int>(fields[column].size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) __builtin_trap();
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  store(rows_of(std::string_view(reinterpret_cast<const char*>(data), size)));
  using dwellkit::record::RecordAction;
  const dwellkit::record::RecordRequest requests[] = {
      {.action = RecordAction::Tasks, .record = record_file()},
      {.action = RecordAction::Due, .within_days = 36500, .record = record_file()},
      {.action = RecordAction::History, .record = record_file()},
      {.action = RecordAction::History, .tasks = {"E1"}, .record = record_file()},
  };
  for (const dwellkit::record::RecordRequest& request : requests) {
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&written, &length);
    std::FILE* err = std::fopen("/dev/null", "w");
    const int status = dwellkit::record::run_record_command(request, out, err, "fuzz");
    std::fclose(out);
    std::fclose(err);
    const std::string_view output(written, length);
    if (status != 0 || acts_on_terminal(output, "\n")) __builtin_trap();
    free(written);
  }
  return 0;
}

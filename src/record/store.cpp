#include "record/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace dwellkit::record {

namespace {

// Another program writing the record holds it for a moment only; wait that long for it.
constexpr int kBusyTimeout_ms = 5000;
constexpr int kRetry_ms = 10;

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdOffset = 68;

// One step per schema version, from the version before it. The first makes the record.
constexpr auto kMigrations = std::to_array<const char*>({
    "CREATE TABLE done ("
    "  task TEXT NOT NULL,"
    "  day TEXT NOT NULL,"  // YYYY-MM-DD, so that text order is date order
    "  note TEXT NOT NULL DEFAULT '',"
    "  PRIMARY KEY (task, day)"
    ") WITHOUT ROWID;",
});
static_assert(kMigrations.size() == kSchemaVersion);

std::string refused(const std::filesystem::path& path, std::string_view why) {
  return "the record " + path.string() + " " + std::string(why) +
         "; it is left as it is and not used";
}

// A statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return statement_ != nullptr; }
  void bind(int at, std::string_view text) {
    // An empty view may have no data, which SQLite would take for NULL.
    sqlite3_bind_text(statement_, at, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(statement_); }
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  std::string text(int column) const {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value != nullptr ? reinterpret_cast<const char*>(value) : "";
  }
  int integer(int column) const { return sqlite3_column_int(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::optional<int> pragma_number(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  if (!statement.ok() || statement.step() != SQLITE_ROW) return std::nullopt;
  return statement.integer(0);
}

bool execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// What the first bytes say, read without SQLite so that nothing of a file not ours is touched.
std::string header_fault(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::array<char, kHeaderSize> header{};
  file.read(header.data(), header.size());
  if (file.gcount() == 0) return {};  // made a moment ago by another run
  if (static_cast<std::size_t>(file.gcount()) < kHeaderSize ||
      std::string_view(header.data(), kSqliteMagic.size()) != kSqliteMagic) {
    return "is not a Dwellkit record (not an SQLite database) or is damaged";
  }
  std::uint32_t application_id = 0;
  for (std::size_t at = 0; at < 4; ++at) {
    application_id =
        application_id << 8 | static_cast<unsigned char>(header[kApplicationIdOffset + at]);
  }
  if (application_id != 0 && application_id != static_cast<std::uint32_t>(kApplicationId)) {
    return "belongs to another program";
  }
  return {};
}

// The same questions of SQLite, on a connection that cannot write.
std::string database_fault(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  std::string fault;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    fault = std::string("cannot be opened: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, kBusyTimeout_ms);
    const auto application_id = pragma_number(db, "PRAGMA application_id");
    const auto version = pragma_number(db, "PRAGMA user_version");
    const auto objects = pragma_number(db, "SELECT count(*) FROM sqlite_master");
    if (!application_id || !version || !objects) {
      fault = std::string("is damaged: ") + sqlite3_errmsg(db);
    } else if ((*application_id == 0 && *version == 0 && *objects != 0) ||
               (*application_id != 0 && *application_id != kApplicationId)) {
      // Unmarked with tables of its own, or marked as another program's.
      fault = "belongs to another program";
    } else if (*version > kSchemaVersion) {
      fault = "is from a newer version of Dwellkit (schema " + std::to_string(*version) +
              ", this one knows " + std::to_string(kSchemaVersion) + ")";
    }
  }
  sqlite3_close(db);
  return fault;
}

// Brings the record to the schema this program writes, checks it whole, in one transaction that
// nothing else can write in meanwhile.
std::string prepare_for_writing(sqlite3* db) {
  if (!execute(db, "BEGIN IMMEDIATE")) return "is busy or damaged";
  const auto version = pragma_number(db, "PRAGMA user_version");
  std::string fault;
  if (!version || *version > kSchemaVersion) {
    fault = "changed while it was opened";
  } else {
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != "ok") {
      fault = "is damaged (its integrity check fails)";
    }
    for (int step = *version; fault.empty() && step < kSchemaVersion; ++step) {
      if (!execute(db, kMigrations[static_cast<std::size_t>(step)])) {
        fault = std::string("cannot be brought up to date: ") + sqlite3_errmsg(db);
      }
    }
    const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
    if (fault.empty() && *version < kSchemaVersion && !execute(db, stamp.c_str())) {
      fault = std::string("cannot be brought up to date: ") + sqlite3_errmsg(db);
    }
  }
  if (!fault.empty() || !execute(db, "COMMIT")) {
    execute(db, "ROLLBACK");
    if (fault.empty()) fault = std::string("cannot be written: ") + sqlite3_errmsg(db);
  }
  return fault;
}

// Makes the folder (only the user may enter it) and the empty file (only the user may read it)
// that SQLite then fills.
std::string make_file(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) {
    std::filesystem::create_directories(folder, failure);
    if (failure) return "cannot be made: " + failure.message();
    chmod(folder.c_str(), S_IRWXU);
  }
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (file < 0 && errno != EEXIST) return std::string("cannot be made: ") + std::strerror(errno);
  if (file >= 0) close(file);
  return {};
}

}  // namespace

std::filesystem::path default_record_path() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::filesystem::path folder;
  // A relative XDG_STATE_HOME is not to be used: it would move with the current directory.
  if (state != nullptr && state[0] == '/') {
    folder = state;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    folder = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return folder / "dwellkit" / "record.sqlite3";
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& path, OpenMode mode,
                                   std::string& error) {
  if (path.empty()) {
    error = "the record has no place: neither XDG_STATE_HOME nor HOME is set";
    return nullptr;
  }
  std::error_code failure;
  const bool exists = std::filesystem::exists(path, failure);
  if (!exists && mode == OpenMode::Read) return std::unique_ptr<Store>(new Store(nullptr, path));
  if (!exists) {
    if (std::string fault = make_file(path); !fault.empty()) {
      error = "the record " + path.string() + " " + fault;
      return nullptr;
    }
  } else if (!std::filesystem::is_regular_file(path, failure)) {
    error = refused(path, "is not a file");
    return nullptr;
  }
  std::string fault = header_fault(path);
  if (fault.empty()) fault = database_fault(path);
  if (!fault.empty()) {
    error = refused(path, fault);
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = "the record " + path.string() + " cannot be opened: " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeout_ms);
  std::unique_ptr<Store> store(new Store(db, path));
  // A record made but not written yet reads as empty.
  if (mode == OpenMode::Read && pragma_number(db, "PRAGMA user_version") == 0) {
    return std::unique_ptr<Store>(new Store(nullptr, path));
  }
  if (mode == OpenMode::Write) {
    // Readers never wait for a writer, and a write interrupted at any point leaves the last
    // committed record.
    // Two runs making the record at once both switch it to WAL; SQLite answers the second
    // "busy" at once, without its busy handler, so it waits here as long.
    bool wal = false;
    for (int waited_ms = 0; !wal && waited_ms <= kBusyTimeout_ms; waited_ms += kRetry_ms) {
      Statement journal(db, "PRAGMA journal_mode = WAL");
      wal = journal.ok() && journal.step() == SQLITE_ROW && journal.text(0) == "wal";
      if (wal || (sqlite3_errcode(db) & 0xff) != SQLITE_BUSY) break;
      sqlite3_sleep(kRetry_ms);
    }
    if (!wal) {
      error = "the record " + path.string() + " cannot be written: " + sqlite3_errmsg(db);
      return nullptr;
    }
    execute(db, "PRAGMA synchronous = NORMAL");
    if (fault = prepare_for_writing(db); !fault.empty()) {
      error = refused(path, fault);
      return nullptr;
    }
  }
  return store;
}

Store::~Store() {
  sqlite3_close(db_);
}

std::string Store::failure(std::string_view what) const {
  return "the record " + path_.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(db_);
}

bool Store::add(const std::vector<std::string>& tasks, Date day, std::string_view note,
                std::string& error) {
  if (!execute(db_, "BEGIN IMMEDIATE")) {
    error = failure("cannot be written");
    return false;
  }
  Statement insert(db_,
                   "INSERT INTO done (task, day, note) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (task, day) DO UPDATE SET note = excluded.note "
                   "WHERE excluded.note <> ''");
  bool written = insert.ok();
  const std::string date = format_date(day);
  for (const std::string& task : tasks) {
    if (!written) break;
    insert.bind(1, task);
    insert.bind(2, date);
    insert.bind(3, note);
    written = insert.step() == SQLITE_DONE;
    insert.reset();
  }
  if (written && execute(db_, "COMMIT")) return true;
  error = failure("cannot be written");
  execute(db_, "ROLLBACK");
  return false;
}

bool Store::remove(const std::vector<std::string>& tasks, Date day, std::string& error) {
  if (!execute(db_, "BEGIN IMMEDIATE")) {
    error = failure("cannot be written");
    return false;
  }
  Statement erase(db_, "DELETE FROM done WHERE task = ?1 AND day = ?2");
  bool written = erase.ok();
  const std::string date = format_date(day);
  for (const std::string& task : tasks) {
    if (!written) break;
    erase.bind(1, task);
    erase.bind(2, date);
    written = erase.step() == SQLITE_DONE;
    erase.reset();
  }
  if (written && execute(db_, "COMMIT")) return true;
  error = failure("cannot be written");
  execute(db_, "ROLLBACK");
  return false;
}

std::optional<std::map<std::string, Date>> Store::last_done(std::string& error) {
  std::map<std::string, Date> last;
  if (db_ == nullptr) return last;
  Statement query(db_, "SELECT task, max(day) FROM done GROUP BY task");
  int status = query.ok() ? query.step() : SQLITE_ERROR;
  for (; status == SQLITE_ROW; status = query.step()) {
    if (const auto day = parse_date(query.text(1))) last.emplace(query.text(0), *day);
  }
  if (status != SQLITE_DONE) {
    error = failure("cannot be read");
    return std::nullopt;
  }
  return last;
}

std::optional<std::vector<Entry>> Store::history(std::string_view task, std::string& error) {
  std::vector<Entry> entries;
  if (db_ == nullptr) return entries;
  Statement query(db_,
                  "SELECT task, day, note FROM done WHERE ?1 = '' OR task = ?1 "
                  "ORDER BY day, task");
  int status = SQLITE_ERROR;
  if (query.ok()) {
    query.bind(1, task);
    status = query.step();
  }
  for (; status == SQLITE_ROW; status = query.step()) {
    if (const auto day = parse_date(query.text(1))) {
      entries.push_back({query.text(0), *day, query.text(2)});
    }
  }
  if (status != SQLITE_DONE) {
    error = failure("cannot be read");
    return std::nullopt;
  }
  return entries;
}

}  // namespace dwellkit::record

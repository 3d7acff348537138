#include "record/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// Every change of the record goes through one, and every look at it that must see it whole: it
// rolls back unless committed, so that no early return leaves a transaction open on the
// connection.
class Transaction {
 public:
  enum class Kind : std::uint8_t { Read, Write };
  // A write's BEGIN IMMEDIATE takes the write lock at once, so two writers wait for each other
  // here rather than fail in the middle; a read takes none (its connection may be read-only).
  explicit Transaction(sqlite3* db, Kind kind = Kind::Write)
      : db_(db), begun_(execute(db, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN")) {}
  ~Transaction() {
    if (begun_ && !committed_) execute(db_, "ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool begun() const { return begun_; }
  bool commit() {
    committed_ = begun_ && execute(db_, "COMMIT");
    return committed_;
  }

 private:
  sqlite3* db_;
  bool begun_;
  bool committed_ = false;
};

// What this program asks of every connection: the schema is data, never code that runs on its
// own (no function of ours in a trigger or view), and no value longer than an entry is read.
void restrict_connection(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMostEntryBytes);
  sqlite3_busy_timeout(db, kBusyTimeout_ms);
}

RecordError fault_at(const std::filesystem::path& path, RecordFault fault,
                     std::string_view detail) {
  std::string message = "the record " + path.string() + " " + std::string(fault_words(fault));
  if (!detail.empty()) message += " (" + std::string(detail) + ")";
  return {fault, message + "; it is left as it is and not used"};
}

// The fault of the last call on db, with SQLite's own words beside it.
RecordError sqlite_fault(const std::filesystem::path& path, sqlite3* db) {
  return fault_at(path, fault_of(sqlite3_extended_errcode(db), sqlite3_system_errno(db)),
                  sqlite3_errmsg(db));
}

// The schema is this program's and nothing else: the one table, its three columns, no trigger,
// view or index that another program (or a person) added. Asked before anything is read.
std::optional<RecordFault> schema_fault(sqlite3* db) {
  Statement objects(db, "SELECT type, name FROM sqlite_master");
  int status = objects.ok() ? objects.step() : SQLITE_ERROR;
  int tables = 0;
  for (; status == SQLITE_ROW; status = objects.step()) {
    if (objects.text(0) != "table" || objects.text(1) != "done") return RecordFault::Foreign;
    ++tables;
  }
  if (status != SQLITE_DONE) return RecordFault::Damaged;
  if (tables == 0) return std::nullopt;  // made, not written yet
  Statement columns(db, "SELECT name FROM pragma_table_info('done') ORDER BY cid");
  std::string names;
  for (status = columns.ok() ? columns.step() : SQLITE_ERROR; status == SQLITE_ROW;
       status = columns.step()) {
    names += columns.text(0) + " ";
  }
  if (status != SQLITE_DONE) return RecordFault::Damaged;
  if (names != "task day note ") return RecordFault::Foreign;
  return std::nullopt;
}

// What the first bytes say, read without SQLite so that nothing of a file not ours is touched.
std::optional<RecordError> header_fault(const std::filesystem::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (file < 0) return fault_at(path, fault_of(SQLITE_CANTOPEN, errno), std::strerror(errno));
  std::array<char, kHeaderSize> header{};
  std::size_t count = 0;
  while (count < header.size()) {
    const ssize_t got = ::read(file, header.data() + count, header.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    count += static_cast<std::size_t>(got);
  }
  close(file);
  if (count == 0) return std::nullopt;  // made a moment ago by another run
  if (count < kHeaderSize || std::string_view(header.data(), kSqliteMagic.size()) != kSqliteMagic) {
    return fault_at(path, RecordFault::Damaged,
                    "it is not a Dwellkit record: not an SQLite database, or a cut-off one");
  }
  std::uint32_t application_id = 0;
  for (std::size_t at = 0; at < 4; ++at) {
    application_id =
        application_id << 8 | static_cast<unsigned char>(header[kApplicationIdOffset + at]);
  }
  if (application_id != 0 && application_id != static_cast<std::uint32_t>(kApplicationId)) {
    return fault_at(path, RecordFault::Foreign, {});
  }
  return std::nullopt;
}

// Whether the record may be written where it stands, asked before SQLite is: a read-only file
// system, a folder the user made read-only, a file or folder of someone else's.
std::optional<RecordError> write_fault(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  struct statvfs system {};
  if (statvfs(folder.c_str(), &system) == 0 && (system.f_flag & ST_RDONLY) != 0) {
    return fault_at(path, RecordFault::ReadOnly, "its file system is mounted read-only");
  }
  // SQLite writes its journal beside the file, so the folder must take new files too.
  for (const std::filesystem::path& place : {folder, path}) {
    if (access(place.c_str(), W_OK) == 0 || errno == ENOENT) continue;
    struct stat info {};
    const bool own_read_only = errno == EACCES && stat(place.c_str(), &info) == 0 &&
                               info.st_uid == geteuid() && (info.st_mode & S_IWUSR) == 0;
    const std::string what = place == folder ? "its folder " + folder.string() : "the file";
    if (errno == EROFS) return fault_at(path, RecordFault::ReadOnly, {});
    if (own_read_only) return fault_at(path, RecordFault::ReadOnly, what + " is read-only");
    return fault_at(path, RecordFault::PermissionDenied, what + ": " + std::strerror(errno));
  }
  return std::nullopt;
}

// The same questions of SQLite, asked on db before anything else is: nothing is read and nothing
// written in a file that fails one of them. A read is all it does, so that the connection a run
// works with can ask them, and the record is opened once.
std::optional<RecordError> database_fault(sqlite3* db, const std::filesystem::path& path) {
  std::optional<RecordError> fault;
  // One read transaction for every question: another run making the record meanwhile is seen
  // before its schema or after it, never half way (no mark yet, but a table).
  const Transaction reading(db, Transaction::Kind::Read);
  const auto application_id = pragma_number(db, "PRAGMA application_id");
  const auto version = pragma_number(db, "PRAGMA user_version");
  const auto objects = pragma_number(db, "SELECT count(*) FROM sqlite_master");
  if (!application_id || !version || !objects) {
    const int code = sqlite3_extended_errcode(db);
    fault = fault_at(path, fault_of(code, sqlite3_system_errno(db)), sqlite3_errmsg(db));
    if ((code & 0xff) == SQLITE_CANTOPEN) {
      // Its journal beside it could not be opened: a read-only place, or a folder not the
      // user's to write in.
      if (auto place = write_fault(path)) fault = place;
    } else if (fault->fault == RecordFault::Failed) {
      // A file SQLite cannot read as a database at all is damaged, whatever the code says.
      fault = fault_at(path, RecordFault::Damaged, sqlite3_errmsg(db));
    }
  } else if ((*application_id == 0 && *version == 0 && *objects != 0) ||
             (*application_id != 0 && *application_id != kApplicationId)) {
    // Unmarked with tables of its own, or marked as another program's.
    fault = fault_at(path, RecordFault::Foreign, {});
  } else if (*version > kSchemaVersion) {
    fault = fault_at(path, RecordFault::Newer,
                     "schema " + std::to_string(*version) + ", this one knows " +
                         std::to_string(kSchemaVersion));
  } else if (const auto schema = schema_fault(db)) {
    fault = fault_at(path, *schema,
                     *schema == RecordFault::Foreign
                         ? "it has a table, column, view or trigger that is not a record's"
                         : sqlite3_errmsg(db));
  }
  return fault;
}

// A rollback journal beside the file is played back into it by the first connection that may
// write and reads it. Of a file not ours, that is a change: such a file is asked first on a
// connection of its own that cannot write.
std::optional<RecordError> journal_fault(const std::filesystem::path& path) {
  std::filesystem::path journal = path;
  journal += "-journal";
  struct stat info {};
  if (lstat(journal.c_str(), &info) != 0) return std::nullopt;
  sqlite3* db = nullptr;
  std::optional<RecordError> fault;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    fault = sqlite_fault(path, db);
  } else {
    restrict_connection(db);
    fault = database_fault(db, path);
  }
  sqlite3_close(db);
  return fault;
}

// Brings the record to the schema this program writes, checks it whole, in one transaction that
// nothing else can write in meanwhile.
std::optional<RecordError> prepare_for_writing(sqlite3* db, const std::filesystem::path& path) {
  Transaction transaction(db);
  if (!transaction.begun()) return sqlite_fault(path, db);
  const auto version = pragma_number(db, "PRAGMA user_version");
  if (!version || *version > kSchemaVersion) {
    return fault_at(path, RecordFault::Failed, "it changed while it was opened");
  }
  // Every page of the entries is read, SQLite checking each page and each cell's size on the
  // way: a page a disk or a copy overwrote or cut is found before anything is written, and the
  // pages a write touches are checked again as it goes. PRAGMA quick_check, which reads every
  // entry's columns as well, was a fifth of a --done's CPU on a record of a few thousand entries.
  execute(db, "PRAGMA cell_size_check = ON");
  if (*version > 0) {
    Statement walk(db, "SELECT count(*) FROM done");
    if (!walk.ok() || walk.step() != SQLITE_ROW) {
      return fault_at(path, RecordFault::Damaged, "its integrity check fails");
    }
  }
  for (int step = *version; step < kSchemaVersion; ++step) {
    if (!execute(db, kMigrations[static_cast<std::size_t>(step)])) return sqlite_fault(path, db);
  }
  const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
  if (*version < kSchemaVersion && !execute(db, stamp.c_str())) return sqlite_fault(path, db);
  if (!transaction.commit()) return sqlite_fault(path, db);
  return std::nullopt;
}

// Makes the folder (only the user may enter it) and the empty file (only the user may read it)
// that SQLite then fills.
std::optional<RecordError> make_file(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) {
    std::filesystem::create_directories(folder, failure);
    if (failure) {
      return fault_at(path, fault_of(SQLITE_CANTOPEN, failure.value()),
                      "its folder cannot be made: " + failure.message());
    }
    chmod(folder.c_str(), S_IRWXU);
  }
  if (auto unsafe = unsafe_folder(folder)) return unsafe;
  if (auto fault = write_fault(path)) return fault;
  const int file =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (file < 0 && errno != EEXIST) {
    return fault_at(path, fault_of(SQLITE_CANTOPEN, errno),
                    std::string("it cannot be made: ") + std::strerror(errno));
  }
  if (file >= 0) close(file);
  return std::nullopt;
}

}  // namespace

namespace {

// Each fault in two wordings: a sentence after "the record FILE", and the short words of the
// notice rows on the screens.
struct FaultWords {
  RecordFault fault;
  std::string_view sentence;
  std::string_view on_screen;
};
// clang-format off
constexpr auto kFaultWords = std::to_array<FaultWords>({
    {.fault = RecordFault::NoPlace,          .sentence = "has no place",
     .on_screen = "it has no place (set HOME)"},
    {.fault = RecordFault::UnsafeFolder,     .sentence = "is in a folder that is not yours alone",
     .on_screen = "its folder is not yours alone"},
    {.fault = RecordFault::NotAFile,         .sentence = "is not a regular file",
     .on_screen = "it is not a regular file"},
    {.fault = RecordFault::ReadOnly,         .sentence = "is read-only",
     .on_screen = "it is read-only"},
    {.fault = RecordFault::PermissionDenied, .sentence = "cannot be used: permission denied",
     .on_screen = "permission denied"},
    {.fault = RecordFault::DiskFull,         .sentence = "cannot be written: the disk is full",
     .on_screen = "the disk is full"},
    {.fault = RecordFault::Damaged,          .sentence = "is damaged",
     .on_screen = "it is damaged"},
    {.fault = RecordFault::Newer,            .sentence = "is from a newer version of Dwellkit",
     .on_screen = "it is from a newer version"},
    {.fault = RecordFault::Foreign,          .sentence = "belongs to another program",
     .on_screen = "it belongs to another program"},
    {.fault = RecordFault::Busy,             .sentence = "is busy: another program held it too long",
     .on_screen = "another program holds it"},
    {.fault = RecordFault::Failed,           .sentence = "cannot be used",
     .on_screen = "it cannot be used"},
});
// clang-format on

const FaultWords& words_of(RecordFault fault) {
  for (const FaultWords& row : kFaultWords) {
    if (row.fault == fault) return row;
  }
  return kFaultWords.back();
}

}  // namespace

std::string_view fault_words(RecordFault fault) {
  return words_of(fault).sentence;
}

std::string_view fault_words_on_screen(RecordFault fault) {
  return words_of(fault).on_screen;
}

RecordFault fault_of(int sqlite_code, int system_errno) {
  switch (system_errno) {
    case EROFS:
      return RecordFault::ReadOnly;
    case EACCES:
    case EPERM:
      return RecordFault::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return RecordFault::DiskFull;
    default:
      break;
  }
  switch (sqlite_code & 0xff) {
    case SQLITE_READONLY:
      return RecordFault::ReadOnly;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return RecordFault::PermissionDenied;
    case SQLITE_FULL:
      return RecordFault::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_TOOBIG:
    case SQLITE_FORMAT:
      return RecordFault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return RecordFault::Busy;
    default:
      return RecordFault::Failed;
  }
}

std::optional<RecordError> unsafe_folder(const std::filesystem::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return std::nullopt;  // not made yet
  std::string why;
  if (!S_ISDIR(info.st_mode)) {
    why = " is not a folder";
  } else if (info.st_uid != geteuid()) {
    why = " belongs to user " + std::to_string(info.st_uid) + ", not to you";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = " may be written by others (chmod go-w it)";
  } else {
    return std::nullopt;
  }
  return RecordError{RecordFault::UnsafeFolder,
                     "the record's folder " + folder.string() + why +
                         "; the record is not used, so that no one else can change it"};
}

std::filesystem::path default_record_path() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::filesystem::path folder;
  // A relative path is not to be used: it would move with the current directory (the program
  // works in its data directory), and the record would land among the program's files.
  if (state != nullptr && state[0] == '/') {
    folder = state;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    folder = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return folder / "dwellkit" / "record.sqlite3";
}

namespace {

// What keeps the file at path (made here when a write needs it) from being opened by SQLite;
// nothing when it can be. The questions only SQLite answers follow on the run's own connection.
std::optional<RecordError> file_fault(const std::filesystem::path& path, OpenMode mode, bool exists,
                                      const struct stat& info) {
  if (exists || mode == OpenMode::Write) {
    if (auto unsafe = unsafe_folder(path.parent_path())) return unsafe;
  }
  if (!exists) return make_file(path);
  if (!S_ISREG(info.st_mode)) {
    return fault_at(path, RecordFault::NotAFile,
                    S_ISLNK(info.st_mode) ? "a symbolic link is not followed" : "");
  }
  auto fault = header_fault(path);
  if (!fault) fault = journal_fault(path);
  return fault;
}

// What keeps the file that was there before this run from being used, asked on the connection
// the run works with. A refused file is closed without the checkpoint SQLite makes on closing:
// of a file in WAL mode, that would copy another program's log into it.
std::optional<RecordError> opened_file_fault(sqlite3* db, const std::filesystem::path& path,
                                             OpenMode mode) {
  auto fault = database_fault(db, path);
  if (!fault && mode == OpenMode::Write) fault = write_fault(path);
  if (fault) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return fault;
}

// Readers never wait for a writer, and a write interrupted at any point leaves the last
// committed record.
std::optional<RecordError> ready_for_writing(sqlite3* db, const std::filesystem::path& path) {
  // Two runs making the record at once both switch it to WAL; SQLite answers the second "busy" at
  // once, without its busy handler, so it waits here as long.
  bool wal = false;
  for (int waited_ms = 0; !wal && waited_ms <= kBusyTimeout_ms; waited_ms += kRetry_ms) {
    Statement journal(db, "PRAGMA journal_mode = WAL");
    wal = journal.ok() && journal.step() == SQLITE_ROW && journal.text(0) == "wal";
    if (wal || (sqlite3_errcode(db) & 0xff) != SQLITE_BUSY) break;
    sqlite3_sleep(kRetry_ms);
  }
  if (!wal) return sqlite_fault(path, db);
  execute(db, "PRAGMA synchronous = NORMAL");
  return prepare_for_writing(db, path);
}

}  // namespace

RecordOutcome<std::unique_ptr<Store>> Store::open(const std::filesystem::path& path,
                                                  OpenMode mode) {
  if (path.empty()) {
    return RecordError{RecordFault::NoPlace,
                       "the record has no place: neither XDG_STATE_HOME nor HOME is set to a full "
                       "path (one starting with /)"};
  }
  struct stat info {};
  const bool exists = lstat(path.c_str(), &info) == 0;
  if (!exists && mode == OpenMode::Read) return std::unique_ptr<Store>(new Store(nullptr, path));
  if (auto fault = file_fault(path, mode, exists, info)) return *fault;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    RecordError error = sqlite_fault(path, db);
    sqlite3_close(db);
    return error;
  }
  restrict_connection(db);
  std::unique_ptr<Store> store(new Store(db, path));
  if (exists) {
    if (auto fault = opened_file_fault(db, path, mode)) return *fault;
  }
  // A record made but not written yet reads as empty.
  if (mode == OpenMode::Read && pragma_number(db, "PRAGMA user_version") == 0) {
    return std::unique_ptr<Store>(new Store(nullptr, path));
  }
  if (mode == OpenMode::Write) {
    if (auto unready = ready_for_writing(db, path)) return *unready;
  }
  return store;
}

Store::~Store() {
  sqlite3_close(db_);
}

RecordError Store::failure(std::string_view what) const {
  const RecordFault fault = fault_of(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
  const std::string said =
      fault == RecordFault::Failed ? std::string(what) + ":" : std::string(fault_words(fault));
  return {fault, "the record " + path_.string() + " " + said + " (" + sqlite3_errmsg(db_) + ")"};
}

RecordOutcome<void> Store::write_each(const char* sql, const std::vector<std::string>& tasks,
                                      Date day, std::string_view note) {
  Transaction transaction(db_);
  Statement statement(db_, sql);
  bool written = transaction.begun() && statement.ok();
  const std::string date = format_date(day);
  for (const std::string& task : tasks) {
    if (!written) break;
    statement.bind(1, task);
    statement.bind(2, date);
    statement.bind(3, note);
    written = statement.step() == SQLITE_DONE;
    statement.reset();
  }
  if (written && transaction.commit()) return {};
  return failure("cannot be written");
}

RecordOutcome<void> Store::add(const std::vector<std::string>& tasks, Date day,
                               std::string_view note) {
  // A note is added beside the notes the entry has, never over them; the same note twice is
  // kept once.
  return write_each(
      "INSERT INTO done (task, day, note) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (task, day) DO UPDATE SET note = "
      "CASE WHEN note = '' THEN excluded.note ELSE note || '; ' || excluded.note END "
      "WHERE excluded.note <> '' AND "
      "instr('; ' || note || '; ', '; ' || excluded.note || '; ') = 0",
      tasks, day, note);
}

RecordOutcome<void> Store::remove(const std::vector<std::string>& tasks, Date day) {
  return write_each("DELETE FROM done WHERE task = ?1 AND day = ?2", tasks, day, {});
}

RecordOutcome<std::optional<Entry>> Store::undo(std::string_view task, std::optional<Date> day) {
  Transaction transaction(db_);
  Statement latest(db_,
                   "SELECT task, day, note FROM done WHERE task = ?1 AND (?2 = '' OR day = ?2) "
                   "ORDER BY day DESC LIMIT 1");
  if (!transaction.begun() || !latest.ok()) return failure("cannot be written");
  latest.bind(1, task);
  latest.bind(2, day ? format_date(*day) : std::string());
  const int status = latest.step();
  if (status == SQLITE_DONE) return std::optional<Entry>();
  const auto found = status == SQLITE_ROW ? parse_date(latest.text(1)) : std::nullopt;
  if (!found) return failure("cannot be read");
  Entry removed{latest.text(0), *found, latest.text(2)};
  Statement erase(db_, "DELETE FROM done WHERE task = ?1 AND day = ?2");
  erase.bind(1, removed.task);
  erase.bind(2, format_date(removed.day));
  if (!erase.ok() || erase.step() != SQLITE_DONE || !transaction.commit()) {
    return failure("cannot be written");
  }
  return std::optional<Entry>(std::move(removed));
}

RecordOutcome<std::map<std::string, Date>> Store::last_done() {
  std::map<std::string, Date> last;
  if (db_ == nullptr) return last;
  Statement query(db_, "SELECT task, max(day) FROM done GROUP BY task");
  int status = query.ok() ? query.step() : SQLITE_ERROR;
  for (; status == SQLITE_ROW; status = query.step()) {
    const auto day = parse_date(query.text(1));
    if (!day) continue;
    // A line for another task's job counts as that task.
    const auto [at, added] = last.emplace(canonical_id(query.text(0)), *day);
    if (!added) at->second = std::max(at->second, *day);
  }
  if (status != SQLITE_DONE) return failure("cannot be read");
  return last;
}

RecordOutcome<std::vector<Entry>> Store::history(std::string_view task) {
  std::vector<Entry> entries;
  RecordOutcome<void> read =
      each_entry(task, [&](const Entry& entry) { entries.push_back(entry); });
  if (!read) return read.error();
  return entries;
}

RecordOutcome<void> Store::each_entry(std::string_view task,
                                      const std::function<void(const Entry&)>& visit) {
  if (db_ == nullptr) return {};
  Statement query(db_,
                  "SELECT task, day, note FROM done WHERE ?1 = '' OR task = ?1 "
                  "ORDER BY day, task");
  int status = SQLITE_ERROR;
  if (query.ok()) {
    query.bind(1, task);
    status = query.step();
  }
  Entry entry;
  for (; status == SQLITE_ROW; status = query.step()) {
    if (const auto day = parse_date(query.text(1))) {
      entry.task = query.text(0);
      entry.day = *day;
      entry.note = query.text(2);
      visit(entry);
    }
  }
  if (status != SQLITE_DONE) return failure("cannot be read");
  return {};
}

}  // namespace dwellkit::record

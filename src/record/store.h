// The record file: which task was done on which day, in SQLite. Only a file this program made,
// whole and of a schema it knows, is ever read or written; any other file is refused untouched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"
#include "record/tasks.h"

struct sqlite3;

namespace dwellkit::record {

// $XDG_STATE_HOME/dwellkit/record.sqlite3, or under ~/.local/state when that is not set; empty
// when neither that nor HOME is set.
std::filesystem::path default_record_path();

// The schema this program writes; a file of a later one is refused.
inline constexpr int kSchemaVersion = 1;
// "DWKT": written into the file header, so that a file of another program is known for one.
inline constexpr int kApplicationId = 0x44574B54;

// The longest note a person may give with one entry, in characters.
inline constexpr std::size_t kMostNoteCharacters = 1000;
// The longest entry (task, day and its notes side by side) the record reads or writes: a longer
// one was not written by this program and is refused rather than read into memory.
inline constexpr int kMostEntryBytes = 64 * 1024;

struct Entry {
  std::string task;
  Date day;
  std::string note;
};

enum class OpenMode { Read, Write };

// What went wrong with the record, as the messages name it.
enum class RecordFault : std::uint8_t {
  NoPlace,           // neither XDG_STATE_HOME nor HOME says where it is
  UnsafeFolder,      // its folder is not the user's alone
  NotAFile,          // a folder, a device or a symbolic link stands under its name
  ReadOnly,          // a read-only file system or folder
  PermissionDenied,  // the user may not read or write it
  DiskFull,
  Damaged,
  Newer,    // made by a newer version of the program
  Foreign,  // another program's file, or changed by one
  Busy,     // another run held it longer than the record waits
  Failed,   // anything else, said by its own words
};

struct RecordError {
  RecordFault fault = RecordFault::Failed;
  std::string message;  // names the file and says what happened
};

// A value of T, or the record's error.
template <typename T>
using RecordOutcome = platform::Outcome<T, RecordError>;

// The words of a fault, as they follow the record's name: "is read-only".
std::string_view fault_words(RecordFault fault);
// The same fault in the short words of the notice rows on the screens.
std::string_view fault_words_on_screen(RecordFault fault);

// A fault from what SQLite and the system said of the last call on db.
RecordFault fault_of(int sqlite_code, int system_errno);

class Store {
 public:
  // Opens the record at path. Read: a file that is not there is an empty record, and nothing is
  // made. Write: the file and its folder are made when missing. The fault, with a message that
  // names the file, when the file is refused or cannot be opened.
  static RecordOutcome<std::unique_ptr<Store>> open(const std::filesystem::path& path,
                                                    OpenMode mode);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Records each task as done on day, in one transaction: all or none. A task done already that
  // day keeps one entry; a note given is added beside the notes it has.
  RecordOutcome<void> add(const std::vector<std::string>& tasks, Date day, std::string_view note);
  // Removes the entries of tasks on day, in one transaction.
  RecordOutcome<void> remove(const std::vector<std::string>& tasks, Date day);
  // Removes the one entry of task on day, or its latest without a day; the entry removed, none
  // when there was none.
  RecordOutcome<std::optional<Entry>> undo(std::string_view task, std::optional<Date> day);
  // The last day each task was done; tasks never done have no entry.
  RecordOutcome<std::map<std::string, Date>> last_done();
  // Every entry, of one task or of all, oldest first.
  RecordOutcome<std::vector<Entry>> history(std::string_view task);
  // The same entries handed to visit one at a time as they are read, none of them kept: a long
  // record is never held in memory whole.
  RecordOutcome<void> each_entry(std::string_view task,
                                 const std::function<void(const Entry&)>& visit);

  const std::filesystem::path& path() const { return path_; }

 private:
  Store(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
  RecordError failure(std::string_view what) const;
  // Runs sql once for each task, in one transaction: all or none. Its parameters are the task,
  // the day and the note (a statement that takes no note leaves it unbound).
  RecordOutcome<void> write_each(const char* sql, const std::vector<std::string>& tasks, Date day,
                                 std::string_view note);

  sqlite3* db_;  // null for a record not made yet, read as empty
  std::filesystem::path path_;
};

// The folder of the record, or one inside it, is the user's alone: made by them (or by this
// program for them), a folder and not writable by anyone else. Else why not, named.
std::optional<RecordError> unsafe_folder(const std::filesystem::path& folder);

}  // namespace dwellkit::record

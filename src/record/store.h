// The record file: which task was done on which day, in SQLite. Only a file this program made,
// whole and of a schema it knows, is ever read or written; any other file is refused untouched.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct Entry {
  std::string task;
  Date day;
  std::string note;
};

enum class OpenMode { Read, Write };

class Store {
 public:
  // Opens the record at path. Read: a file that is not there is an empty record, and nothing is
  // made. Write: the file and its folder are made when missing. Null, with a message that names
  // the file in error, when the file is refused or cannot be opened.
  static std::unique_ptr<Store> open(const std::filesystem::path& path, OpenMode mode,
                                     std::string& error);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Records each task as done on day, in one transaction: all or none. A task done already that
  // day keeps one entry; a note given replaces its note.
  bool add(const std::vector<std::string>& tasks, Date day, std::string_view note,
           std::string& error);
  // Removes the entries of tasks on day, in one transaction.
  bool remove(const std::vector<std::string>& tasks, Date day, std::string& error);
  // The last day each task was done; tasks never done have no entry.
  std::optional<std::map<std::string, Date>> last_done(std::string& error);
  // Every entry, of one task or of all, oldest first.
  std::optional<std::vector<Entry>> history(std::string_view task, std::string& error);

  const std::filesystem::path& path() const { return path_; }

 private:
  Store(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}
  std::string failure(std::string_view what) const;

  sqlite3* db_;  // null for a record not made yet, read as empty
  std::filesystem::path path_;
};

}  // namespace dwellkit::record

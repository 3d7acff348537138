// A data file read whole by the program (a picture): opened as open_regular_file opens it, so a
// FIFO, a device or a directory under the name is treated as missing, and read through
// interruptions and short reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dwellkit::platform {

class DataFile {
 public:
  // Opens path for reading when it names a regular file; otherwise the DataFile is not open.
  explicit DataFile(const char* path);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  bool is_open() const { return descriptor_ >= 0; }
  // Reads up to count bytes, through interruptions and short reads; returns how many arrived.
  std::size_t read(std::uint8_t* into, std::size_t count);
  // The file's size as it stands now.
  std::optional<std::size_t> size() const;

 private:
  int descriptor_ = -1;
};

// A regular file's bytes mapped read-only, as open_regular_file opens it: the pages come from the
// system's cache of the file as they are read, with no buffer to fill and none to copy into.
class MappedFile {
 public:
  // Maps path when it names a regular file; otherwise the MappedFile is not open, errno saying why.
  explicit MappedFile(const char* path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool is_open() const { return open_; }
  // The file's bytes as they stood when it was mapped; empty for an empty file.
  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  bool open_ = false;
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

// A text file's bytes, read whole (a check list, a configuration file); empty when it cannot be
// read.
std::string read_whole_file(const std::filesystem::path& path);

}  // namespace dwellkit::platform

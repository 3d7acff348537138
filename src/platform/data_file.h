// A data file read whole by the program (a picture): opened as open_regular_file opens it, so a
// FIFO, a device or a directory under the name is treated as missing, and read through
// interruptions and short reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

// A text file's bytes, read whole (a check list, a configuration file); empty when it cannot be
// read.
std::string read_whole_file(const std::filesystem::path& path);

}  // namespace dwellkit::platform

// Files the program reads as data, the way the old PC's DOS gave them: a name opens a regular
// file or nothing. A FIFO, a device or a directory under that name is treated as missing, so that
// no read can wait for a writer or run on for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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

}  // namespace dwellkit::platform

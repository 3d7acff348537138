#include "program/pictures/picture_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dwellkit::program {

namespace {

// Reads up to count bytes, through interruptions and short reads; returns how many arrived.
std::size_t read_fully(int descriptor, std::uint8_t* into, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(descriptor, into + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(const char* path) : descriptor_(::open(path, O_RDONLY | O_CLOEXEC)) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

PictureLoad read_picture_file(const char* path, PictureImage buffer) {
  PictureLoad load;
  const FileDescriptor file(path);
  if (file.get() < 0) return load;
  std::uint8_t header[kPictureHeaderSize];
  if (read_fully(file.get(), header, sizeof header) < sizeof header) {
    load.outcome = LoadOutcome::Empty;
    return load;
  }
  load.encoded_length = static_cast<std::size_t>(header[0] | header[1] << 8);
  if (load.encoded_length == 0) {
    load.outcome = LoadOutcome::Empty;
    return load;
  }
  if (load.encoded_length > kPictureImageSize) {
    load.outcome = LoadOutcome::LengthTooLarge;
    return load;
  }
  // A file known to be short is refused before anything lands in the buffer, so that it still
  // holds the last picture.
  struct stat status {};
  if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::size_t>(status.st_size) < kPictureHeaderSize + load.encoded_length) {
    load.outcome = LoadOutcome::FileTooShort;
    return load;
  }
  if (read_fully(file.get(), buffer.data(), load.encoded_length) < load.encoded_length) {
    // Shrunk while being read, or not a regular file: what arrived is not expanded.
    load.outcome = LoadOutcome::FileTooShort;
    return load;
  }
  load.outcome = LoadOutcome::Expanded;
  load.expansion = expand_in_place(buffer, load.encoded_length);
  return load;
}

void load_picture(Session& session) {
  PictureStore& store = session.pictures;
  // A name without its terminating zero names no file.
  if (std::memchr(store.PictureName.data(), 0, store.PictureName.size()) != nullptr) {
    read_picture_file(store.PictureName.data(), store.PictureBuffer);
  }
  session.pc.graphics().copy_to_frame_buffer(store.PictureBuffer);
}

void set_picture_name(PictureStore& store, std::string_view file_name) {
  const std::size_t length = std::min(file_name.size(), store.PictureName.size() - 1);
  std::copy_n(file_name.begin(), length, store.PictureName.begin());
  store.PictureName[length] = '\0';
}

}  // namespace dwellkit::program

#include "program/pictures/picture_loader.h"

#include <algorithm>
#include <cstring>

#include "platform/data_file.h"

namespace dwellkit::program {

PictureLoad read_picture_file(const char* path, PictureImage buffer) {
  PictureLoad load;
  platform::DataFile file(path);
  if (!file.is_open()) return load;
  std::uint8_t header[kPictureHeaderSize];
  if (file.read(header, sizeof header) < sizeof header) {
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
  const std::optional<std::size_t> size = file.size();
  if (size && *size < kPictureHeaderSize + load.encoded_length) {
    load.outcome = LoadOutcome::FileTooShort;
    return load;
  }
  if (file.read(buffer.data(), load.encoded_length) < load.encoded_length) {
    // Shrunk while being read: what arrived is not expanded.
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

// Small builders for picture tests: token sequences, picture files in a scratch directory, and a
// virtual PC to show pictures on.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cga_driver.h"
#include "platform/graphics_kernel.h"
#include "program/pictures/picture_format.h"
#include "support/files.h"

namespace dwellkit::testing {

using Bytes = std::vector<std::uint8_t>;

// Encoded tokens, written in file order.
class Tokens {
 public:
  Tokens& literals(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  Tokens& literals(std::size_t count, std::uint8_t byte) {
    bytes_.insert(bytes_.end(), count, byte);
    return *this;
  }
  Tokens& run(std::uint8_t count) {
    bytes_.push_back(count);
    bytes_.push_back(0);
    return *this;
  }
  // Zero runs of 255 and a remainder, standing for count zero bytes.
  Tokens& zeros(std::size_t count) {
    for (; count > 255; count -= 255) run(255);
    if (count > 0) run(static_cast<std::uint8_t>(count));
    return *this;
  }
  Tokens& raw(std::initializer_list<std::uint8_t> bytes) { return literals(bytes); }
  const Bytes& bytes() const { return bytes_; }
  // The picture file: the little-endian count of the tokens, then the tokens.
  Bytes file() const { return file_with_length(bytes_.size()); }
  Bytes file_with_length(std::size_t length) const {
    Bytes out(2 + bytes_.size());
    out[0] = static_cast<std::uint8_t>(length & 0xFF);
    out[1] = static_cast<std::uint8_t>(length >> 8);
    std::copy(bytes_.begin(), bytes_.end(), out.begin() + 2);
    return out;
  }

 private:
  Bytes bytes_;
};

inline platform::FrameBuffer filled(std::uint8_t byte) {
  platform::FrameBuffer buffer;
  buffer.fill(byte);
  return buffer;
}

// An image with no zero byte anywhere.
inline platform::FrameBuffer without_zeros() {
  platform::FrameBuffer image;
  for (std::size_t at = 0; at < image.size(); ++at)
    image[at] = static_cast<std::uint8_t>(at % 251 + 1);
  return image;
}

// A black screen with a few drawn shapes: long zero runs, short ones, and non-zero bytes.
inline platform::FrameBuffer line_drawing() {
  platform::FrameBuffer image{};
  for (int x_byte = 4; x_byte < 76; ++x_byte) image[platform::frame_offset(20, x_byte)] = 0xFF;
  for (int y = 20; y < 180; ++y) {
    image[platform::frame_offset(y, 4)] |= 0x80;
    image[platform::frame_offset(y, 75)] |= 0x01;
  }
  for (int y = 60; y < 140; ++y) image[platform::frame_offset(y, y / 2)] = 0x18;
  image[platform::frame_offset(199, 79)] = 0x81;
  return image;
}

// The picture file the encoder makes of an image.
inline Bytes picture_file_of(const platform::FrameBuffer& image) {
  platform::FrameBuffer tokens{};
  const auto encoding = program::encode_picture(image, tokens);
  EXPECT_EQ(encoding.fault, program::EncodeFault::None);
  Bytes file(2 + encoding.length);
  file[0] = static_cast<std::uint8_t>(encoding.length & 0xFF);
  file[1] = static_cast<std::uint8_t>(encoding.length >> 8);
  std::copy_n(tokens.begin(), encoding.length, file.begin() + 2);
  return file;
}

// A picture file's image as the loader leaves it in the frame buffer: the tokens its length field
// counts, expanded in place. Black for a file too short to hold a length field.
inline platform::FrameBuffer expanded_picture(const Bytes& file) {
  platform::FrameBuffer frame{};
  if (file.size() < 2) return frame;
  const std::size_t length = std::min<std::size_t>(file[0] | file[1] << 8, file.size() - 2);
  std::copy_n(file.begin() + 2, length, frame.begin());
  program::expand_in_place(frame, length);
  return frame;
}

// A fresh directory made current for the test's life, as the program directory is for the
// program; removed with everything in it afterwards.
class ScratchDirectory : public CurrentTempDir {
 public:
  ScratchDirectory() { EXPECT_FALSE(path().empty()); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A label the artwork build writes into a picture (art/NAME.labels): its text and the pixel where
// the text's top left stands.
struct Label {
  int x_px;
  int y_px;
  std::string text;
};

inline std::vector<Label> labels_of(const std::filesystem::path& path) {
  std::vector<Label> labels;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Label label{};
    fields >> label.x_px >> label.y_px;
    fields.get();
    std::getline(fields, label.text);
    labels.push_back(label);
  }
  return labels;
}

// The staged driver's font, so captions look as they do in the program.
inline platform::Font8x8 staged_font() {
  const auto font = platform::read_cga_driver(DWELLKIT_RUN_DIR "/cga.bgi");
  EXPECT_TRUE(font.has_value()) << "the staged driver file is missing";
  return font.value_or(platform::Font8x8{});
}

}  // namespace dwellkit::testing

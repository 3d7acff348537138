// Arbitrary terminal input through the key decoder: never a crash, a hang, or half an extended
// key in the keyboard buffer. The first byte chooses how the input is cut: how often the escape
// delay passes, and whether the rest is curses key names (one a line) instead of bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_queue.h"
#include "presenters/keys/key_decoder.h"

namespace {

using dwellkit::platform::KeyQueue;

// Reads the buffer as getch would; an extended key's 0 must always have its second code.
void drain(KeyQueue& keys) {
  while (auto code = keys.pop()) {
    if (*code == 0 && !keys.pop()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  dwellkit::keys::KeyDecoder decoder;
  KeyQueue keys;

  if (mode & 0x80) {
    std::size_t start = 0;
    while (start <= input.size()) {
      std::size_t end = input.find('\n', start);
      if (end == std::string_view::npos) end = input.size();
      decoder.feed_key_name(input.substr(start, end - start), keys);
      if (keys.size() > KeyQueue::kCapacity / 2) drain(keys);
      start = end + 1;
    }
  } else {
    const std::size_t flush_every = mode & 0x0F;
    std::size_t fed = 0;
    for (char byte : input) {
      if (mode & 0x40) {
        decoder.feed_character(static_cast<unsigned char>(byte), keys);
      } else {
        decoder.feed_byte(static_cast<std::uint8_t>(byte), keys);
      }
      if (flush_every != 0 && ++fed % flush_every == 0) decoder.flush(keys);
      if (keys.size() > KeyQueue::kCapacity / 2) drain(keys);
    }
  }
  decoder.flush(keys);
  if (decoder.pending()) __builtin_trap();
  drain(keys);
  return 0;
}

// The keyboard buffer of the virtual PC: PC key codes (0-255) waiting to be read by getch. An
// extended key occupies two places, 0 then its scan code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace dwellkit::platform {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 256;

  // A full buffer drops the new code, as the BIOS buffer does.
  bool push(std::uint8_t code) {
    if (count_ == kCapacity) return false;
    codes_[(first_ + count_++) % kCapacity] = code;
    return true;
  }
  // An extended key: 0 then its second code, both or neither.
  bool push_extended(std::uint8_t second_code) {
    if (count_ + 2 > kCapacity) return false;
    push(0);
    return push(second_code);
  }
  std::optional<std::uint8_t> pop() {
    if (count_ == 0) return std::nullopt;
    const std::uint8_t code = codes_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return code;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void clear() { first_ = count_ = 0; }

 private:
  std::array<std::uint8_t, kCapacity> codes_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace dwellkit::platform

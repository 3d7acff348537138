// What a call that can fail gives back: its value, or the error that stopped it. The error comes
// back with the answer rather than through an out-parameter beside it, so that no caller reads a
// value that was never made, nor an error left over from an earlier call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace dwellkit::platform {

// The kinds of error a caller acts on. A caller decides by the kind, never by the message's words.
enum class ErrorKind : std::uint8_t {
  Failed,        // anything else, said in its message
  NotInstalled,  // a module of the program, or a library one needs, cannot be loaded
};

struct Error {
  ErrorKind kind = ErrorKind::Failed;
  std::string message;  // the words the program prints, without the program's name before them
};

inline Error failure(std::string message) {
  return Error{ErrorKind::Failed, std::move(message)};
}

// A value of T, or an error of type E.
template <typename T, typename E = Error>
class [[nodiscard]] Outcome {
 public:
  // Implicit both ways, so that a function returns either its value or its error as it is.
  Outcome(T value) : held_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
  Outcome(E error) : held_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only after ok() (error() only after !ok()): asked otherwise they give no value, and throw
  // nothing, as the program handles its errors without exceptions.
  T& operator*() { return *std::get_if<0>(&held_); }
  const T& operator*() const { return *std::get_if<0>(&held_); }
  T* operator->() { return std::get_if<0>(&held_); }
  const T* operator->() const { return std::get_if<0>(&held_); }

  const E& error() const { return *std::get_if<1>(&held_); }

 private:
  std::variant<T, E> held_;
};

// A call that only succeeds or fails.
template <typename E>
class [[nodiscard]] Outcome<void, E> {
 public:
  Outcome() = default;
  Outcome(E error) : error_(std::move(error)) {}  // NOLINT

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

}  // namespace dwellkit::platform

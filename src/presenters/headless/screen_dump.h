// The screens of a headless run saved as numbered files: DIR/NNNNNN.txt for every key wait, and
// DIR/NNNNNN.png as well when graphics are on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/outcome.h"
#include "presenters/headless/headless.h"

namespace dwellkit::headless {

// Six digits, so that a listing sorts them in order well past screen 999 (up to 999999; past it
// the names grow a digit, unique still but no longer sorted).
std::string numbered_name(std::size_t number, const char* extension);

class ScreenDump {
 public:
  // Makes the directory when needed. A fresh dump (already_written 0) refuses a directory that
  // holds an earlier dump's screens, unless overwrite, which removes just those files first; a
  // dump continued by another process of the run goes on after the files already written. The
  // earlier screens are the run a dump writes: 000001 onwards without a gap, each number a
  // regular .txt or .png file. A file of that form past a gap (a user's 202412.txt) is no
  // dump's: it stays, and a dump that reaches its number says it could not write that screen.
  static platform::Outcome<ScreenDump> open(const std::filesystem::path& directory, bool overwrite,
                                            std::size_t already_written);

  // Writes the next number's files, never through a symlink. A file that cannot be written
  // is noted in failure() and the run goes on.
  void write(const Snapshot& snapshot);

  const std::filesystem::path& directory() const { return directory_; }
  std::size_t written() const { return written_; }
  // The first screen that could not be written, with the reason; empty when all were.
  const std::string& failure() const { return failure_; }
  // A failure of an earlier process of the same run.
  void inherit_failure(std::string failure) {
    if (failure_.empty()) failure_ = std::move(failure);
  }

 private:
  explicit ScreenDump(std::filesystem::path directory, std::size_t written)
      : directory_(std::move(directory)), written_(written) {}

  std::filesystem::path directory_;
  std::size_t written_ = 0;
  std::string failure_;
};

// Writes DIR/NNNNNN.png, the picture as the monitor shows it, through the PNG module; the error
// names the file and why it could not be written.
platform::Outcome<void> write_picture_dump(const std::filesystem::path& directory,
                                           std::size_t number, const Snapshot& snapshot);

}  // namespace dwellkit::headless

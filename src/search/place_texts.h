// The text of the places the index keeps none of, as the index build writes it beside the index:
// --find reads a place's lines from it rather than drawing the guide's pages again at every
// search. One file of the program directory: a first line naming its format, a line with the
// number of places, then each place as the index stores one (search/record.h, record_data), a
// line of the stems of its lines (a bar before each line's stems, which blanks set apart:
// "|air condit mainten|1 chang air filter"), and an empty line.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_file.h"
#include "platform/outcome.h"
#include "search/record.h"

namespace dwellkit::search {

// The file's name in the program directory, beside the index.
inline constexpr const char* kPlaceTextsFileName = "guides.places";
// Its first line: a file of another layout is refused.
inline constexpr std::string_view kPlaceTextsFormat = "dwellkit places 2";

// The file's bytes for these places.
std::string place_texts_data(std::span<const Record> places);

// A search reads a few places of hundreds: each is read from its bytes when it is asked for.
class PlaceTexts {
 public:
  // The places' bytes, each found; the error says why for bytes that are not such a file (a place
  // damaged within is found as it is read).
  static platform::Outcome<PlaceTexts> read(std::string bytes);
  // As read, from the file at path; every error names the file.
  static platform::Outcome<PlaceTexts> read_file(const std::string& path);

  std::size_t size() const { return places_.size(); }
  // The place at index (below size()), with the stems of its lines, or why its bytes are not one.
  platform::Outcome<Record> place_at(std::size_t index) const;
  // The place a guide (letter, page from 1, keys from the page) shows. The index asks only for
  // places this file holds: the error says that it holds none such, or why the bytes of the place
  // asked for are not one.
  platform::Outcome<Record> place(char letter, int page, std::string_view then_keys) const;

 private:
  // Each place of the bytes found, or why they are not such a file.
  static platform::Outcome<PlaceTexts> found(PlaceTexts texts);
  std::string_view bytes() const { return mapped_ ? mapped_->bytes() : std::string_view(owned_); }
  std::string_view bytes_of(std::size_t index) const;
  // The error, naming the file when the bytes were read from one.
  platform::Error failure_of(const std::string& why) const;

  std::string path_;                              // named in the errors, when read from a file
  std::string owned_;                             // the bytes given to read()
  std::unique_ptr<platform::MappedFile> mapped_;  // or the file's, as read_file() mapped it
  struct Span {
    std::size_t offset;
    std::size_t size;
  };
  std::vector<Span> places_;  // of bytes(): each place's lines and stems, with their line ends
  // Of each guide letter from A, the first place whose bytes open with it (size() when none
  // does): a place is looked for from there, past the guides before it.
  std::array<std::size_t, 26> first_of_letter_{};
};

}  // namespace dwellkit::search

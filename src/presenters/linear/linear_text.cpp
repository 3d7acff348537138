#include "presenters/linear/linear_text.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"

namespace dwellkit::linear {

namespace {

// Lines, corners, crossings and shading: how a screen is drawn, not what it says.
bool is_drawing(std::uint8_t code) {
  return code >= 176 && code <= 223;
}

void drop_trailing_blanks(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Blanks this many or more apart set items apart.
constexpr std::size_t kWideGap = 3;

// Decoration at the start of a row's rest, and how many blanks it stands for.
struct Decoration {
  std::size_t length = 0;  // 0: the rest starts with something said
  std::size_t blanks = 0;
};

Decoration decoration_at(std::string_view rest) {
  constexpr std::string_view kCheckMark = "\u221a";
  const auto is_rule = [](char c) { return c == '*' || c == '-' || c == '=' || c == '_'; };
  if (rest.starts_with(kCheckMark)) return {.length = kCheckMark.size(), .blanks = 1};
  if (rest[0] == ' ') return {.length = 1, .blanks = 1};
  // "==>", "=>" and runs of three or more rule characters are drawing, not words.
  if (rest.starts_with("==>")) return {.length = 3, .blanks = 1};
  if (rest.starts_with("=>")) return {.length = 2, .blanks = 1};
  std::size_t run = 0;
  while (run < rest.size() && is_rule(rest[run])) ++run;
  if (run >= 3) return {.length = run, .blanks = kWideGap};
  return {};
}

// What the blanks before a word say: nothing at the start, a comma between items set apart
// (unless a key's colon already ends the item before), else a space.
void append_gap(std::string& said, std::size_t blanks) {
  if (said.empty() || blanks == 0) return;
  said += blanks >= kWideGap && said.back() != ':' ? ", " : " ";
}

// "(X)" opening a word or an item is the key X.
bool opens_with_key(std::string_view rest) {
  return rest.size() >= 4 && rest[0] == '(' && rest[2] == ')' &&
         std::isalnum(static_cast<unsigned char>(rest[1]));
}

// Says the key that opens rest. True when it runs on into a word ("(C)ontinue"), which the key's
// letter then begins, in the word's own case.
bool append_key(std::string& said, std::string_view rest) {
  const char letter = rest[1];
  said.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  said += ":";
  if (std::isalpha(static_cast<unsigned char>(rest[3])) == 0) return false;
  const bool word_in_capitals = std::isupper(static_cast<unsigned char>(rest[3])) != 0;
  said += ' ';
  said.push_back(word_in_capitals
                     ? letter
                     : static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  return true;
}

}  // namespace

std::string readable_row(std::span<const std::uint8_t> codes) {
  std::string row;
  for (std::uint8_t code : codes) {
    // Code 0 is an empty cell; the codes of the other glyphs below 32 are shapes, read as such.
    if (code == 0 || is_drawing(code)) {
      row.push_back(' ');
    } else {
      platform::append_utf8(row, platform::kCp437ToUnicode[code]);
    }
  }
  drop_trailing_blanks(row);
  return row;
}

std::string spoken_row(std::string_view row) {
  std::string said;
  std::size_t blanks = 0;
  for (std::size_t at = 0; at < row.size();) {
    const std::string_view rest = row.substr(at);
    if (const Decoration decoration = decoration_at(rest); decoration.length > 0) {
      at += decoration.length;
      blanks += decoration.blanks;
      continue;
    }
    append_gap(said, blanks);
    blanks = 0;
    if (opens_with_key(rest)) {
      if (!append_key(said, rest)) ++blanks;
      at += 3;
      continue;
    }
    said.push_back(row[at]);
    ++at;
  }
  return said;
}

bool is_key_prompt(std::string_view said) {
  const bool opens_with_key =
      said.size() >= 2 && said[1] == ':' && std::isalnum(static_cast<unsigned char>(said[0]));
  return opens_with_key || said.starts_with("Press ") || said.starts_with("Hit any key") ||
         said.starts_with("Any key");
}

std::string joined_message(const std::vector<std::string>& rows) {
  std::string line;
  for (const std::string& row : rows) {
    if (!line.empty() && line.back() != '/') line += ' ';
    line += row;
  }
  return line;
}

std::string shortened_place(std::string_view before, std::string_view place) {
  const std::size_t comma = place.rfind(", ");
  if (comma == std::string_view::npos || !before.starts_with(place.substr(0, comma + 2))) {
    return std::string(place);
  }
  std::string rest(place.substr(comma + 2));
  if (!rest.empty()) rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
  return rest;
}

std::string keys_said(const std::vector<platform::KeyAction>& keys) {
  std::string said;
  for (const platform::KeyAction& key : keys) {
    if (!said.empty()) said += ", ";
    said += key.key + ": " + key.action;
  }
  return said;
}

std::vector<std::string> picture_lines(std::vector<PlacedText> texts) {
  constexpr int kRowHeight_px = 8;
  std::ranges::stable_sort(texts, [](const PlacedText& a, const PlacedText& b) {
    const int row_a = a.y_px / kRowHeight_px;
    const int row_b = b.y_px / kRowHeight_px;
    return row_a != row_b ? row_a < row_b : a.x_px < b.x_px;
  });
  std::vector<std::string> lines;
  int line_row = -1;
  for (PlacedText& text : texts) {
    drop_trailing_blanks(text.text);
    const std::size_t start = text.text.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::string_view words = std::string_view(text.text).substr(start);
    const int row = text.y_px / kRowHeight_px;
    if (row == line_row && !lines.empty()) {
      lines.back().append("   ").append(words);
    } else {
      lines.emplace_back(words);
      line_row = row;
    }
  }
  return lines;
}

std::vector<std::string> ScreenReader::lines_for(const ReadableScreen& screen) {
  // A picture replaces the whole screen, so it is read whole unless it is the one just read.
  if (screen.kind == ReadableScreen::Kind::Picture && previous_ == screen) return {};
  const bool whole = !previous_ || previous_->kind != screen.kind ||
                     screen.kind == ReadableScreen::Kind::Picture ||
                     previous_->rows.size() != screen.rows.size();
  whole_ = whole;
  std::vector<std::string> lines;
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    const std::string& text = screen.rows[row];
    if (text.empty()) continue;
    if (whole || previous_->rows[row] != text) lines.push_back(text);
  }
  previous_ = screen;
  return lines;
}

}  // namespace dwellkit::linear

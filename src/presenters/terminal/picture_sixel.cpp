#include "presenters/terminal/picture_sixel.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace dwellkit::terminal {

namespace {

constexpr int kSixelRows = 6;
constexpr char kFirstSixel = '?';  // the sixel with no pixel set
constexpr int kMaxValues = 4;

// The block of native pixels [first, last) each of count image pixels covers along one axis:
// at least one, so a picture made larger repeats its pixels.
struct Span {
  int first;
  int last;
};

Span span_of(int image_px, int image_size, int native_size) {
  const int first = image_px * native_size / image_size;
  const int last = std::max(first + 1, (image_px + 1) * native_size / image_size);
  return {first, std::min(last, native_size)};
}

void append_number(std::string& out, int number) {
  std::array<char, 12> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  out.append(digits.data(), end);
}

// count copies of one sixel: as a repeat ('!' count sixel) where that is shorter.
void append_run(std::string& out, char sixel, int count) {
  if (count <= 3) {
    out.append(static_cast<std::size_t>(count), sixel);
    return;
  }
  out += '!';
  append_number(out, count);
  out += sixel;
}

int percent_of(std::uint32_t channel) {
  return static_cast<int>((channel * 100 + 127) / 255);
}

// The values drawn in colour registers: [first, end).
struct DrawnValues {
  int first;
  int end;
};

// The raster attributes and the colour register of each value drawn.
void append_head(int width_px, int height_px, std::span<const std::uint32_t> colours,
                 DrawnValues drawn, std::string& out) {
  // P2=1: pixels no sixel sets keep what is beneath them.
  out += "\033P0;1;0q\"1;1;";
  append_number(out, width_px);
  out += ';';
  append_number(out, height_px);
  for (int value = drawn.first; value < drawn.end; ++value) {
    const std::uint32_t rgb = colours[static_cast<std::size_t>(value)];
    out += '#';
    append_number(out, value);
    out += ";2;";
    append_number(out, percent_of(rgb >> 16 & 0xFF));
    out += ';';
    append_number(out, percent_of(rgb >> 8 & 0xFF));
    out += ';';
    append_number(out, percent_of(rgb & 0xFF));
  }
}

// Each value's sixels in one band of six rows from top, and the column after the last it
// reaches (0 where it does not occur).
struct Band {
  std::array<std::vector<std::uint8_t>, kMaxValues> sixels;
  std::array<int, kMaxValues> end{};
};

void gather_band(std::span<const std::uint8_t> values, int width_px, int height_px, int top,
                 DrawnValues drawn, Band& band) {
  band.end = {};
  for (auto& sixels : band.sixels) std::fill(sixels.begin(), sixels.end(), 0);
  for (int row = 0; row < kSixelRows && top + row < height_px; ++row) {
    const std::uint8_t* line = values.data() + static_cast<std::size_t>(top + row) * width_px;
    for (int x = 0; x < width_px; ++x) {
      const std::size_t value = line[x];
      if (static_cast<int>(value) < drawn.first || static_cast<int>(value) >= drawn.end) continue;
      band.sixels[value][static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << row);
      band.end[value] = std::max(band.end[value], x + 1);
    }
  }
}

// One value's sixels from the band's first column up to reach, equal neighbours as runs.
void append_sixels(const std::vector<std::uint8_t>& sixels, int reach, std::string& out) {
  for (int x = 0; x < reach;) {
    const std::uint8_t bits = sixels[static_cast<std::size_t>(x)];
    int run = 1;
    while (x + run < reach && sixels[static_cast<std::size_t>(x + run)] == bits) ++run;
    append_run(out, static_cast<char>(kFirstSixel + bits), run);
    x += run;
  }
}

// A band's values one after the other, each from the band's first column. Defining a colour
// register does not select it in every terminal (xterm draws on in its default colour): each
// colour is selected before its first sixel, and selected carries the one in use across bands.
void append_band(const Band& band, DrawnValues drawn, int& selected, std::string& out) {
  bool first_in_band = true;
  for (int value = drawn.first; value < drawn.end; ++value) {
    const int reach = band.end[static_cast<std::size_t>(value)];
    if (reach == 0) continue;
    // Back to the band's first column for the next colour.
    if (!first_in_band) out += '$';
    first_in_band = false;
    if (value != selected) {
      out += '#';
      append_number(out, value);
      selected = value;
    }
    append_sixels(band.sixels[static_cast<std::size_t>(value)], reach, out);
  }
}

}  // namespace

void scale_values(std::span<const std::uint8_t> native, int native_width_px, int width_px,
                  int height_px, std::vector<std::uint8_t>& values) {
  values.assign(static_cast<std::size_t>(width_px) * static_cast<std::size_t>(height_px), 0);
  if (width_px <= 0 || height_px <= 0 || native_width_px <= 0) return;
  const int native_height_px = static_cast<int>(native.size()) / native_width_px;
  std::vector<Span> columns(static_cast<std::size_t>(width_px));
  for (int x = 0; x < width_px; ++x) {
    columns[static_cast<std::size_t>(x)] = span_of(x, width_px, native_width_px);
  }
  // One native row per image row: the ink of every scan line the image row covers.
  std::vector<std::uint8_t> merged(static_cast<std::size_t>(native_width_px));
  Span previous{-1, -1};
  for (int y = 0; y < height_px; ++y) {
    std::uint8_t* out = values.data() + static_cast<std::size_t>(y) * width_px;
    const Span rows = span_of(y, height_px, native_height_px);
    // A scan line shown on several image rows is worked out once.
    if (rows.first == previous.first && rows.last == previous.last) {
      std::copy_n(out - width_px, width_px, out);
      continue;
    }
    previous = rows;
    std::copy_n(native.data() + static_cast<std::size_t>(rows.first) * native_width_px,
                native_width_px, merged.data());
    for (int row = rows.first + 1; row < rows.last; ++row) {
      const std::uint8_t* line = native.data() + static_cast<std::size_t>(row) * native_width_px;
      for (std::size_t x = 0; x < merged.size(); ++x) {
        if (merged[x] == 0) merged[x] = line[x];
      }
    }
    for (std::size_t x = 0; x < columns.size(); ++x) {
      std::uint8_t value = merged[static_cast<std::size_t>(columns[x].first)];
      for (int column = columns[x].first + 1; column < columns[x].last && value == 0; ++column) {
        value = merged[static_cast<std::size_t>(column)];
      }
      out[x] = value;
    }
  }
}

void encode_sixel_image(std::span<const std::uint8_t> values, int width_px, int height_px,
                        std::span<const std::uint32_t> colours, Paper paper, std::string& out) {
  out.clear();
  // Register v holds the colour of value v; the paper's (0) only when it is painted.
  const DrawnValues drawn{.first = paper == Paper::Painted ? 0 : 1,
                          .end = std::min(static_cast<int>(colours.size()), kMaxValues)};
  append_head(width_px, height_px, colours, drawn, out);
  int selected = -1;
  Band band;
  for (auto& sixels : band.sixels) {
    sixels.assign(static_cast<std::size_t>(std::max(width_px, 0)), 0);
  }
  for (int top = 0; top < height_px; top += kSixelRows) {
    if (top > 0) out += '-';
    gather_band(values, width_px, height_px, top, drawn, band);
    append_band(band, drawn, selected, out);
  }
  out += "\033\\";
}

}  // namespace dwellkit::terminal

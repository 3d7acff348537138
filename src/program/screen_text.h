// The one way a text screen places its words: a text written at (column,row), 1-based, in its
// colour, exactly as it stands. Guide pages, menus, the title, the help pages and the hand-over
// prompts are all tables of these.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text_console.h"

namespace dwellkit::program {

struct ScreenText {
  // A text without a colour of its own is written in the colour already in force: the screens
  // that keep the colours of the screen before them, and the help pages, whose colour is the
  // page's.
  static constexpr std::uint8_t kColourInForce = 0xFF;

  constexpr ScreenText(std::uint8_t column, std::uint8_t row, std::uint8_t colour,
                       std::string_view text)
      : column(column), row(row), colour(colour), text(text) {}
  constexpr ScreenText(std::uint8_t column, std::uint8_t row, std::string_view text)
      : column(column), row(row), colour(kColourInForce), text(text) {}

  std::uint8_t column;
  std::uint8_t row;
  std::uint8_t colour;
  std::string_view text;
};

// Writes each text at its position, in its colour when it has one.
void write_texts(platform::TextConsole& console, std::span<const ScreenText> texts);
void write_text(platform::TextConsole& console, const ScreenText& text);

}  // namespace dwellkit::program

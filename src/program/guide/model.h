// The page model of the guide sections: constant data that one drawer per screen kind shows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "program/pictures/picture_files.h"
#include "program/screen.h"
#include "program/screen_text.h"

namespace dwellkit::program {

// The three cells of a repair table.
enum class Cell : std::uint8_t { Trouble, Cause, Remedy };

// One line of a repair-table cell on a table row (7 to 21). The drawer pads every cell row.
struct CellLine {
  std::uint8_t row;
  Cell cell;
  std::string_view text;
};

struct GuidePage {
  // Repair pages: the cell lines; rows a page does not name are written as blanks.
  std::span<const CellLine> cells = {};
  // Positioned texts, written after the cells (maintenance pages; coloured segments in a cell).
  std::span<const ScreenText> texts = {};
  // Letters this page accepts besides C and B.
  std::span<const KeyTarget> extra_keys = {};
};

enum class FrameKind : std::uint8_t { RepairTable, Maintenance };

struct MiniMenu {
  // Caution block, menu lines and printer note, in the order they are written.
  std::span<const ScreenText> lines;
  // Every accepted letter with its action, as a target screen.
  std::span<const KeyTarget> letters;
  // The mini-menus that are only reached in the 40-column mode select no mode of their own.
  bool selects_mode;
  // Maintenance sections: the "copy" command that P runs; empty otherwise.
  std::string_view print_command = {};
};

// A caption drawn on a picture at a pixel position (top-left of its first character).
struct PictureCaption {
  int x_px;
  int y_px;
  std::string_view text;
};

struct PictureStep {
  std::string_view file_name;
  std::span<const PictureCaption> captions;
  std::span<const KeyTarget> keys;
};

// Every step shows a picture the build stages; each section asserts it of its steps.
consteval bool pictures_are_staged(std::span<const PictureStep> steps) {
  for (const PictureStep& step : steps) {
    if (!is_picture_file(step.file_name)) return false;
  }
  return true;
}

// A section names its steps by constants (kFaucet) and asserts each against the file its step
// shows, so that a step moved or added in the table cannot leave a key showing another picture.
consteval bool step_shows(std::span<const PictureStep> steps, std::uint8_t step,
                          std::string_view file_name) {
  return step < steps.size() && steps[step].file_name == file_name;
}

// A plain text page reached from a page key (the pilot-lighting instructions); any key leaves.
struct SidePage {
  std::span<const ScreenText> texts;
  Screen any_key_target;
};

struct GuideSection {
  FrameKind frame;
  ScreenText title;
  // Repair sections: the colour of the three column heads.
  std::uint8_t head_colour = 0;
  std::span<const GuidePage> pages;
  MiniMenu end_menu;
  std::span<const PictureStep> pictures = {};
  std::span<const SidePage> side_pages = {};
};

// The section's constant data. SectionId::None, and any id without content, names an empty section:
// no pages, no menu, no pictures, so every screen of it leads back to the main menu.
const GuideSection& section_of(SectionId section);

// Every section with content, in main-menu order.
std::span<const SectionId> guide_sections();

// The companion's sections, which hand every way out back to the main program.
std::span<const SectionId> companion_sections();

}  // namespace dwellkit::program

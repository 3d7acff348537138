// The pages of every guide section: the full draw of page 1, the texts-only draw of later pages,
// and the page keys.
#include <array>
#include <optional>
#include <string_view>

#include "platform/pc.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screens.h"

namespace dwellkit::program {

namespace {

using platform::TextConsole;

constexpr std::string_view kBlanks = "                         ";  // the widest cell
static_assert(kBlanks.size() >= 25);

constexpr int kCellRowCount = kLastCellRow - kFirstCellRow + 1;

// Writes every row of every cell, padded to the cell's width, so that nothing of the page
// before survives anywhere in the table.
void write_cells(TextConsole& console, std::span<const CellLine> lines) {
  for (const RepairCell& cell : kRepairCells) {
    std::array<std::string_view, kCellRowCount> rows{};
    for (const CellLine& line : lines) {
      if (line.cell != cell.cell || line.row < kFirstCellRow || line.row > kLastCellRow) continue;
      rows[static_cast<std::size_t>(line.row - kFirstCellRow)] = line.text.substr(0, cell.width);
    }
    console.textcolor(cell.colour);
    for (int row = kFirstCellRow; row <= kLastCellRow; ++row) {
      const std::string_view text = rows[static_cast<std::size_t>(row - kFirstCellRow)];
      console.gotoxy(cell.first_column, row);
      console.cputs(text);
      console.cputs(kBlanks.substr(0, cell.width - text.size()));
    }
  }
}

void write_page(TextConsole& console, const GuideSection& section, const GuidePage& page) {
  if (section.frame == FrameKind::RepairTable) write_cells(console, page.cells);
  write_texts(console, page.texts);
}

void draw_section_start(TextConsole& console, const GuideSection& section) {
  const bool repair = section.frame == FrameKind::RepairTable;
  console.textmode(repair ? platform::TextMode::Colour80 : platform::TextMode::Colour40);
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  draw_frame(console, section.frame);
  console.hide_cursor();
  write_texts(console, std::span(&section.title, 1));
  if (!repair) return;
  console.textcolor(section.head_colour);
  for (const RepairCell& cell : kRepairCells) {
    console.gotoxy(cell.head_column, kRepairHeadRow);
    console.cputs(cell.head);
  }
  write_texts(console, std::span(&kRepairKeyPrompt, 1));
}

// The page's next screen for one key code; nothing for a code the page does not accept.
std::optional<Screen> page_key(SectionId id, const GuideSection& section, std::uint8_t page,
                               std::uint8_t code) {
  const std::uint8_t letter = platform::toupper(code);
  if (letter == 'C') {
    if (page + 1u < section.pages.size())
      return Screen::page(id, static_cast<std::uint8_t>(page + 1));
    return Screen::mini_menu(id);
  }
  // Page index 0 is always a full draw, so B on page 1 or 2 redraws page 1 in full.
  if (letter == 'B') return Screen::page(id, page == 0 ? 0 : static_cast<std::uint8_t>(page - 1));
  for (const KeyTarget& extra : section.pages[page].extra_keys) {
    if (platform::toupper(static_cast<std::uint8_t>(extra.letter)) == letter) return extra.target;
  }
  return std::nullopt;
}

}  // namespace

Screen show_guide_page(Session& session, SectionId id, std::uint8_t page) {
  const GuideSection& section = section_of(id);
  // A section without content yet has no page to show.
  if (page >= section.pages.size()) return Screen::main_menu();
  TextConsole& console = session.pc.console();
  if (page == 0) draw_section_start(console, section);
  write_page(console, section, section.pages[page]);
  for (;;) {
    if (const auto next = page_key(id, section, page, session.pc.getch())) return *next;
  }
}

}  // namespace dwellkit::program

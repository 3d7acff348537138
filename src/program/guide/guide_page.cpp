// The pages of every guide section: the full draw of page 1 and the texts-only draw of later
// pages.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "program/guide/check_record.h"
#include "program/guide/frames.h"
#include "program/guide/model.h"
#include "program/screen_drawers.h"

namespace dwellkit::program {

namespace {

using platform::TextConsole;

// Padding source for the table: each cell row is written as its text and then enough of these
// blanks to fill the cell's width. The assert keeps the widest cell (25) from asking for more
// blanks than there are.
constexpr std::string_view kBlanks = "                         ";  // the widest cell
static_assert(kBlanks.size() >= 25);

// The table spans rows 7 to 21, so 21 - 7 + 1 = 15 rows per cell. This sizes the row array below.
constexpr int kCellRowCount = kLastCellRow - kFirstCellRow + 1;

// Writes every row of every cell, padded to the cell's width, so that nothing of the page
// before survives anywhere in the table.
void write_cells(TextConsole& console, std::span<const CellLine> lines) {
  for (const RepairCell& cell : kRepairCells) {
    // Rows default to empty views, so a row the page does not name is written as all blanks.
    std::array<std::string_view, kCellRowCount> rows{};
    for (const CellLine& line : lines) {
      // Lines of another cell, or outside rows 7 to 21, are skipped. A second line for the same
      // cell and row replaces the first.
      if (line.cell != cell.cell || line.row < kFirstCellRow || line.row > kLastCellRow) continue;
      // Cutting to the cell's width keeps the padding length below from going negative. For
      // example, a 30-character remedy in the 24-wide cell keeps 24 characters and gets no blanks.
      rows[static_cast<std::size_t>(line.row - kFirstCellRow)] = line.text.substr(0, cell.width);
    }
    console.textcolor(cell.colour);
    for (int row = kFirstCellRow; row <= kLastCellRow; ++row) {
      const std::string_view text = rows[static_cast<std::size_t>(row - kFirstCellRow)];
      console.gotoxy(cell.first_column, row);
      console.cputs(text);
      // Example: "No heat" (7 characters) in the 25-wide trouble cell gets 18 blanks.
      console.cputs(kBlanks.substr(0, cell.width - text.size()));
    }
  }
}

// Cells go first so that positioned texts, such as coloured segments, overwrite them.
void write_page(TextConsole& console, const GuideSection& section, const GuidePage& page) {
  if (section.frame == FrameKind::RepairTable) write_cells(console, page.cells);
  write_texts(console, page.texts);
}

// Full draw for a section's first page: mode, clear, frame, title. Repair tables need 80 columns,
// because the remedy cell runs from column 56 to 79.
void draw_section_start(TextConsole& console, const GuideSection& section) {
  const bool repair = section.frame == FrameKind::RepairTable;
  console.textmode(repair ? platform::TextMode::Colour80 : platform::TextMode::Colour40);
  console.textbackground(platform::Colour::kBlack);
  console.clrscr();
  draw_frame(console, section.frame);
  console.hide_cursor();
  write_text(console, section.title);
  // Maintenance sections stop here; draw_frame already wrote their prompt.
  if (!repair) return;
  console.textcolor(section.head_colour);
  for (const RepairCell& cell : kRepairCells) {
    console.gotoxy(cell.head_column, kRepairHeadRow);
    console.cputs(cell.head);
  }
  write_text(console, kRepairKeyPrompt);
}

}  // namespace

// The check mark and notice are drawn only when a record is open and the section uses the
// maintenance frame.
void draw_guide_page(Session& session, SectionId id, std::uint8_t page) {
  draw_guide_page_on(session.pc.console(), id, page);
  if (session.record != nullptr && section_of(id).frame == FrameKind::Maintenance) {
    draw_check(session, id, page);
  }
}

void draw_guide_page_on(TextConsole& console, SectionId id, std::uint8_t page) {
  const GuideSection& section = section_of(id);
  // Later pages draw over what the page before left on screen, so they are meant to follow it in
  // order.
  if (page == 0) draw_section_start(console, section);
  write_page(console, section, section.pages[page]);
}

void draw_check(Session& session, SectionId section, std::uint8_t page) {
  TextConsole& console = session.pc.console();
  const PageCheck check = session.record->check(letter_of(section), page);
  // Only a page with a task gets a mark drawn, ticked when the task is done.
  if (check != PageCheck::NoTask) draw_check_mark(console, check == PageCheck::Done);
  // The notice rows are cleared each time, so that one page's notice never stays on the next.
  const std::string notice = session.record->notice(letter_of(section), page);
  std::string_view lines = notice;
  // Each notice row takes the next newline-separated line, cut and padded to the notice width.
  // Lines missing at the end come out blank; for example, "A\nB" fills two rows and leaves the
  // rest empty.
  for (std::uint8_t row = 0; row < kRecordNoticeRows; ++row) {
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    std::string line(lines.substr(0, std::min<std::size_t>(end, kRecordNoticeWidth)));
    line.resize(kRecordNoticeWidth, ' ');
    // Without a newline, end equals the size, and the min keeps the removal within the view.
    lines.remove_prefix(std::min(end + 1, lines.size()));
    console.textcolor(platform::Colour::kYellow);
    console.gotoxy(1, kRecordNoticeRow + row);
    console.cputs(line);
  }
}

}  // namespace dwellkit::program

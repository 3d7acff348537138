#include "pdf/guide_document.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/picture_text.h"
#include "platform/clock.h"
#include "platform/data_file.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "program/catalogue.h"
#include "program/guide/model.h"
#include "program/guide/print.h"
#include "program/page_text.h"
#include "program/pictures/picture_step.h"
#include "program/reading/picture_description.h"
#include "program/session.h"

namespace dwellkit::pdf {
namespace {

using program::PartKind;
using program::SectionId;

// Pictures are drawn without a screen: nothing waits for a key and nothing is shown.
class DrawingOnlyHost final : public platform::Host {
 public:
  // Nothing is ever typed here.
  platform::WaitOutcome wait_for_key(platform::Pc& /*pc*/) override {
    return platform::WaitOutcome::end_run(0);
  }
  void present(platform::Pc& /*pc*/) override {}
};

// Draws the section's pictures as the program shows them, on a PC of their own.
class PictureDrawer {
 public:
  PictureDrawer() : pc_(host_, clock_, process_) {
    try {
      pc_.graphics().initgraph(program::kGraphicsDriver, program::kPictureMode,
                               program::kDriverDirectory);
      ready_ = true;
    } catch (const platform::ProgramExit&) {
      // No graphics driver: the document goes without its pictures.
    }
  }

  // The picture with its captions, and the labels drawn into it, read back as text; an empty
  // image when there is no graphics driver to draw with.
  imaging::Image draw(const program::PictureStep& step, std::vector<std::string>& labels) {
    if (!ready_) return {};
    pc_.graphics().restorecrtmode();
    program::Session session{pc_, store_};
    program::draw_picture(session, step);
    const platform::GraphicsKernel& graphics = pc_.graphics();
    std::vector<imaging::TextRun> runs;
    reader_.read(graphics, runs);
    for (imaging::TextRun& run : runs) {
      const std::string label = program::tidy_text(run.text);
      // A single character read out of a drawing is more likely a shape than a word.
      if (label.size() > 1) labels.push_back(label);
    }
    return imaging::render_native(graphics.frame_buffer(), graphics.mode(),
                                  graphics.background_colour());
  }

 private:
  DrawingOnlyHost host_;
  platform::SimulatedClock clock_;
  platform::PosixProcessServices process_;
  platform::Pc pc_;
  program::PictureStore store_{};
  imaging::LabelReader reader_;
  bool ready_ = false;
};

std::string anchor_of_picture(SectionId section, std::string_view file_name) {
  std::string anchor = "picture-" + std::to_string(static_cast<int>(section)) + "-";
  for (const char letter : file_name) {
    anchor.push_back(std::isalnum(static_cast<unsigned char>(letter)) != 0 ? letter : '-');
  }
  return anchor;
}

std::string anchor_of_guide(char letter) {
  return std::string("guide-") + letter;
}

bool starts_with_view(std::string_view text) {
  constexpr std::string_view kView = "view ";
  if (text.size() <= kView.size()) return false;
  for (std::size_t at = 0; at < kView.size(); ++at) {
    if (std::tolower(static_cast<unsigned char>(text[at])) != kView[at]) return false;
  }
  return true;
}

// A caption that names a key ("(R) RETURN TO MAIN") tells how to move about the screen, which a
// page has no use for.
bool is_key_hint(std::string_view caption) {
  return caption.size() >= 3 && caption[0] == '(' && caption[2] == ')';
}

// The name that one of texts gives a key: what follows "(K) " on the line that offers it, without
// a leading "View". Nothing when no line offers the key.
template <typename Texts>
std::optional<std::string> name_offered(char letter, const Texts& texts) {
  const std::string hint = std::string("(") + letter + ") ";
  for (const auto& text : texts) {
    const std::string line = program::tidy_text(text.text);
    if (line.rfind(hint, 0) != 0) continue;
    std::string name = line.substr(hint.size());
    if (starts_with_view(name)) name.erase(0, 5);
    return name;
  }
  return std::nullopt;
}

// Names each picture still unnamed that one of keys leads to, by the text offering that key.
template <typename Texts>
void name_pictures_from(std::span<const program::KeyTarget> keys, const Texts& texts,
                        std::vector<std::string>& names) {
  for (const program::KeyTarget& key : keys) {
    if (key.target.kind != program::ScreenKind::Picture || key.target.index >= names.size() ||
        !names[key.target.index].empty()) {
      continue;
    }
    if (std::optional<std::string> name = name_offered(key.letter, texts)) {
      names[key.target.index] = std::move(*name);
    }
  }
}

Block text_block(const program::TextPart& part) {
  static constexpr auto kKinds = std::to_array<BlockKind>({
      BlockKind::Heading,  // PartKind::Heading
      BlockKind::Step,
      BlockKind::Trouble,
      BlockKind::Cause,
      BlockKind::Remedy,
  });
  static_assert(kKinds.size() == static_cast<std::size_t>(PartKind::Remedy) + 1);
  // A maintenance heading reads as a trouble's heading does; a red line keeps the place of its
  // kind, so a red remedy still stands under its cause.
  const BlockKind kind = part.kind == PartKind::Heading
                             ? BlockKind::Trouble
                             : kKinds[static_cast<std::size_t>(part.kind)];
  return Block::of(kind, part.number.empty() ? part.text : part.number + ". " + part.text)
      .warning(part.caution);
}

class GuideWriter {
 public:
  explicit GuideWriter(Document& document) : document_(document) {}

  void add(const GuideEntry& guide, int outline_level) {
    const program::GuideSection& section = program::section_of(guide.section);
    blocks().push_back(Block::of(BlockKind::Chapter, program::section_title_text(guide.section))
                           .bookmarked(outline_level, std::string(1, guide.letter) + "  " +
                                                          program::capitalised(guide.name))
                           .anchored(anchor_of_guide(guide.letter)));
    const std::vector<std::size_t> picture_steps = distinct_pictures(section);
    names_ = picture_names(section);
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
      add_page(guide, section, page, outline_level + 1);
    }
    add_menu_caution(section);
    add_picture_list(guide, section, picture_steps);
    add_pictures(guide, section, picture_steps, outline_level + 1);
    add_check_list(section, outline_level + 1);
  }

 private:
  std::vector<Block>& blocks() { return document_.blocks; }

  // The first step of each picture file: a picture shown from two places is one picture here.
  static std::vector<std::size_t> distinct_pictures(const program::GuideSection& section) {
    std::vector<std::size_t> steps;
    std::set<std::string_view> seen;
    for (std::size_t step = 0; step < section.pictures.size(); ++step) {
      if (seen.insert(section.pictures[step].file_name).second) steps.push_back(step);
    }
    return steps;
  }

  void add_page(const GuideEntry& guide, const program::GuideSection& section, std::size_t page,
                int level) {
    const std::string title =
        "Page " + std::to_string(page + 1) + " of " + std::to_string(section.pages.size());
    blocks().push_back(Block::of(BlockKind::Heading, title).bookmarked(level));
    for (const program::TextPart& part : program::page_text(guide.section, page)) {
      blocks().push_back(text_block(part));
    }
    // What a key of this page opens: its picture, by a link; its side page, as text here.
    for (const program::KeyTarget& key : section.pages[page].extra_keys) {
      if (key.target.kind == program::ScreenKind::Picture) {
        const auto& step = section.pictures[key.target.index];
        blocks().push_back(
            Block::of(BlockKind::Text, "See the picture: " + names_[key.target.index] + " (key " +
                                           std::string(1, key.letter) + ").")
                .linked(anchor_of_picture(guide.section, step.file_name)));
      } else if (key.target.kind == program::ScreenKind::SidePage) {
        add_side_page(section.side_pages[key.target.index]);
      }
    }
  }

  // A side page as its lines, without its banner or its key prompt.
  void add_side_page(const program::SidePage& side) {
    std::string lines;
    for (const program::ScreenText& text : side.texts) {
      const std::string line = program::tidy_text(text.text);
      if (line.empty() || is_key_hint(line) || line.find_first_not_of('*') == std::string::npos ||
          line == "Hit any key" || line == "Any key to continue") {
        continue;
      }
      if (!lines.empty()) lines.push_back('\n');
      lines += line;
    }
    if (!lines.empty()) blocks().push_back(Block::of(BlockKind::Text, lines));
  }

  // What a picture shows, by the title its art gives it ("A gas furnace, front view"). Menu and
  // caption texts name a picture by the key that opens it, spelt as the screen spells it, and a
  // file name says nothing to a reader: those only stand in for a picture the art has no title
  // for, and then by what the key offers, never by the file.
  static std::vector<std::string> picture_names(const program::GuideSection& section) {
    std::vector<std::string> names(section.pictures.size());
    for (std::size_t step = 0; step < names.size(); ++step) {
      if (const program::PictureDescription* about =
              program::picture_description(section.pictures[step].file_name)) {
        names[step] = std::string(about->title);
      }
    }
    for (const program::PictureStep& step : section.pictures) {
      name_pictures_from(step.keys, step.captions, names);
    }
    name_pictures_from(section.end_menu.letters, section.end_menu.lines, names);
    for (const program::GuidePage& page : section.pages) {
      name_pictures_from(page.extra_keys, page.texts, names);
    }
    for (std::size_t step = 0; step < names.size(); ++step) {
      if (names[step].empty()) names[step] = "Picture " + std::to_string(step + 1);
    }
    return names;
  }

  // What the mini-menu offers to view, each a link to its picture.
  void add_picture_list(const GuideEntry& guide, const program::GuideSection& section,
                        const std::vector<std::size_t>& picture_steps) {
    if (picture_steps.empty()) return;
    blocks().push_back(Block::of(BlockKind::Trouble, "Pictures"));
    std::size_t number = 0;
    for (const std::size_t step : picture_steps) {
      blocks().push_back(
          Block::of(BlockKind::Step, std::to_string(++number) + ". " + names_[step])
              .linked(anchor_of_picture(guide.section, section.pictures[step].file_name)));
    }
  }

  // The mini-menu's warning: its lines before the first that names a key.
  void add_menu_caution(const program::GuideSection& section) {
    std::string caution;
    for (const program::ScreenText& text : section.end_menu.lines) {
      const std::string line = program::tidy_text(text.text);
      if (is_key_hint(line)) break;
      if (line.empty()) continue;
      if (!caution.empty()) caution.push_back(' ');
      caution += line;
    }
    if (!caution.empty()) blocks().push_back(Block::of(BlockKind::Caution, caution));
  }

  void add_pictures(const GuideEntry& guide, const program::GuideSection& section,
                    const std::vector<std::size_t>& picture_steps, int level) {
    std::size_t number = 0;
    for (const std::size_t step_index : picture_steps) {
      const program::PictureStep& step = section.pictures[step_index];
      std::vector<std::string> labels;
      Picture picture{.image = drawer_.draw(step, labels)};
      if (picture.image.pixels.empty()) continue;
      document_.pictures.push_back(std::move(picture));
      ++number;
      const std::string title = "Picture " + std::to_string(number) + ": " + names_[step_index];
      blocks().push_back(Block::of(BlockKind::PageBreak));
      blocks().push_back(Block::of(BlockKind::Picture, title)
                             .bookmarked(level)
                             .anchored(anchor_of_picture(guide.section, step.file_name))
                             .showing(document_.pictures.size() - 1));
      for (const PictureCaption& caption : step.captions) {
        const std::string text = program::tidy_text(caption.text);
        if (!text.empty() && !is_key_hint(text)) {
          blocks().push_back(Block::of(BlockKind::Caption, text));
        }
      }
      // What the picture shows in words, for a reader who cannot make out the drawing on a
      // small screen; the labels follow as they are drawn.
      if (const program::PictureDescription* about = program::picture_description(step.file_name)) {
        blocks().push_back(Block::of(BlockKind::Caption, std::string(about->description)));
      }
      if (!labels.empty()) {
        std::string joined = "Labels: ";
        for (std::size_t at = 0; at < labels.size(); ++at) {
          joined += (at > 0 ? "; " : "") + labels[at];
        }
        blocks().push_back(Block::of(BlockKind::Caption, joined));
      }
    }
  }

  void add_check_list(const program::GuideSection& section, int level) {
    const std::string file(program::printed_file(section.end_menu.print_command));
    if (file.empty()) return;
    const std::string text = platform::read_whole_file(file);
    if (text.empty()) return;
    blocks().push_back(Block::of(BlockKind::PageBreak));
    // The file's name is for the printer; the reader is told what the list is.
    blocks().push_back(Block::of(BlockKind::Heading, "Maintenance check list").bookmarked(level));
    blocks().push_back(Block::of(BlockKind::Listing, text));
  }

  using PictureCaption = program::PictureCaption;

  Document& document_;
  PictureDrawer drawer_;
  std::vector<std::string> names_;  // of the current guide's picture steps
};

}  // namespace

Document guide_document(std::span<const GuideEntry> guides, Paper paper) {
  Document document;
  document.paper = paper;
  const bool whole = guides.size() > 1;
  document.title = whole
                       ? "Dwellkit: every guide"
                       : "Dwellkit: " + program::capitalised(guides.empty() ? "" : guides[0].name);
  document.blocks.push_back(Block::of(BlockKind::Title, "DWELLKIT"));
  document.blocks.push_back(
      Block::of(BlockKind::Subtitle, "A guide to the upkeep and repair of a house"));
  for (const GuideEntry& guide : guides) {
    if (!whole) {
      document.blocks.push_back(
          Block::of(BlockKind::Subtitle,
                    std::string(1, guide.letter) + "  " + program::capitalised(guide.name)));
    }
  }
  if (whole) {
    document.blocks.push_back(Block::of(BlockKind::PageBreak));
    document.blocks.push_back(Block::of(BlockKind::Heading, "Contents").bookmarked(1));
    for (const GuideEntry& guide : guides) {
      document.blocks.push_back(Block::of(BlockKind::Text, std::string(1, guide.letter) + "  " +
                                                               program::capitalised(guide.name))
                                    .linked(anchor_of_guide(guide.letter)));
    }
  }
  GuideWriter writer(document);
  for (const GuideEntry& guide : guides) writer.add(guide, 1);
  return document;
}

}  // namespace dwellkit::pdf

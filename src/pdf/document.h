// A document for the PDF module as plain data: blocks of text, monospace listings and pictures in
// reading order, with the bookmarks and links that tie them together. The module lays them out on
// pages; what the blocks say is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imaging/image.h"

namespace dwellkit::pdf {

enum class Paper : std::uint8_t { A4, Letter };

struct PaperSize {
  double width_pt;
  double height_pt;
};

constexpr PaperSize size_of(Paper paper) {
  return paper == Paper::Letter ? PaperSize{612.0, 792.0} : PaperSize{595.28, 841.89};
}

enum class BlockKind : std::uint8_t {
  Title,     // large, centred: the title page
  Subtitle,  // centred, under the title
  Chapter,   // a guide's name: starts a new page
  Heading,   // a page of a guide
  Text,      // a paragraph
  Step,      // a numbered step: its number leads the text
  Trouble,   // a repair table's trouble
  Cause,     // one of its probable causes
  Remedy,    // what to do about it
  Caution,   // a warning, in red
  Listing,   // monospace lines as stored; a form feed starts a new page
  Picture,  // pictures[picture], as large as the page allows, its captions and description under it
  Caption,  // a small line under a picture
  PageBreak,
};

struct Block {
  BlockKind kind = BlockKind::Text;
  std::string text;  // UTF-8
  // A bookmark for this block at this depth of the outline (1 the top); 0 for none. Its title is
  // outline_title, or the text when that is empty.
  int outline_level = 0;
  std::string outline_title;
  // A destination others may link to, and the destination this block's text links to.
  std::string anchor;
  std::string link_to;
  std::size_t picture = 0;  // Picture blocks
  // Drawn in the warning colour, in the place its kind gives it: a red remedy stays under its
  // cause, as on the screen.
  bool caution = false;

  static Block of(BlockKind kind, std::string text = {}) {
    Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
  }
  Block bookmarked(int level, std::string title = {}) && {
    outline_level = level;
    outline_title = std::move(title);
    return std::move(*this);
  }
  Block anchored(std::string name) && {
    anchor = std::move(name);
    return std::move(*this);
  }
  Block linked(std::string name) && {
    link_to = std::move(name);
    return std::move(*this);
  }
  Block showing(std::size_t index) && {
    picture = index;
    return std::move(*this);
  }
  Block warning(bool is_warning) && {
    caution = is_warning;
    return std::move(*this);
  }
};

struct Picture {
  imaging::Image image;
  // How wide the picture shows for its height: a CGA screen is 4:3 whatever its pixels.
  double aspect = 4.0 / 3.0;
};

struct Document {
  std::string title;
  Paper paper = Paper::A4;
  std::vector<Block> blocks;
  std::vector<Picture> pictures;
};

// A plain-text listing (a check list) as a document of its own: its lines in a monospace font
// sized so that 80 columns fit the paper, a page for each form feed.
inline Document listing_document(std::string_view title, std::string_view text, Paper paper) {
  Document document;
  document.title = std::string(title);
  document.paper = paper;
  document.blocks.push_back(Block::of(BlockKind::Listing, std::string(text)));
  return document;
}

}  // namespace dwellkit::pdf

/*
 * Turns a Document into PDF pages. write_document makes a cairo PDF surface that streams through
 * write_out into the caller's descriptor, then hands every block, in order, to one PageWriter.
 * PageWriter keeps a cursor (y_pt_, page_, page_used_) and chooses by block kind: text goes
 * through a pango layout drawn line by line so that it can split across pages, listings are
 * rescaled to a printer's page, and pictures are scaled and painted as pixels. Bookmarks, named
 * destinations and links are attached while the lines are drawn.
 */
#include "pdf/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dwellkit::pdf {
namespace {

// The same margin on all four sides: width_pt subtracts it twice, and each new page puts the
// cursor back at it.
constexpr double kMargin_pt = 48.0;
// Room for a picture's title above it.
constexpr double kPictureTitle_pt = 24.0;
// Family only; write_listing appends the size it computes to make the listing's font.
constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";
// A check list is at most 80 columns wide, as a printer's line.
constexpr int kListingColumns = 80;
// Lines on a printer's form-feed page; with kListingColumns it sizes the probe text in
// write_listing.
constexpr int kListingLines = 66;

// Components in cairo's 0 to 1 range, passed straight to cairo_set_source_rgb.
struct Colour {
  double red;
  double green;
  double blue;
};

constexpr Colour kBlack{0.0, 0.0, 0.0};
constexpr Colour kCautionRed{0.75, 0.0, 0.0};
constexpr Colour kHeadingBlue{0.05, 0.15, 0.45};
constexpr Colour kCaptionGrey{0.25, 0.25, 0.25};

// How write_text sets one kind of block: before_pt is added only when something is already on the
// page, after_pt always follows the last line, and indent_pt both shifts the lines right and
// narrows the wrap width.
struct Style {
  BlockKind kind;
  const char* font;  // a pango font description
  double indent_pt;
  double before_pt;
  double after_pt;
  Colour colour;
  bool centred;
};

// clang-format off
constexpr auto kStyles = std::to_array<Style>({
    {.kind = BlockKind::Title,    .font = "DejaVu Sans Bold 26", .indent_pt = 0,  .before_pt = 160, .after_pt = 18, .colour = kHeadingBlue, .centred = true},
    {.kind = BlockKind::Subtitle, .font = "DejaVu Sans 13",      .indent_pt = 0,  .before_pt = 4,   .after_pt = 6,  .colour = kBlack,       .centred = true},
    {.kind = BlockKind::Chapter,  .font = "DejaVu Sans Bold 20", .indent_pt = 0,  .before_pt = 0,   .after_pt = 14, .colour = kHeadingBlue, .centred = false},
    {.kind = BlockKind::Heading,  .font = "DejaVu Sans Bold 14", .indent_pt = 0,  .before_pt = 14,  .after_pt = 6,  .colour = kHeadingBlue, .centred = false},
    {.kind = BlockKind::Text,     .font = "DejaVu Sans 11",      .indent_pt = 0,  .before_pt = 2,   .after_pt = 4,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Step,     .font = "DejaVu Sans 11",      .indent_pt = 10, .before_pt = 3,   .after_pt = 3,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Trouble,  .font = "DejaVu Sans Bold 12", .indent_pt = 0,  .before_pt = 10,  .after_pt = 3,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Cause,    .font = "DejaVu Sans Oblique 11", .indent_pt = 14, .before_pt = 4, .after_pt = 2, .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Remedy,   .font = "DejaVu Sans 11",      .indent_pt = 28, .before_pt = 1,   .after_pt = 2,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Caution,  .font = "DejaVu Sans Bold 11", .indent_pt = 0,  .before_pt = 6,   .after_pt = 6,  .colour = kCautionRed,  .centred = false},
    {.kind = BlockKind::Listing,  .font = "DejaVu Sans Mono 9",  .indent_pt = 0,  .before_pt = 0,   .after_pt = 0,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Picture,  .font = "DejaVu Sans 11",      .indent_pt = 0,  .before_pt = 6,   .after_pt = 6,  .colour = kBlack,       .centred = false},
    {.kind = BlockKind::Caption,  .font = "DejaVu Sans 10",      .indent_pt = 0,  .before_pt = 1,   .after_pt = 1,  .colour = kCaptionGrey, .centred = true},
    {.kind = BlockKind::PageBreak, .font = "DejaVu Sans 11",     .indent_pt = 0,  .before_pt = 0,   .after_pt = 0,  .colour = kBlack,       .centred = false},
});
// clang-format on
static_assert(kStyles.size() == static_cast<std::size_t>(BlockKind::PageBreak) + 1);

// Checked at compile time so that style_of can index kStyles by the kind's number; an entry out of
// order fails the build instead of giving a block the wrong style.
constexpr bool styles_in_kind_order() {
  for (std::size_t at = 0; at < kStyles.size(); ++at) {
    if (static_cast<std::size_t>(kStyles[at].kind) != at) return false;
  }
  return true;
}
static_assert(styles_in_kind_order());

const Style& style_of(BlockKind kind) {
  return kStyles[static_cast<std::size_t>(kind)];
}

// Where cairo's bytes go: the caller's file, with the first failure kept.
struct Sink {
  int descriptor = -1;
  // The errno of the first failed write, or ENOSPC for a write that took nothing; 0 while every
  // write has succeeded.
  int failure = 0;
};

// Loops because write may take only part of the buffer: 4096 bytes accepted as 1000 leave 3096 for
// the next pass. An interrupted write is retried.
extern "C" cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<Sink*>(closure);
  std::size_t written = 0;
  // After a failure the rest is dropped, and cairo is told nothing: cairo 1.16 aborts when a
  // write fails while it finishes a document with links. The caller reads the failure here.
  while (sink->failure == 0 && written < length) {
    const ssize_t count = write(sink->descriptor, data + written, length - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      sink->failure = count < 0 ? errno : ENOSPC;
    } else {
      written += static_cast<std::size_t>(count);
    }
  }
  return CAIRO_STATUS_SUCCESS;
}

// Let unique_ptr release pango objects with pango's own functions, so every return from layout_for
// or write_listing frees them.
struct FontDeleter {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

class PageWriter {
 public:
  // The cursor starts at the top margin of page 1. The writer draws on the surface it is given
  // without owning it; it owns only its cairo context.
  PageWriter(cairo_surface_t* surface, const Document& document)
      : surface_(surface),
        cr_(cairo_create(surface)),
        paper_(size_of(document.paper)),
        document_(document),
        y_pt_(kMargin_pt) {}
  // Destroys only the context; write_document finishes and destroys the surface afterwards.
  ~PageWriter() { cairo_destroy(cr_); }
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  // A PageBreak only starts a page; a Chapter starts a page and then goes on as text; Listing and
  // Picture have their own layouts; every other kind is drawn as styled text.
  void write(const Block& block) {
    switch (block.kind) {
      case BlockKind::PageBreak:
        new_page();
        return;
      case BlockKind::Chapter:
        new_page();
        break;
      case BlockKind::Listing:
        write_listing(block);
        return;
      case BlockKind::Picture:
        write_picture(block);
        return;
      default:
        break;
    }
    write_text(block, style_of(block.kind));
  }

 private:
  double width_pt() const { return paper_.width_pt - 2 * kMargin_pt; }
  double bottom_pt() const { return paper_.height_pt - kMargin_pt; }

  // Does nothing on an empty page, so two breaks in a row, or a chapter straight after a break,
  // leave no blank page.
  void new_page() {
    if (!page_used_) return;
    cairo_show_page(cr_);
    ++page_;
    y_pt_ = kMargin_pt;
    page_used_ = false;
  }

  // outline_level 0 or below makes no entry. Level 1 hangs off the root and opens expanded; level
  // n hangs off the last entry made at level n-1. Example: levels 1, 2, 2, 1, 2 give A over B and
  // C, then D over E, because making D trims parents_ to one slot. The target points 4 pt above
  // the line, clamped at 0.
  void bookmark(const Block& block, double y_pt) {
    if (block.outline_level <= 0) return;
    const auto level = static_cast<std::size_t>(block.outline_level);
    // Padding with the root lets a skipped level, such as 1 then 3, still find a parent.
    if (parents_.size() < level) parents_.resize(level, CAIRO_PDF_OUTLINE_ROOT);
    const int parent = level == 1 ? CAIRO_PDF_OUTLINE_ROOT : parents_[level - 2];
    const std::string target = "page=" + std::to_string(page_) + " pos=[" +
                               std::to_string(kMargin_pt) + " " +
                               std::to_string(std::max(0.0, y_pt - 4)) + "]";
    // A block can give its bookmark a title of its own; an empty one falls back to the text.
    const std::string& title = block.outline_title.empty() ? block.text : block.outline_title;
    const int id = cairo_pdf_surface_add_outline(
        surface_, parent, title.c_str(), target.c_str(),
        level == 1 ? CAIRO_PDF_OUTLINE_FLAG_OPEN : static_cast<cairo_pdf_outline_flags_t>(0));
    parents_[level - 1] = id;
    // A deeper level starts afresh under this entry.
    parents_.resize(level);
  }

  // A named place at the cursor for links to go to. It holds no drawing: cairo fails on a
  // destination that wraps a painted image.
  void destination(const Block& block, double y_pt) {
    // A block without an anchor makes no destination; the name is what another block's link_to
    // refers to.
    if (block.anchor.empty()) return;
    const std::string attributes = "name='" + block.anchor + "' x=" + std::to_string(kMargin_pt) +
                                   " y=" + std::to_string(std::max(0.0, y_pt - 4));
    cairo_tag_begin(cr_, CAIRO_TAG_DEST, attributes.c_str());
    cairo_tag_end(cr_, CAIRO_TAG_DEST);
  }

  // width_pt is turned into pango units. Words longer than the width are broken between
  // characters.
  LayoutPtr layout_for(const std::string& text, const char* font, double width_pt, bool centred) {
    LayoutPtr layout(pango_cairo_create_layout(cr_));
    const std::unique_ptr<PangoFontDescription, FontDeleter> description(
        pango_font_description_from_string(font));
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_width(layout.get(), static_cast<int>(width_pt * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
  }

  // Draws the layout's lines from the cursor down, going on to a new page where one is full.
  // The first line carries the block's bookmark and destination; every line its link.
  void show_lines(PangoLayout* layout, const Block& block, double x_pt, const Colour& colour) {
    // Each line's logical rectangle gives its height and the baseline's offset from its top. A
    // line that would pass the bottom opens a new page first, but only when the page already holds
    // something, so a line taller than the page is drawn on the empty page.
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    bool first = true;
    do {
      PangoRectangle logical{};
      pango_layout_iter_get_line_extents(lines, nullptr, &logical);
      const double height_pt = static_cast<double>(logical.height) / PANGO_SCALE;
      const double baseline_pt =
          static_cast<double>(pango_layout_iter_get_baseline(lines) - logical.y) / PANGO_SCALE;
      const double line_x_pt = x_pt + static_cast<double>(logical.x) / PANGO_SCALE;
      if (y_pt_ + height_pt > bottom_pt() && page_used_) new_page();
      // Bookmark and destination take the cursor after any page change, so they point at the page
      // where the block's first line lands.
      if (first) bookmark(block, y_pt_);
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
      if (first) destination(block, y_pt_);
      // The link is tagged line by line, so a linked block split over two pages can be clicked on
      // both.
      if (!block.link_to.empty()) {
        cairo_tag_begin(cr_, CAIRO_TAG_LINK, ("dest='" + block.link_to + "'").c_str());
      }
      cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
      // pango draws a line from its baseline, hence the cursor plus baseline_pt.
      cairo_move_to(cr_, line_x_pt, y_pt_ + baseline_pt);
      pango_cairo_show_layout_line(cr_, line);
      if (!block.link_to.empty()) cairo_tag_end(cr_, CAIRO_TAG_LINK);
      y_pt_ += height_pt;
      page_used_ = true;
      first = false;
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
  }

  // Space before is skipped at the top of a page. A Title ends at least 160 pt from the top: on a
  // fresh page the cursor at 48 becomes 160.
  void write_text(const Block& block, const Style& style) {
    if (page_used_) y_pt_ += style.before_pt;
    if (block.kind == BlockKind::Title) y_pt_ = std::max(y_pt_, style.before_pt);
    const double width = width_pt() - style.indent_pt;
    const LayoutPtr layout = layout_for(block.text, style.font, width, style.centred);
    // A heading keeps at least two lines of what follows on its page.
    if (block.kind == BlockKind::Heading || block.kind == BlockKind::Trouble) {
      // The whole block's pixel height plus 30 pt must fit above the bottom, else the block starts
      // a new page. Example: with the bottom at 794 pt, a 17 pt heading at y 760 needs 807 and
      // moves.
      int height_px = 0;
      pango_layout_get_pixel_size(layout.get(), nullptr, &height_px);
      if (y_pt_ + height_px + 30 > bottom_pt()) new_page();
    }
    show_lines(layout.get(), block, kMargin_pt + style.indent_pt,
               block.caution ? kCautionRed : style.colour);
    y_pt_ += style.after_pt;
  }

  // Measures 66 lines of 80 'M's at 9 pt, then scales 9 pt by the smaller of the width and height
  // ratios, capped at 11 pt. Example: a probe 432 px wide in a 499 pt width gives 9 x 499 / 432,
  // about 10.4 pt, if the height ratio is no smaller.
  void write_listing(const Block& block) {
    // The font size at which a printer's page, 66 lines of 80 columns, fills the page: each
    // form-feed page of a list made for a printer then fits a page here.
    std::string printer_page;
    for (int line = 0; line < kListingLines; ++line) {
      printer_page += std::string(kListingColumns, 'M') + "\n";
    }
    printer_page.pop_back();
    const LayoutPtr probe = layout_for(printer_page, style_of(block.kind).font, -1, false);
    // Width -1 keeps the probe from wrapping, so its size is the full 80 columns.
    pango_layout_set_width(probe.get(), -1);
    int probe_width_px = 0;
    int probe_height_px = 0;
    pango_layout_get_pixel_size(probe.get(), &probe_width_px, &probe_height_px);
    constexpr double kProbe_pt = 9.0;
    // std::max(1, ...) keeps an empty measure from dividing by zero.
    const double size_pt =
        std::min({11.0, kProbe_pt * width_pt() / std::max(1, probe_width_px),
                  kProbe_pt * (bottom_pt() - kMargin_pt) / std::max(1, probe_height_px)});
    const std::string font = std::string(kMonospaceFamily) + " " + std::to_string(size_pt);
    std::size_t start = 0;
    bool first_page = true;
    // A copy whose bookmark and anchor are cleared after the first page, so only the listing's
    // start carries them while every page keeps its link.
    Block lines_block = block;
    // start moves one past each form feed; text ending in a form feed visits the empty tail once,
    // and the blank test drops it. An empty listing still runs once, through the first-page rule.
    while (start <= block.text.size()) {
      std::size_t end = block.text.find('\f', start);
      if (end == std::string::npos) end = block.text.size();
      std::string page;
      for (const char character : std::string_view(block.text).substr(start, end - start)) {
        // Carriage returns are dropped, so lines ending in CR LF show no stray character.
        if (character != '\r') page.push_back(character);
      }
      // What follows the last form feed, if only a line end, makes no page of its own.
      const bool blank = page.find_first_not_of(" \n\t") == std::string::npos;
      if (!blank || first_page) {
        if (!first_page) new_page();
        while (!page.empty() && page.back() == '\n') page.pop_back();
        const LayoutPtr layout = layout_for(page, font.c_str(), width_pt(), false);
        // An over-long line breaks at the width between any two characters, not only at spaces.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_CHAR);
        show_lines(layout.get(), lines_block, kMargin_pt, style_of(block.kind).colour);
        lines_block.outline_level = 0;
        lines_block.anchor.clear();
        first_page = false;
      }
      start = end + 1;
    }
  }

  // The picture takes the text width, with height from the aspect (width over height); if that
  // leaves under 120 pt below for captions, the height shrinks to fit and the width follows.
  // Example: 499 pt wide at aspect 1.6 gives 312 pt high. The picture goes to a new page when its
  // title and body would end within 40 pt of the bottom.
  void write_picture(const Block& block) {
    const Picture& picture = document_.pictures.at(block.picture);
    const imaging::Image& image = picture.image;
    // An empty image draws nothing, not even its title, and leaves the cursor where it was.
    if (image.width_px <= 0 || image.height_px <= 0) return;
    double width = width_pt();
    double height = width / picture.aspect;
    // Room below for a few caption lines.
    const double room = bottom_pt() - kMargin_pt - 120;
    if (height > room) {
      height = room;
      width = height * picture.aspect;
    }
    if (y_pt_ + style_of(block.kind).before_pt + kPictureTitle_pt + height > bottom_pt() - 40) {
      new_page();
    }
    // The title above the picture carries its bookmark and destination. (cairo 1.16 loses a
    // destination that an image is painted right after.)
    write_text(block, style_of(BlockKind::Subtitle));
    // RGB24 keeps each pixel in a 32-bit word, red in bits 16 to 23, green 8 to 15, blue 0 to 7,
    // top byte unused. Rows are stride bytes apart, which can exceed width x 4, so each row is
    // found from the stride.
    cairo_surface_t* pixels =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width_px, image.height_px);
    // Flushing before the data are written directly, and marking the surface dirty afterwards,
    // bracket direct pixel access as cairo requires.
    cairo_surface_flush(pixels);
    unsigned char* data = cairo_image_surface_get_data(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    for (int y = 0; y < image.height_px; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < image.width_px; ++x) {
        const std::uint8_t* pixel = image.at(x, y);
        row[x] = static_cast<std::uint32_t>(pixel[0]) << 16 |
                 static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
      }
    }
    cairo_surface_mark_dirty(pixels);

    // Centred in the text width; the scale maps the image's pixels onto width by height points.
    const double x = kMargin_pt + (width_pt() - width) / 2;
    cairo_save(cr_);
    cairo_translate(cr_, x, y_pt_);
    cairo_scale(cr_, width / image.width_px, height / image.height_px);
    cairo_set_source_surface(cr_, pixels, 0, 0);
    // Every CGA pixel a sharp block, as the monitor showed it.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(pixels);
    y_pt_ += height + style_of(block.kind).after_pt;
    page_used_ = true;
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  PaperSize paper_;
  const Document& document_;
  double y_pt_;
  // The 1-based page number in bookmark targets; new_page raises it only when a page is emitted.
  int page_ = 1;
  // Whether anything is drawn on the current page; it governs new_page, before spacing and the
  // overflow checks.
  bool page_used_ = false;
  // The outline entry last made at each level: the parent of the next one a level deeper.
  std::vector<int> parents_;
};

}  // namespace

// The PageWriter sits in its own scope so that its cairo context is destroyed before
// cairo_surface_finish completes the document. A write failure kept by the sink is reported first,
// with its errno text, since write_out always tells cairo it succeeded; otherwise cairo's own
// status decides.
platform::Outcome<void> write_document(int descriptor, const Document& document) {
  Sink sink{descriptor};
  const PaperSize paper = size_of(document.paper);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_out, &sink, paper.width_pt, paper.height_pt);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "dwellkit");
  {
    PageWriter writer(surface, document);
    for (const Block& block : document.blocks) writer.write(block);
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (sink.failure != 0) return platform::failure(std::strerror(sink.failure));
  if (status != CAIRO_STATUS_SUCCESS) return platform::failure(cairo_status_to_string(status));
  return {};
}

}  // namespace dwellkit::pdf

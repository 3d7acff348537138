// dwellkit-pic: converts drawings to picture files and back, and shows picture files.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/cga_picture.h"
#include "imaging/png_image.h"
#include "launch/options.h"
#include "launch/standard_output.h"
#include "platform/clock.h"
#include "platform/graphics_kernel.h"
#include "platform/pc.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "platform/shown_value.h"
#include "presenters/terminal/picture_pixels.h"
#include "presenters/terminal/picture_view.h"
#include "presenters/terminal/terminal_host.h"
#include "presenters/terminal/terminal_session.h"
#include "program/pictures/picture_format.h"
#include "program/pictures/picture_loader.h"
#include "program/session.h"

// The process environment, handed to choose_pixel_protocol when show picks how to draw in the
// terminal.
extern char** environ;

namespace {

using dwellkit::platform::GraphicsMode;

// Printed on standard error after every usage error, and on standard output, ahead of kHelp, for
// --help.
constexpr const char* kUsage =
    "usage: dwellkit-pic encode IN.png OUT.pic [--mode=1] [--background=N]\n"
    "       dwellkit-pic decode IN.pic OUT.png [--mode=1] [--background=N]\n"
    "       dwellkit-pic show IN.pic [--mode=1] [--background=N] [--graphics=MODE]\n"
    "       dwellkit-pic --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Picture files hold one 16384-byte CGA screen image with its runs of zero bytes shortened.\n"
    "\n"
    "  encode IN.png OUT.pic\n"
    "      IN.png must be exactly 640x200 pixels (two-colour mode) or, with --mode=1, exactly\n"
    "      320x200 (four-colour mode). Any PNG colour type is accepted.\n"
    "      Two colours: each pixel is taken over black and becomes white when its luminance\n"
    "      (0.299 R + 0.587 G + 0.114 B) is 128 or more, black otherwise. Nothing is dithered:\n"
    "      draw light lines on a dark background (invert paper-style drawings first).\n"
    "      Four colours (--mode=1): each pixel becomes the nearest of palette 1: colour 0 the\n"
    "      background (--background, default 1 = blue as the title picture sets it), light\n"
    "      cyan 55FFFF, light magenta FF55FF, white FFFFFF. Transparent pixels count as the\n"
    "      background.\n"
    "      Some images cannot be stored: the file is expanded in place from its end, so a\n"
    "      single zero byte (8 black pixels, or 4 background pixels) near the top, before\n"
    "      enough longer zero runs, would overwrite data not yet read. Such an image is\n"
    "      refused with its position; add black around it or change the pixels named.\n"
    "  decode IN.pic OUT.png\n"
    "      Writes the image the program shows for IN.pic on its first load: 640x200 in\n"
    "      black and white, or 320x200 in palette 1 with --mode=1. A file the program\n"
    "      cannot expand completely is refused with the reason.\n"
    "  show IN.pic\n"
    "      Shows the picture in this terminal as the program does; any key ends.\n"
    "      --graphics=auto|kitty|sixel|iterm2|symbols chooses how (auto: what the terminal\n"
    "      is known to support, else braille symbols).\n"
    "\n"
    "  --background=N   the CGA colour number 0-15 of colour 0 in the four-colour mode\n"
    "\n"
    "Output files are written whole or not at all. Exit status: 0 done, 1 failed, 2 usage.\n";

// What parse_arguments gathered. words holds every argument that is not an option, in order: the
// command first, then its paths. main accepts only three words for encode and decode, and two for
// show.
struct Arguments {
  std::vector<std::string> words;
  // Empty when no --mode was given. encode then falls back to kPictureMode, while decode and show
  // ask mode_for.
  std::optional<GraphicsMode> mode;
  std::uint8_t background_colour = dwellkit::platform::kBlue;
  // Checked only by show, through protocol_named, so a bad value here does not stop encode or
  // decode.
  std::string graphics = "auto";
  bool help = false;
  bool version = false;
};

// A picture's mode is not in its file. The program shows its title picture in four colours and
// every other picture in two, so a picture of the program's is decoded as the program shows it
// unless a mode is given.
GraphicsMode mode_for(const Arguments& arguments, const std::string& picture_path) {
  // Only the file name counts, lowercased, so a title picture in any directory and in any letter
  // case is decoded in four colours.
  if (arguments.mode) return *arguments.mode;
  const std::string name = std::filesystem::path(picture_path).filename().string();
  std::string lower;
  for (char letter : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  return lower == dwellkit::program::kTitlePictureFile ? dwellkit::program::kTitlePictureMode
                                                       : dwellkit::program::kPictureMode;
}

// Options and words may come in any order, and a later option overrides an earlier one. A lone "-"
// is kept as a word, and the first unknown option or bad colour ends the parse with a failure.
dwellkit::platform::Outcome<Arguments> parse_arguments(int argc, char** argv) {
  Arguments arguments;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version") {
      arguments.version = true;
    } else if (argument == "--mode=1") {
      arguments.mode = GraphicsMode::Cga320Palette1;
    } else if (argument == "--mode=4") {
      arguments.mode = GraphicsMode::Cga640;
    } else if (argument.starts_with("--background=")) {
      // 13 is the length of "--background=", so the number is everything after the '='.
      const std::string number(argument.substr(13));
      char* end = nullptr;
      const long colour = std::strtol(number.c_str(), &end, 10);
      // An empty number, trailing characters ("3x") and anything outside 0-15 ("16") are refused.
      // strtol still accepts a sign or leading blanks, so "+7" reads as 7.
      if (number.empty() || *end != '\0' || colour < 0 || colour > 15) {
        return dwellkit::platform::failure("--background takes a colour number from 0 to 15");
      }
      arguments.background_colour = static_cast<std::uint8_t>(colour);
    } else if (argument.starts_with("--graphics=")) {
      // 11 is the length of "--graphics=". Any text is stored here and only judged later, by show.
      arguments.graphics = argument.substr(11);
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return dwellkit::platform::failure("unknown option " +
                                         dwellkit::platform::shown_value(argument));
    } else {
      arguments.words.emplace_back(argument);
    }
  }
  return arguments;
}

// Where a frame-buffer offset lies on the screen, for messages.
std::string screen_position(std::size_t offset, GraphicsMode mode) {
  const std::size_t bank = offset / dwellkit::platform::kOddBankOffset;
  const std::size_t in_bank = offset % dwellkit::platform::kOddBankOffset;
  const std::size_t line = in_bank / dwellkit::platform::kBytesPerScanLine * 2 + bank;
  const std::size_t byte = in_bank % dwellkit::platform::kBytesPerScanLine;
  // Bytes past the last displayed scan line of a bank are named by their offset alone.
  if (line >= static_cast<std::size_t>(dwellkit::platform::kScreenHeight_px)) {
    return "byte " + std::to_string(offset) + " (not displayed)";
  }
  // One bit per pixel in the 640-pixel mode gives 8 pixels per byte; the four-colour mode's two
  // bits per pixel give 4.
  const std::size_t pixels_per_byte = mode == GraphicsMode::Cga640 ? 8 : 4;
  return "scan line " + std::to_string(line) + ", pixels " +
         std::to_string(byte * pixels_per_byte) + "-" +
         std::to_string(byte * pixels_per_byte + pixels_per_byte - 1) + " (byte " +
         std::to_string(offset) + ")";
}

// An output replaces only a regular file its user may write. The file is written beside it and
// renamed over it, which would put a picture in place of a symlink, a FIFO or a device node, and
// in place of a file its owner made read-only.
bool may_replace(const std::string& path) {
  // lstat, not stat, so that a symlink is judged as itself and refused, rather than through the
  // file it points to.
  struct stat info {};
  // Anything lstat cannot see is left to the write, which says what is wrong.
  if (lstat(path.c_str(), &info) != 0) return true;
  if (!S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "dwellkit-pic: %s: not a regular file; it is left as it is\n",
                 path.c_str());
    return false;
  }
  constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  // Both checks are needed. The mode bits catch a read-only file even for a user whom access lets
  // write anything, such as root, and access catches write bits that belong to another user.
  if ((info.st_mode & kAnyWrite) == 0 || access(path.c_str(), W_OK) != 0) {
    std::fprintf(stderr, "dwellkit-pic: %s: read-only; it is left as it is\n", path.c_str());
    return false;
  }
  return true;
}

// An input is read only from a regular file: opening a FIFO would wait for a writer for ever.
bool readable_input(const std::string& path) {
  // stat follows symlinks, so a link to a regular file is read. A missing path passes here, so the
  // reader's own error names it.
  struct stat info {};
  // Anything stat cannot see is left to the read, which says what is wrong.
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
  std::fprintf(stderr, "dwellkit-pic: %s: not a regular file\n", path.c_str());
  return false;
}

// main calls this only with three words, so words[1] and words[2] exist. The mode comes from
// --mode alone: unlike decode, the output's name does not choose it.
int encode(const Arguments& arguments) {
  const std::string& in_path = arguments.words[1];
  const std::string& out_path = arguments.words[2];
  if (!readable_input(in_path)) return 1;
  const GraphicsMode mode = arguments.mode.value_or(dwellkit::program::kPictureMode);
  const auto image = dwellkit::imaging::read_png(in_path);
  if (!image) {
    std::fprintf(stderr, "dwellkit-pic: %s: cannot read the PNG: %s\n", in_path.c_str(),
                 image.error().message.c_str());
    return 1;
  }
  const auto frame = dwellkit::imaging::frame_from_image(*image, mode, arguments.background_colour);
  if (!frame) {
    std::fprintf(stderr, "dwellkit-pic: %s: %s\n", in_path.c_str(), frame.error().message.c_str());
    return 1;
  }
  // The buffer is sized for the header plus a full image, which is the most the encoder can write
  // into its fixed-size span. It is cut down to the real length once that is known.
  std::vector<std::uint8_t> file(dwellkit::program::kPictureHeaderSize +
                                 dwellkit::program::kPictureImageSize);
  const auto encoding = dwellkit::program::encode_picture(
      *frame, std::span<std::uint8_t, dwellkit::program::kPictureImageSize>(
                  file.data() + dwellkit::program::kPictureHeaderSize,
                  dwellkit::program::kPictureImageSize));
  if (encoding.fault != dwellkit::program::EncodeFault::None) {
    std::fprintf(stderr,
                 "dwellkit-pic: %s: the picture format cannot hold this image: the short zero "
                 "run at %s comes before enough longer runs, so the file could not be expanded "
                 "in place; make that run longer or remove it\n",
                 in_path.c_str(), screen_position(encoding.fault_offset, mode).c_str());
    return 1;
  }
  // The length field is stored low byte first, in the first two bytes of the file.
  file[0] = static_cast<std::uint8_t>(encoding.length & 0xFF);
  file[1] = static_cast<std::uint8_t>(encoding.length >> 8);
  file.resize(dwellkit::program::kPictureHeaderSize + encoding.length);
  // The output is checked only after the image has been encoded, so a refused image is reported
  // without any word about the output file.
  if (!may_replace(out_path)) return 1;
  if (const auto written = dwellkit::imaging::write_file_atomically(out_path, file); !written) {
    std::fprintf(stderr, "dwellkit-pic: %s: cannot write: %s\n", out_path.c_str(),
                 written.error().message.c_str());
    return 1;
  }
  return 0;
}

// Loads a picture file as the program does on its first load (into a zeroed buffer); prints why
// and returns nothing when the program could not expand it completely.
std::optional<dwellkit::platform::FrameBuffer> load_for_tool(const std::string& path) {
  using dwellkit::program::LoadOutcome;
  // The buffer is zeroed, as on the program's first load, so any bytes the tokens do not reach
  // come out black.
  dwellkit::platform::FrameBuffer buffer{};
  const auto load = dwellkit::program::read_picture_file(path.c_str(), buffer);
  const char* reason = nullptr;
  switch (load.outcome) {
    case LoadOutcome::NotOpened:
      // The reason is read from errno as it stands after the failed load.
      std::fprintf(stderr, "dwellkit-pic: %s: cannot open: %s\n", path.c_str(),
                   std::strerror(errno));
      return std::nullopt;
    case LoadOutcome::Empty:
      reason = "it holds no encoded bytes (the program shows the previous picture)";
      break;
    case LoadOutcome::LengthTooLarge:
      reason = "its length field is above 16384";
      break;
    case LoadOutcome::FileTooShort:
      reason = "it is shorter than its length field says";
      break;
    case LoadOutcome::Expanded:
      // Expanded says only that the bytes were read. The expansion's own end decides whether the
      // image is usable: Complete leaves reason null, and the other two ends refuse the file.
      switch (load.expansion.end) {
        case dwellkit::program::ExpansionEnd::Complete:
          break;
        case dwellkit::program::ExpansionEnd::PastTheStart:
          reason = "its tokens stand for more than 16384 bytes";
          break;
        case dwellkit::program::ExpansionEnd::Overtakes:
          reason = "its tokens would overwrite encoded bytes before they are read";
          break;
      }
      break;
  }
  if (reason != nullptr) {
    std::fprintf(stderr, "dwellkit-pic: %s: not a valid picture file: %s\n", path.c_str(), reason);
    return std::nullopt;
  }
  // A complete expansion may still start past offset 0. For example, an image_start of 100 means
  // only the last kPictureImageSize-100 bytes come from the file, and the zeroed front stays in
  // the result. This is reported as a note, not an error.
  if (load.expansion.image_start > 0) {
    std::fprintf(stderr,
                 "dwellkit-pic: %s: note: the tokens fill only the last %zu bytes; the bytes "
                 "before them show what the picture buffer held\n",
                 path.c_str(), dwellkit::program::kPictureImageSize - load.expansion.image_start);
  }
  return buffer;
}

// The input is loaded and checked before the output is looked at, so a bad picture file never
// leads to the output being touched.
int decode(const Arguments& arguments) {
  const std::string& in_path = arguments.words[1];
  const std::string& out_path = arguments.words[2];
  if (!readable_input(in_path)) return 1;
  const auto frame = load_for_tool(in_path);
  if (!frame) return 1;
  const auto image = dwellkit::imaging::render_native(*frame, mode_for(arguments, in_path),
                                                      arguments.background_colour);
  if (!may_replace(out_path)) return 1;
  if (const auto written = dwellkit::imaging::write_png(out_path, image); !written) {
    std::fprintf(stderr, "dwellkit-pic: %s: cannot write: %s\n", out_path.c_str(),
                 written.error().message.c_str());
    return 1;
  }
  return 0;
}

// The picture on the virtual PC's screen, shown by the terminal presenter until a key arrives.
int show(const Arguments& arguments) {
  // The graphics value is checked first, so a misspelled --graphics ends with usage status 2
  // before any file is read.
  const auto protocol = dwellkit::protocol_named(arguments.graphics);
  if (!protocol) {
    std::fprintf(stderr, "dwellkit-pic: unknown graphics mode %s\n%s",
                 dwellkit::platform::shown_value(arguments.graphics).c_str(), kUsage);
    return 2;
  }
  if (!readable_input(arguments.words[1])) return 1;
  const auto frame = load_for_tool(arguments.words[1]);
  if (!frame) return 1;
  // The terminal check comes after loading, so a bad file is reported even when standard input or
  // output is redirected.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("dwellkit-pic: show needs a terminal on standard input and output\n", stderr);
    return 1;
  }
  // A named protocol's encoder is opened before the screen is taken, as the program opens it;
  // auto asks the terminal at the picture.
  std::unique_ptr<dwellkit::terminal::PixelEncoder> chosen;
  if (*protocol != dwellkit::GraphicsProtocol::Auto) {
    std::string why_not;
    chosen = dwellkit::terminal::open_encoder_for(
        dwellkit::terminal::choose_pixel_protocol(*protocol, environ), &why_not);
    // Symbols is left out of the complaint, since a missing encoder gives no reason to warn when
    // symbols were asked for. For any other named protocol the reason is printed, and the show
    // still goes on with chosen left empty.
    if (!chosen && *protocol != dwellkit::GraphicsProtocol::Symbols) {
      std::fprintf(stderr, "dwellkit-pic: --graphics=%s cannot be used: %s\n",
                   arguments.graphics.c_str(), why_not.c_str());
    }
  }
  // The session is opened only after the encoder, matching the order the program uses.
  auto opened = dwellkit::terminal::TerminalSession::open();
  if (!opened) {
    std::fprintf(stderr, "dwellkit-pic: %s\n", opened.error().message.c_str());
    return 1;
  }
  std::unique_ptr<dwellkit::terminal::TerminalSession> session = std::move(*opened);
  dwellkit::terminal::TerminalHost host(*session, *protocol, std::move(chosen));
  dwellkit::platform::RealClock clock;
  dwellkit::platform::PosixProcessServices process;
  dwellkit::platform::Pc pc(host, clock, process);
  // No captions are drawn, so the kernel needs no driver file: an empty font readies it.
  pc.graphics().install_font(dwellkit::platform::Font8x8{});
  // The mode is set first, then the background colour, then the picture. The mode comes from
  // mode_for, so a title picture is shown in four colours unless --mode says otherwise.
  pc.graphics().setgraphmode(mode_for(arguments, arguments.words[1]));
  pc.graphics().setbkcolor(arguments.background_colour);
  pc.graphics().copy_to_frame_buffer(*frame);
  try {
    // One key, read as the program reads it, is all that is waited for.
    pc.getch();
  } catch (const dwellkit::platform::ProgramExit&) {
    // Any way out ends the look at the picture: a key, Ctrl-C, the terminal gone.
  }
  // The graphics screen is left while the session is still open, and only then is the session
  // closed.
  host.leave_graphics_screen();
  session.reset();
  return 0;
}

}  // namespace

// A parse failure gives status 2. --version is checked before --help, so when both are given only
// the version is printed. In each case the status comes from finish_standard_output, which is
// given 0.
int main(int argc, char** argv) {
  const auto arguments = parse_arguments(argc, argv);
  if (!arguments) {
    std::fprintf(stderr, "dwellkit-pic: %s\n%s", arguments.error().message.c_str(), kUsage);
    return 2;
  }
  if (arguments->version) {
    dwellkit::put_standard_output("dwellkit-pic " DWELLKIT_VERSION "\n");
    return dwellkit::finish_standard_output("dwellkit-pic", 0);
  }
  if (arguments->help) {
    dwellkit::put_standard_output(kUsage);
    dwellkit::put_standard_output(kHelp);
    return dwellkit::finish_standard_output("dwellkit-pic", 0);
  }
  const std::vector<std::string>& words = arguments->words;
  // A command with the wrong number of words falls through to the usage text and status 2.
  if (words.size() == 3 && words[0] == "encode") return encode(*arguments);
  if (words.size() == 3 && words[0] == "decode") return decode(*arguments);
  if (words.size() == 2 && words[0] == "show") return show(*arguments);
  std::fputs(kUsage, stderr);
  return 2;
}

// The platform's command-line options, read and removed before the program sees its arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellkit {

enum class GraphicsProtocol { Auto, Kitty, Sixel, Iterm2, Symbols };
enum class PresenterKind { Terminal, Window, Headless };

struct Options {
  PresenterKind presenter = PresenterKind::Terminal;
  GraphicsProtocol graphics = GraphicsProtocol::Auto;
  bool show_help = false;
  bool show_version = false;
  std::string keys;      // --keys=, headless only
  std::string dump_dir;  // --dump=, headless only
  // What is left for the program: the first character of the first argument is the preset
  // letter ('\0' for an empty argument).
  std::optional<char> preset;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // why options is empty
};

ParsedOptions parse_options(const std::vector<std::string_view>& arguments);

extern const char* const kUsage;
extern const char* const kVersion;

}  // namespace dwellkit

#include "presenters/options.h"

namespace dwellkit {

const char* const kUsage =
    "usage: dwellkit [--window | --headless --keys=KEYS [--dump=DIR]]\n"
    "                [--graphics=auto|kitty|sixel|iterm2|symbols] [--] [LETTER]\n";

const char* const kVersion = "dwellkit 2.0\n";

namespace {

std::optional<GraphicsProtocol> protocol_named(std::string_view name) {
  if (name == "auto") return GraphicsProtocol::Auto;
  if (name == "kitty") return GraphicsProtocol::Kitty;
  if (name == "sixel") return GraphicsProtocol::Sixel;
  if (name == "iterm2") return GraphicsProtocol::Iterm2;
  if (name == "symbols") return GraphicsProtocol::Symbols;
  return std::nullopt;
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string_view>& arguments) {
  Options options;
  std::vector<std::string_view> program_arguments;
  bool options_ended = false;
  for (std::string_view argument : arguments) {
    if (options_ended || !argument.starts_with("--")) {
      program_arguments.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help") {
      options.show_help = true;
    } else if (argument == "--version") {
      options.show_version = true;
    } else if (argument == "--window") {
      options.presenter = PresenterKind::Window;
    } else if (argument == "--headless") {
      options.presenter = PresenterKind::Headless;
    } else if (argument.starts_with("--keys=")) {
      options.keys = argument.substr(7);
    } else if (argument.starts_with("--dump=")) {
      options.dump_dir = argument.substr(7);
    } else if (argument.starts_with("--graphics=")) {
      const auto protocol = protocol_named(argument.substr(11));
      if (!protocol) return {std::nullopt, "unknown graphics mode: " + std::string(argument)};
      options.graphics = *protocol;
    } else {
      return {std::nullopt, "unknown option: " + std::string(argument)};
    }
  }
  if (options.presenter != PresenterKind::Headless &&
      (!options.keys.empty() || !options.dump_dir.empty())) {
    return {std::nullopt, "--keys and --dump go with --headless"};
  }
  if (!program_arguments.empty()) {
    const std::string_view first = program_arguments.front();
    options.preset = first.empty() ? '\0' : first.front();
  }
  return {options, {}};
}

}  // namespace dwellkit

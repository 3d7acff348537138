// How the terminal presenter draws pictures: chosen by --graphics, or found out from the terminal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dwellkit {

enum class GraphicsProtocol { Auto, Kitty, Sixel, Iterm2, Symbols };

// The word the command line and the hand-over variable use for each protocol.
struct GraphicsProtocolName {
  GraphicsProtocol protocol;
  std::string_view name;
};
inline constexpr std::array<GraphicsProtocolName, 5> kGraphicsProtocolNames{{
    {.protocol = GraphicsProtocol::Auto, .name = "auto"},
    {.protocol = GraphicsProtocol::Kitty, .name = "kitty"},
    {.protocol = GraphicsProtocol::Sixel, .name = "sixel"},
    {.protocol = GraphicsProtocol::Iterm2, .name = "iterm2"},
    {.protocol = GraphicsProtocol::Symbols, .name = "symbols"},
}};

inline std::optional<GraphicsProtocol> protocol_named(std::string_view name) {
  for (const GraphicsProtocolName& row : kGraphicsProtocolNames) {
    if (row.name == name) return row.protocol;
  }
  return std::nullopt;
}

// Every protocol has its row: the first row's word stands for an unknown one.
inline const char* name_of(GraphicsProtocol protocol) {
  for (const GraphicsProtocolName& row : kGraphicsProtocolNames) {
    if (row.protocol == protocol) return row.name.data();
  }
  return kGraphicsProtocolNames.front().name.data();
}

// Every word, as a message lists them: "auto, kitty, sixel, iterm2 or symbols".
inline std::string graphics_protocol_words() {
  std::string words;
  for (std::size_t at = 0; at < kGraphicsProtocolNames.size(); ++at) {
    if (at > 0) words += at + 1 == kGraphicsProtocolNames.size() ? " or " : ", ";
    words += kGraphicsProtocolNames[at].name;
  }
  return words;
}

}  // namespace dwellkit

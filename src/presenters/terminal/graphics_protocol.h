// How the terminal presenter draws pictures: chosen by --graphics, or found out from the terminal.
#pragma once

namespace dwellkit {

enum class GraphicsProtocol { Auto, Kitty, Sixel, Iterm2, Symbols };

}  // namespace dwellkit

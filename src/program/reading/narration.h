// The program's words for each screen, for the presenters that read screens out: a guide page in
// reading order, a picture as its title, description and labels, what is read only on request
// (a caution block, the notice, the title picture's description), and for every screen where the
// reader is and every key that acts with what it does ("A: air conditioning maintenance").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/narration.h"
#include "platform/text_console.h"
#include "program/screen.h"

namespace dwellkit::program {

// The words of one screen as the console shows it.
platform::Narration narrate(const Screen& screen, const platform::TextConsole& console);

// Tells the PC's reading presenter which screen is on show. The navigation loop keeps one for the
// screen it shows.
class ScreenNarrator final : public platform::Narrator {
 public:
  explicit ScreenNarrator(const Screen& screen) : screen_(screen) {}
  platform::Narration narrate(const platform::Pc& pc) const override;
  bool acts_on(std::span<const std::uint8_t> codes) const override;
  std::string action_of(std::uint8_t code) const override;
  std::uint32_t screen_id() const override;

 private:
  const Screen& screen_;
};

}  // namespace dwellkit::program

// The companion's appliance and automobile guides show their pictures as a chain: at its foot a
// picture offers the next one (V), its guide's menu and the main menu; one that ends a chain
// offers only the two ways back. The maintenance and repair guide of a topic share the chain and
// differ only in the menu they lead back to.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "program/guide/model.h"

namespace dwellkit::program {

struct ChainLink {
  std::string_view file_name;
  std::string_view next_caption;  // "(V) VIEW ...", empty where the chain ends
};

// The captions and keys of every picture of a chain, V first, so that a picture that ends the
// chain shows the rest of its rows.
template <std::size_t kCount>
struct ChainRows {
  std::array<std::array<PictureCaption, 3>, kCount> captions;
  std::array<std::array<KeyTarget, 3>, kCount> keys;
};

// menu_caption: "(I) APPLIANCE MAINTENANCE MENU", whose letter leads to the section's menu.
template <std::size_t kCount>
constexpr ChainRows<kCount> chain_rows(SectionId section, std::string_view menu_caption,
                                       const std::array<ChainLink, kCount>& links) {
  constexpr int kColumn_px = 8;
  constexpr int kFirstRow_px = 176;
  constexpr int kRowHeight_px = 8;
  ChainRows<kCount> rows{};
  for (std::size_t at = 0; at < kCount; ++at) {
    rows.captions[at] = {{
        {kColumn_px, kFirstRow_px, links[at].next_caption},
        {kColumn_px, kFirstRow_px + kRowHeight_px, menu_caption},
        {kColumn_px, kFirstRow_px + 2 * kRowHeight_px, "(R) RETURN TO MAIN MENU"},
    }};
    rows.keys[at] = {{
        {'V', Screen::picture(section, static_cast<std::uint8_t>(at + 1))},
        {menu_caption[1], Screen::mini_menu(section)},
        {'R', Screen::hand_back(kMainMenuLetter)},
    }};
  }
  return rows;
}

// The picture steps over rows, which must outlive them (a constant of the section's file).
template <std::size_t kCount>
constexpr std::array<PictureStep, kCount> chain_steps(const ChainRows<kCount>& rows,
                                                      const std::array<ChainLink, kCount>& links) {
  std::array<PictureStep, kCount> steps{};
  for (std::size_t at = 0; at < kCount; ++at) {
    const std::size_t first_row = links[at].next_caption.empty() ? 1 : 0;
    steps[at] = {.file_name = links[at].file_name,
                 .captions = std::span(rows.captions[at]).subspan(first_row),
                 .keys = std::span(rows.keys[at]).subspan(first_row)};
  }
  return steps;
}

// The two chains, each shared by its topic's maintenance and repair guide.
inline constexpr std::array<ChainLink, 4> kApplianceChain{{
    {"fridge.pic", "(V) VIEW DRYER AND VENT"},
    {"dryer.pic", "(V) VIEW WASHER CONNECTIONS"},
    {"washer.pic", "(V) VIEW DISHWASHER"},
    {"dishwsh.pic", ""},
}};
// The repair guide adds the jump-start picture, reached from its menu alone.
inline constexpr std::array<ChainLink, 2> kAutomobileChain{{
    {"engine.pic", "(V) VIEW TIRE"},
    {"tire.pic", ""},
}};

}  // namespace dwellkit::program

// Placeholder: this section's content is not written yet.
#include "program/sections/sections.h"

namespace dwellkit::program {

const GuideSection kElectricalMaintenance{
    .frame = FrameKind::Maintenance,
    .title = {1, 1, 15, ""},
    .pages = {},
    .end_menu = {.lines = {}, .letters = {}, .selects_mode = true},
};

}  // namespace dwellkit::program

// The start-up of dwellkit-cmd: the print stand-in, with a check list no printer takes kept as a
// PDF in the documents folder through the PDF module.
#pragma once

namespace dwellkit {

int run_print_stand_in(int argc, char** argv);

}  // namespace dwellkit

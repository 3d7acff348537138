// dwellkit-cmd: the command interpreter the program runs for printing when COMSPEC names none.
#include "launch/print_stand_in.h"

int main(int argc, char** argv) {
  return dwellkit::run_print_stand_in(argc, argv);
}

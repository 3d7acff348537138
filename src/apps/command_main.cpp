// dwellkit-cmd: the command interpreter the program runs for printing when COMSPEC names none.
#include <string_view>
#include <vector>

#include "printing/stand_in.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return dwellkit::printing::run_stand_in(arguments, nullptr);
}

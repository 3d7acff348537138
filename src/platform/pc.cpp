#include "platform/pc.h"

#include <array>

namespace dwellkit::platform {

Pc::Pc(Host& host, Clock& clock, ProcessServices& process, std::uint8_t startup_attribute)
    : host_(host), clock_(clock), process_(process), console_(startup_attribute) {}

std::uint8_t Pc::getch() {
  while (keys_.empty()) host_.wait_for_key(*this);
  return *keys_.pop();
}

void Pc::timed_pause(unsigned seconds) {
  host_.present(*this);
  platform::timed_pause(clock_, seconds);
}

void Pc::replace_program(const char* path, std::span<const char* const> arguments) {
  host_.release_terminal();
  process_.replace_program(path, arguments);
  host_.reclaim_terminal();
}

void Pc::run_interpreter(std::string_view command, const char* fallback_interpreter) {
  // A DOS command line held 128 bytes: the switch, a blank, the command and a carriage return.
  constexpr std::size_t kMaxCommandLength = 123;
  if (command.size() > kMaxCommandLength) return;
  const char* comspec = process_.environment("COMSPEC");
  const char* interpreter = comspec != nullptr && *comspec != '\0' && process_.is_file(comspec)
                                ? comspec
                                : fallback_interpreter;
  // A fixed buffer: printing from a menu allocates nothing in the program.
  std::array<char, kMaxCommandLength + 1> command_text{};
  command.copy(command_text.data(), command.size());
  const std::array<const char*, 3> arguments{interpreter, "/c", command_text.data()};
  host_.present(*this);
  process_.run_child(interpreter, arguments, [this](std::string_view output) {
    console_.cputs(output);
    host_.present(*this);
  });
}

}  // namespace dwellkit::platform

/*
 * Parses ADDRESS:PORT by splitting at the last colon, so an IPv6 host keeps its own colons. It
 * checks the port digits, then checks the host with inet_pton and marks whether the address is
 * loopback. url_authority writes the result back in URL form.
 */
#include "web/listen_address.h"

#include <arpa/inet.h>

#include <array>

namespace dwellkit::web {

std::optional<ListenAddress> listen_address(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  // At most five digits, so number cannot overflow before the 65535 check.
  if (port.empty() || port.size() > 5) return std::nullopt;
  unsigned number = 0;
  for (const char digit : port) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned>(digit - '0');
  }
  if (number > 65535) return std::nullopt;
  ListenAddress address;
  address.port = static_cast<std::uint16_t>(number);
  // host is never empty here, because a colon at 0 was refused.
  address.ipv6 = host.front() == '[';
  if (address.ipv6) {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  }
  address.host = std::string(host);
  std::array<unsigned char, 16> bytes{};
  if (inet_pton(address.ipv6 ? AF_INET6 : AF_INET, address.host.c_str(), bytes.data()) != 1) {
    return std::nullopt;
  }
  if (address.ipv6) {
    constexpr std::array<unsigned char, 16> kLoopback6{0, 0, 0, 0, 0, 0, 0, 0,
                                                       0, 0, 0, 0, 0, 0, 0, 1};
    address.loopback = bytes == kLoopback6;
  } else {
    // Any 127.x.x.x address counts as loopback; for IPv6, only ::1 does.
    address.loopback = bytes[0] == 127;
  }
  return address;
}

std::string url_authority(const ListenAddress& address) {
  const std::string host = address.ipv6 ? "[" + address.host + "]" : address.host;
  return host + ":" + std::to_string(address.port);
}

}  // namespace dwellkit::web

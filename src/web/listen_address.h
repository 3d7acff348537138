// Where --serve listens: "ADDRESS:PORT", an IPv4 address or an IPv6 one in brackets, read before
// any socket is made so that a mistyped address is told as such.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dwellkit::web {

inline constexpr std::string_view kDefaultListenAddress = "127.0.0.1:8080";

struct ListenAddress {
  bool ipv6 = false;
  std::string host;        // as inet_pton reads it, without brackets
  std::uint16_t port = 0;  // 0: any free port, told once listening
  // Only this machine can reach it: no secret is needed in the paths.
  bool loopback = false;
};

// The address text, or nothing when it is not ADDRESS:PORT.
std::optional<ListenAddress> listen_address(std::string_view text);

// host:port as a URL writes it ("[::1]:8080").
std::string url_authority(const ListenAddress& address);

}  // namespace dwellkit::web

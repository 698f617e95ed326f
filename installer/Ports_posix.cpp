#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "basis/Fehler.h"
#include "installer/Ports.h"

namespace varnek::fristwerk::installer {

bool Ports::Bindbar(std::string_view adresse, std::int32_t port) {
  if (port < 0 || port > 65535) throw basis::BereichFehler("port");
  const std::string text(adresse);
  sockaddr_storage ziel{};
  socklen_t laenge = 0;
  int familie = AF_INET;
  if (text.find(':') != std::string::npos) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&ziel);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    familie = AF_INET6;
    laenge = sizeof(sockaddr_in6);
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&ziel);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    laenge = sizeof(sockaddr_in);
  }
  // Without SO_REUSEADDR a bind on Linux already refuses an address in use.
  const int s = ::socket(familie, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  if (familie == AF_INET6) {
    int nur6 = 1;
    ::setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &nur6, sizeof nur6);
  }
  const bool gebunden = ::bind(s, reinterpret_cast<sockaddr*>(&ziel), laenge) == 0;
  ::close(s);
  return gebunden;
}

}  // namespace varnek::fristwerk::installer

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "basis/Fehler.h"
#include "installer/system/Ports.h"
#include "installer/system/Socketadresse.h"

namespace varnek::fristwerk::installer {

bool Ports::Bindbar(std::string_view adresse, std::int32_t port) {
  if (port < 0 || port > 65535) throw basis::BereichFehler("port");
  const Socketadresse ziel = LiesSocketadresse(std::string(adresse), static_cast<std::uint16_t>(port));
  // Without SO_REUSEADDR a bind on Linux already refuses an address in use.
  const int s = ::socket(ziel.Familie, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  if (ziel.Familie == AF_INET6) {
    int nur6 = 1;
    ::setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &nur6, sizeof nur6);
  }
  const bool gebunden =
      ::bind(s, reinterpret_cast<const sockaddr*>(&ziel.Adresse), static_cast<socklen_t>(ziel.Laenge)) == 0;
  ::close(s);
  return gebunden;
}

}  // namespace varnek::fristwerk::installer

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>
#include <string>

#include "basis/Fehler.h"
#include "installer/Ports.h"

namespace varnek::fristwerk::installer {

namespace {
void WinsockBereit() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    WSADATA daten;
    WSAStartup(MAKEWORD(2, 2), &daten);
  });
}
}  // namespace

bool Ports::Bindbar(std::string_view adresse, std::int32_t port) {
  if (port < 0 || port > 65535) throw basis::BereichFehler("port");
  WinsockBereit();
  const std::string text(adresse);
  sockaddr_storage ziel{};
  int laenge = 0;
  int familie = AF_INET;
  if (text.find(':') != std::string::npos) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&ziel);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<u_short>(port));
    familie = AF_INET6;
    laenge = sizeof(sockaddr_in6);
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&ziel);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<u_short>(port));
    laenge = sizeof(sockaddr_in);
  }
  const SOCKET s = ::socket(familie, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return false;
  BOOL exklusiv = TRUE;
  if (::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exklusiv),
                   sizeof exklusiv) != 0) {
    ::closesocket(s);
    return false;
  }
  const bool gebunden = ::bind(s, reinterpret_cast<sockaddr*>(&ziel), laenge) == 0;
  ::closesocket(s);
  return gebunden;
}

}  // namespace varnek::fristwerk::installer

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>
#include <string>

#include "basis/Fehler.h"
#include "installer/system/Ports.h"
#include "installer/system/Socketadresse.h"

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
  const Socketadresse ziel = LiesSocketadresse(std::string(adresse), static_cast<std::uint16_t>(port));
  const SOCKET s = ::socket(ziel.Familie, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return false;
  BOOL exklusiv = TRUE;
  if (::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exklusiv), sizeof exklusiv) !=
      0) {
    ::closesocket(s);
    return false;
  }
  const bool gebunden = ::bind(s, reinterpret_cast<const sockaddr*>(&ziel.Adresse), ziel.Laenge) == 0;
  ::closesocket(s);
  return gebunden;
}

}  // namespace varnek::fristwerk::installer

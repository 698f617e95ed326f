/*
 * Opens, binds and listens in the constructor and closes in the destructor; the members are set
 * only after success, so a failed attempt leaves port 0 and nothing to close.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "installer/testhilfe/Testsockel.h"

namespace varnek::fristwerk::installer {

Testsockel::Testsockel(const std::string& adresse, std::int32_t port) {
  WSADATA daten;
  // Winsock must be started before the first socket call; repeated starts in one process are
  // allowed.
  WSAStartup(MAKEWORD(2, 2), &daten);
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<u_short>(port));
  inet_pton(AF_INET, adresse.c_str(), &a.sin_addr);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 1) != 0) {
    ::closesocket(s);
    return;
  }
  int n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  sockel_ = static_cast<std::intptr_t>(s);
  port_ = ntohs(a.sin_port);
}

Testsockel::~Testsockel() {
  if (sockel_ >= 0) ::closesocket(static_cast<SOCKET>(sockel_));
}

}  // namespace varnek::fristwerk::installer

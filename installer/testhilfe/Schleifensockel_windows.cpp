#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>

#include "installer/testhilfe/Schleifensockel.h"

namespace varnek::fristwerk::installer::schleifensockel {

namespace {
void Start() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    WSADATA w;
    WSAStartup(MAKEWORD(2, 2), &w);
  });
}
}  // namespace

Sockel Lausche(std::uint16_t& port) {
  Start();
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int l = sizeof a;
  if (s == INVALID_SOCKET || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 64) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) != 0)
    return Keiner;
  port = ntohs(a.sin_port);
  return static_cast<Sockel>(s);
}

Sockel Nimm(Sockel lauscher) {
  const SOCKET s = ::accept(static_cast<SOCKET>(lauscher), nullptr, nullptr);
  if (s == INVALID_SOCKET) return Keiner;
  // Under Wine, closing a socket from another thread does not end a send() that waits for a
  // client which stopped reading; the time-out does.
  const DWORD frist = 10000;
  ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&frist), sizeof frist);
  return static_cast<Sockel>(s);
}

std::ptrdiff_t Empfange(Sockel s, char* ziel, std::size_t n) {
  return ::recv(static_cast<SOCKET>(s), ziel, static_cast<int>(n), 0);
}

bool Sende(Sockel s, const char* daten, std::size_t n) {
  while (n) {
    const int k = ::send(static_cast<SOCKET>(s), daten, static_cast<int>(n), 0);
    if (k <= 0) return false;
    daten += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

void Beende(Sockel s) { ::shutdown(static_cast<SOCKET>(s), SD_BOTH); }
// Only closing wakes a waiting accept(); the later Schliesse then fails harmlessly.
void BeendeLauscher(Sockel s) { ::closesocket(static_cast<SOCKET>(s)); }
void Schliesse(Sockel s) { ::closesocket(static_cast<SOCKET>(s)); }

}  // namespace varnek::fristwerk::installer::schleifensockel

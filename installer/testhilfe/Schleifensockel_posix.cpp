/*
 * Wraps the POSIX socket calls so that a signal does not look like a failure: accept, receive and
 * send are repeated on EINTR. After Beende or BeendeLauscher the descriptor is still open, so
 * Schliesse has to follow.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "installer/testhilfe/Schleifensockel.h"

namespace varnek::fristwerk::installer::schleifensockel {

Sockel Lausche(std::uint16_t& port) {
  // Close-on-exec keeps programs started by a test from inheriting the listener and holding its
  // port.
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t l = sizeof a;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 64) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) != 0)
    return Keiner;
  port = ntohs(a.sin_port);
  return s;
}

Sockel Nimm(Sockel lauscher) {
  for (;;) {
    const int s = ::accept4(static_cast<int>(lauscher), nullptr, nullptr, SOCK_CLOEXEC);
    if (s >= 0) return s;
    if (errno != EINTR) return Keiner;
  }
}

std::ptrdiff_t Empfange(Sockel s, char* ziel, std::size_t n) {
  for (;;) {
    const ssize_t k = ::recv(static_cast<int>(s), ziel, n, 0);
    if (k >= 0 || errno != EINTR) return k;
  }
}

bool Sende(Sockel s, const char* daten, std::size_t n) {
  while (n) {
    // send() may take only part of the data, so the loop moves on by k; MSG_NOSIGNAL turns a
    // closed peer into an error instead of a SIGPIPE that would end the process.
    const ssize_t k = ::send(static_cast<int>(s), daten, n, MSG_NOSIGNAL);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    daten += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

void Beende(Sockel s) { ::shutdown(static_cast<int>(s), SHUT_RDWR); }
void BeendeLauscher(Sockel s) { ::shutdown(static_cast<int>(s), SHUT_RDWR); }
void Schliesse(Sockel s) { ::close(static_cast<int>(s)); }

}  // namespace varnek::fristwerk::installer::schleifensockel

/*
 * Holds a listening TCP socket for the lifetime of the object. A failed socket, bind or listen
 * leaves both members at their defaults, so Port() gives 0 and the destructor closes nothing.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "installer/testhilfe/Testsockel.h"

namespace varnek::fristwerk::installer {

Testsockel::Testsockel(const std::string& adresse, std::int32_t port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, adresse.c_str(), &a.sin_addr);
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 1) != 0) {
    ::close(s);
    return;
  }
  // With `port` 0 only the system knows the number, so it is read back here.
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  sockel_ = s;
  port_ = ntohs(a.sin_port);
}

Testsockel::~Testsockel() {
  if (sockel_ >= 0) ::close(static_cast<int>(sockel_));
}

}  // namespace varnek::fristwerk::installer

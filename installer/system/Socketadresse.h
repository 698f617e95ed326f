#pragma once
// The socket address of an IPv4 or IPv6 text and a port. Include it after the platform's
// socket headers (<arpa/inet.h> and <netinet/in.h>, or <winsock2.h> and <ws2tcpip.h>).
#include <cstdint>
#include <string>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

struct Socketadresse {
  sockaddr_storage Adresse{};
  int Familie = AF_INET;
  int Laenge = 0;
};

inline Socketadresse LiesSocketadresse(const std::string& text, std::uint16_t port) {
  Socketadresse s;
  if (text.find(':') != std::string::npos) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&s.Adresse);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    s.Familie = AF_INET6;
    s.Laenge = sizeof(sockaddr_in6);
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&s.Adresse);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) != 1)
      throw basis::ArgumentFehler("Die Adresse ist keine IP-Adresse.", "adresse");
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    s.Laenge = sizeof(sockaddr_in);
  }
  return s;
}

}  // namespace varnek::fristwerk::installer

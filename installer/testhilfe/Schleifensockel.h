#pragma once
// Test helper: the few socket calls of the loopback HTTP test server, one implementation per
// platform (Schleifensockel_posixTest.cpp, Schleifensockel_windowsTest.cpp).
#include <cstddef>
#include <cstdint>

namespace varnek::fristwerk::installer::schleifensockel {

using Sockel = std::intptr_t;
constexpr Sockel Keiner = -1;

// Listens on 127.0.0.1 at a free port, which it stores in `port`.
Sockel Lausche(std::uint16_t& port);
Sockel Nimm(Sockel lauscher);                                  // Keiner once the listener was shut down
std::ptrdiff_t Empfange(Sockel s, char* ziel, std::size_t n);  // 0 at the end, <0 on failure
bool Sende(Sockel s, const char* daten, std::size_t n);
void Beende(Sockel s);          // ends waiting calls on a connection
void BeendeLauscher(Sockel s);  // ends a waiting Nimm() or Empfange() (on Windows: closes)
void Schliesse(Sockel s);

}  // namespace varnek::fristwerk::installer::schleifensockel

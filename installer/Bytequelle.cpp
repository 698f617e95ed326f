/*
 * Both sources copy the next bytes into the caller's buffer and return how many they wrote.
 */
#include "installer/Bytequelle.h"

#include <algorithm>
#include <cstring>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

std::size_t Stromquelle::Lies(std::span<std::uint8_t> ziel) {
  if (ziel.empty() || !strom_.good()) return 0;
  strom_.read(reinterpret_cast<char*>(ziel.data()), static_cast<std::streamsize>(ziel.size()));
  // A read that hits the end sets the fail bit yet delivers its last bytes, so only `bad()` is an
  // error.
  const auto n = static_cast<std::size_t>(strom_.gcount());
  if (strom_.bad()) throw basis::EinAusgabeFehler("Der Datenstrom liess sich nicht lesen.");
  return n;
}

std::size_t Speicherquelle::Lies(std::span<std::uint8_t> ziel) {
  const std::size_t n = std::min(ziel.size(), daten_.size() - pos_);
  if (n) std::memcpy(ziel.data(), daten_.data() + pos_, n);
  pos_ += n;
  return n;
}

}  // namespace varnek::fristwerk::installer

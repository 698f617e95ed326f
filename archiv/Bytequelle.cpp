/*
 * Copies bytes from streams, memory and files into the caller's buffer, for both front-to-back and
 * positioned reading. The front-to-back sources advance a position of their own, while the
 * positioned ones take it with each call and answer 0 at or past the end. The file source opens
 * the file and delegates to the stream source, whose lock covers each seek together with its read.
 */
#include "archiv/Bytequelle.h"

#include <algorithm>
#include <cstring>

#include "basis/Fehler.h"
#include "basis/Pfad.h"

namespace varnek::archiv {

std::size_t Stromquelle::Lies(std::span<std::uint8_t> ziel) {
  // A short read sets eofbit and failbit, so the call after the last bytes returns 0 here.
  if (ziel.empty() || !strom_.good()) return 0;
  strom_.read(reinterpret_cast<char*>(ziel.data()), static_cast<std::streamsize>(ziel.size()));
  const auto n = static_cast<std::size_t>(strom_.gcount());
  if (strom_.bad()) throw basis::EinAusgabeFehler("Der Datenstrom liess sich nicht lesen.");
  return n;
}

std::size_t Speicherquelle::Lies(std::span<std::uint8_t> ziel) {
  // pos_ never passes daten_.size(), so the subtraction cannot wrap.
  const std::size_t n = std::min(ziel.size(), daten_.size() - pos_);
  if (n) std::memcpy(ziel.data(), daten_.data() + pos_, n);
  pos_ += n;
  return n;
}

std::size_t Speicherblock::Lies(std::uint64_t pos, std::span<std::uint8_t> ziel) const {
  if (pos >= bytes_.size()) return 0;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(ziel.size(), bytes_.size() - pos));
  if (n) std::memcpy(ziel.data(), bytes_.data() + pos, n);
  return n;
}

Stromblock::Stromblock(std::istream& s) : strom_(s) {
  strom_.clear();
  strom_.seekg(0, std::ios::end);
  const auto ende = strom_.tellg();
  if (!strom_ || ende < 0) throw basis::EinAusgabeFehler("ZIP: Der Datenstrom lässt sich nicht durchsuchen.");
  groesse_ = static_cast<std::uint64_t>(ende);
}

std::size_t Stromblock::Lies(std::uint64_t pos, std::span<std::uint8_t> ziel) const {
  std::lock_guard sperre(mutex_);
  if (pos >= groesse_) return 0;
  // An earlier read that ran into the end leaves failbit set, and seekg would then do nothing.
  strom_.clear();
  strom_.seekg(static_cast<std::streamoff>(pos));
  strom_.read(reinterpret_cast<char*>(ziel.data()), static_cast<std::streamsize>(ziel.size()));
  const auto n = strom_.gcount();
  if (strom_.bad()) throw basis::EinAusgabeFehler("ZIP: Der Datenstrom lässt sich nicht lesen.");
  return static_cast<std::size_t>(n);
}

Dateiblock::Dateiblock(const std::filesystem::path& pfad) : datei_(pfad, std::ios::binary) {
  if (!datei_) throw basis::EinAusgabeFehler("ZIP: „" + basis::PfadText(pfad) + "“ lässt sich nicht öffnen.");
  quelle_ = std::make_unique<Stromblock>(datei_);
}

}  // namespace varnek::archiv

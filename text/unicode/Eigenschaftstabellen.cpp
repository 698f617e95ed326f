#include "text/unicode/Eigenschaftstabellen.h"

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

std::uint32_t LiesVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  std::uint32_t wert = 0;
  for (int verschiebung = 0; verschiebung < 35; verschiebung += 7) {
    if (position >= bytes.size()) throw basis::DatenFehler("Unicode-Tabelle: Die Daten enden mitten in einer Zahl.");
    const std::uint8_t b = bytes[position++];
    wert |= static_cast<std::uint32_t>(b & 0x7F) << verschiebung;
    if (!(b & 0x80)) return wert;
  }
  throw basis::DatenFehler("Unicode-Tabelle: Eine Zahl ist zu lang.");
}

Laufliste::Laufliste(const char* base64, int breite) {
  const std::vector<std::uint8_t> bytes = basis::LiesBase64(base64);
  std::size_t pos = 0;
  const std::uint32_t n = LiesVarint(bytes, pos);
  if (n == 0 || n > 0x110000) throw basis::DatenFehler("Unicode-Tabelle: Die Zahl der Läufe ist ungültig.");
  starts_.resize(n);
  werte_.resize(n);
  std::uint32_t start = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    start += LiesVarint(bytes, pos);
    if (i == 0 ? start != 0 : start <= starts_[i - 1])
      throw basis::DatenFehler("Unicode-Tabelle: Die Läufe sind nicht aufsteigend.");
    starts_[i] = start;
  }
  if (pos + static_cast<std::size_t>(n) * breite != bytes.size())
    throw basis::DatenFehler("Unicode-Tabelle: Die Länge der Werte stimmt nicht.");
  for (std::uint32_t i = 0; i < n; ++i) {
    werte_[i] = breite == 2 ? static_cast<std::uint16_t>(bytes[pos] << 8 | bytes[pos + 1]) : bytes[pos];
    pos += breite;
  }
  direkt_.resize(kDirekt);
  for (char32_t c = 0; c < kDirekt; ++c) direkt_[c] = Suche(c);
}

std::uint16_t Laufliste::Wert(char32_t codepoint) const noexcept {
  if (codepoint < kDirekt) return direkt_[codepoint];
  if (static_cast<std::uint32_t>(codepoint) > 0x10FFFF) return 0;
  return Suche(codepoint);
}

std::uint16_t Laufliste::Suche(char32_t codepoint) const noexcept {
  // the last run whose start is not above the code point; the first start is 0, so there is one
  const std::uint32_t* basis = starts_.data();
  std::size_t laenge = starts_.size();
  while (laenge > 1) {
    const std::size_t haelfte = laenge / 2;
    basis = basis[haelfte] <= codepoint ? basis + haelfte : basis;
    laenge -= haelfte;
  }
  return werte_[static_cast<std::size_t>(basis - starts_.data())];
}

std::uint8_t BidiClassTable::Of(char32_t codepoint) noexcept {
  static const Laufliste tabelle(tabellen::kBidiKlassen, 1);
  return static_cast<std::uint8_t>(tabelle.Wert(codepoint));
}

JoiningType JoiningTypeTable::Of(char32_t codepoint) noexcept {
  static const Laufliste tabelle(tabellen::kVerbindungsarten, 1);
  return static_cast<JoiningType>(tabelle.Wert(codepoint));
}

std::uint8_t ScriptTable::Of(char32_t codepoint) noexcept {
  static const Laufliste tabelle(tabellen::kSchriften, 1);
  return static_cast<std::uint8_t>(tabelle.Wert(codepoint));
}

std::uint16_t IndicCategory::Raw(char32_t codepoint) noexcept {
  static const Laufliste tabelle(tabellen::kIndisch, 2);
  return tabelle.Wert(codepoint);
}

}  // namespace varnek::text

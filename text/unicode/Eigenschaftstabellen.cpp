/*
 * Decodes Base64 run tables into pages, so that a property lookup needs no search. The constructor
 * of Laufliste reads the run count, the starts as differences and then the values, refuses
 * inconsistent data, and spreads the runs over the pages. Each property function holds its own
 * list in a static local, built on its first call. Laufwert answers from the runs alone, which
 * makes it an independent check on the pages.
 */
#include "text/unicode/Eigenschaftstabellen.h"

#include <string>
#include <unordered_map>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {

std::uint32_t LiesVarint(std::span<const std::uint8_t> bytes, std::size_t& position) {
  std::uint32_t wert = 0;
  // Shifts 0 to 28 allow five bytes of seven bits each, lowest first; a fifth byte that still
  // announces another ends in the error below.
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
  // Checked before the vectors are sized, so a damaged count cannot demand a huge allocation;
  // Laufwert needs at least one run.
  if (n == 0 || n > 0x110000) throw basis::DatenFehler("Unicode-Tabelle: Die Zahl der Läufe ist ungültig.");
  starts_.resize(n);
  werte_.resize(n);
  std::uint32_t start = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    start += LiesVarint(bytes, pos);
    // The first difference must be 0 and a later one must move the start upwards, since the page
    // sweep and Laufwert both rely on that order.
    if (i == 0 ? start != 0 : start <= starts_[i - 1])
      throw basis::DatenFehler("Unicode-Tabelle: Die Läufe sind nicht aufsteigend.");
    starts_[i] = start;
  }
  // The values must fill the rest exactly, which keeps the reads below inside the buffer.
  if (pos + static_cast<std::size_t>(n) * breite != bytes.size())
    throw basis::DatenFehler("Unicode-Tabelle: Die Länge der Werte stimmt nicht.");
  for (std::uint32_t i = 0; i < n; ++i) {
    werte_[i] = breite == 2 ? static_cast<std::uint16_t>(bytes[pos] << 8 | bytes[pos + 1]) : bytes[pos];
    pos += breite;
  }
  // Pages from the runs in one sweep; a page equal to an earlier one shares its block. Most
  // pages lie inside one run (the unassigned planes), so those are told apart by their value.
  constexpr std::size_t kSeiten = 0x110000 >> kSeitenbits;
  seiten_.resize(kSeiten);
  std::unordered_map<std::u16string, std::uint16_t> gesehen;
  std::unordered_map<std::uint16_t, std::uint16_t> einheitlich;
  std::u16string seite(kSeite, u'\0');
  const auto neuerBlock = [&] {
    bloecke_.insert(bloecke_.end(), seite.begin(), seite.end());
    return static_cast<std::uint16_t>((bloecke_.size() >> kSeitenbits) - 1);
  };
  std::size_t lauf = 0;
  for (std::size_t s = 0; s < kSeiten; ++s) {
    const std::uint32_t anfang = static_cast<std::uint32_t>(s << kSeitenbits);
    while (lauf + 1 < n && starts_[lauf + 1] <= anfang) ++lauf;
    // The page lies wholly in one run when no further run starts before its end: a run from 0x80
    // to 0xFF fills page 1.
    if (lauf + 1 == n || starts_[lauf + 1] >= anfang + kSeite) {
      const auto it = einheitlich.find(werte_[lauf]);
      if (it != einheitlich.end()) {
        seiten_[s] = it->second;
        continue;
      }
      seite.assign(kSeite, static_cast<char16_t>(werte_[lauf]));
      seiten_[s] = einheitlich[werte_[lauf]] = neuerBlock();
      continue;
    }
    // l walks the runs within this page, while lauf stays at the run that holds the page's first
    // code point.
    for (std::uint32_t k = 0, l = static_cast<std::uint32_t>(lauf); k < kSeite; ++k) {
      while (l + 1 < n && starts_[l + 1] <= anfang + k) ++l;
      seite[k] = static_cast<char16_t>(werte_[l]);
    }
    const auto it = gesehen.find(seite);
    seiten_[s] = it != gesehen.end() ? it->second : gesehen[seite] = neuerBlock();
  }
  bloecke_.shrink_to_fit();
}

std::uint16_t Laufliste::Laufwert(char32_t codepoint) const noexcept {
  if (static_cast<std::uint32_t>(codepoint) > 0x10FFFF) return 0;
  // the last run whose start is not above the code point; the first start is 0, so there is one
  const std::uint32_t* basis = starts_.data();
  // For 0x7F in the starts 0, 0x41, 0x42, 0x80, 0x100, 0x10FFFF the length goes 6, 3, 2, 1 and
  // basis ends on 0x42.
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

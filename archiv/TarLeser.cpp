/*
 * Reads a tar archive front to back, one entry at a time, from a source that cannot seek.
 * Naechster skips what is left of the previous entry, gathers metadata records until the header
 * they belong to, and sets rest_ and polster_; LiesDaten then draws on rest_ until it reaches 0.
 * Naechster may be called early, which drops the unread data. Once ende_ is set, it returns
 * nothing more without touching the source. Malformed input is reported through Kaputt as a
 * DatenFehler.
 */
#include "archiv/TarLeser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "basis/Fehler.h"
#include "basis/Textform.h"

namespace varnek::archiv {

namespace {

constexpr std::size_t Block = 512;
// Metadata records larger than this are refused rather than held in memory.
constexpr std::uint64_t GrenzeName = 65536;
constexpr std::uint64_t GrenzePax = 1u << 20;

[[noreturn]] void Kaputt(const std::string& was) { throw basis::DatenFehler("tar: " + was); }

// A field filled to its full width has no terminating NUL, hence strnlen.
std::string Feld(const std::uint8_t* kopf, std::size_t pos, std::size_t laenge) {
  const char* p = reinterpret_cast<const char*>(kopf + pos);
  return std::string(p, strnlen(p, laenge));
}

// Octal with optional spaces/NULs around it, or GNU base-256 (high bit of the first byte).
std::uint64_t Zahl(const std::uint8_t* kopf, std::size_t pos, std::size_t laenge) {
  const std::uint8_t* p = kopf + pos;
  if (p[0] & 0x80) {
    if (p[0] & 0x40) Kaputt("Negative Grösse im Kopf.");
    // The two top bits are marker and sign, so the first byte gives six bits of value.
    std::uint64_t wert = p[0] & 0x3f;
    for (std::size_t i = 1; i < laenge; ++i) {
      if (wert >> 56) Kaputt("Zu grosse Zahl im Kopf.");
      wert = (wert << 8) | p[i];
    }
    return wert;
  }
  std::size_t i = 0;
  while (i < laenge && p[i] == ' ') ++i;
  std::uint64_t wert = 0;
  bool ziffern = false;
  for (; i < laenge && p[i] >= '0' && p[i] <= '7'; ++i) {
    // Each octal digit adds three bits, so the top three must still be free. The digits 1750 give
    // ((1 * 8 + 7) * 8 + 5) * 8 + 0 = 1000.
    if (wert >> 61) Kaputt("Zu grosse Zahl im Kopf.");
    wert = wert * 8 + (p[i] - '0');
    ziffern = true;
  }
  // Only spaces and NULs may follow; a field of nothing else counts as 0.
  for (; i < laenge; ++i)
    if (p[i] != ' ' && p[i] != 0) Kaputt("Ungültige Zahl im Kopf.");
  if (!ziffern && laenge && p[0] != 0 && p[0] != ' ') Kaputt("Ungültige Zahl im Kopf.");
  return wert;
}

bool PruefsummeStimmt(const std::uint8_t* kopf) {
  std::uint64_t gespeichert = Zahl(kopf, 148, 8);
  // The sum covers the header with its own checksum field, bytes 148 to 155, read as spaces.
  // Signed and unsigned bytes are both accepted: 0xC3 adds 195 to one sum and -61 to the other,
  // while pure ASCII gives the same in both.
  std::uint64_t ohne = 0;
  std::int64_t mit = 0;
  for (std::size_t i = 0; i < Block; ++i) {
    const std::uint8_t b = (i >= 148 && i < 156) ? ' ' : kopf[i];
    ohne += b;
    mit += static_cast<std::int8_t>(b);
  }
  return gespeichert == ohne || static_cast<std::int64_t>(gespeichert) == mit;
}

struct PaxWerte {
  std::optional<std::string> pfad, verweis;
  std::optional<std::uint64_t> groesse;
};

// Records "<länge> <schlüssel>=<wert>\n"; the length counts the whole record.
PaxWerte LiesPax(const std::string& daten) {
  PaxWerte w;
  std::size_t pos = 0;
  while (pos < daten.size()) {
    std::size_t i = pos;
    std::uint64_t laenge = 0;
    while (i < daten.size() && daten[i] >= '0' && daten[i] <= '9') {
      laenge = laenge * 10 + (daten[i] - '0');
      // Checking after each digit keeps laenge small, so the multiplication cannot overflow.
      if (laenge > daten.size()) Kaputt("Ungültiger pax-Eintrag.");
      ++i;
    }
    // The shortest record has its digits, a space, '=' and the newline, hence the 3. For "12
    // path=a/b\n" i stops at 2, and satz becomes the eight bytes "path=a/b".
    if (i == pos || i >= daten.size() || daten[i] != ' ' || laenge > daten.size() - pos || laenge < (i - pos) + 3 ||
        daten[pos + laenge - 1] != '\n')
      Kaputt("Ungültiger pax-Eintrag.");
    const std::string_view satz(daten.data() + i + 1, pos + laenge - 1 - (i + 1));
    const std::size_t gleich = satz.find('=');
    if (gleich == std::string_view::npos) Kaputt("Ungültiger pax-Eintrag.");
    const std::string_view schluessel = satz.substr(0, gleich);
    const std::string_view wert = satz.substr(gleich + 1);
    if (schluessel == "path") {
      w.pfad = std::string(wert);
    } else if (schluessel == "linkpath") {
      w.verweis = std::string(wert);
    } else if (schluessel == "size") {
      std::uint64_t g = 0;
      // Nineteen digits stay below 2^64, so the loop needs no overflow check.
      if (wert.empty() || wert.size() > 19) Kaputt("Ungültige pax-Grösse.");
      for (char c : wert) {
        if (c < '0' || c > '9') Kaputt("Ungültige pax-Grösse.");
        g = g * 10 + (c - '0');
      }
      w.groesse = g;
    }
    // Other keys are passed over, and for a repeated key the last value stands.
    pos += laenge;
  }
  return w;
}

}  // namespace

// A Typ of zero is shown as '0', which keeps a raw NUL out of the text.
std::string TarEintrag::Text() const {
  return basis::Textform("TarEintrag")
      .Feld("Name", Name)
      .Feld("Typ", std::string(1, Typ ? Typ : '0'))
      .Feld("Groesse", std::to_string(Groesse))
      .Feld("Verweisziel", Verweisziel)
      .Ende();
}

void TarLeser::LiesGenau(std::uint8_t* ziel, std::size_t n) {
  while (n) {
    const std::size_t k = quelle_.Lies({ziel, n});
    if (!k) Kaputt("Die Daten enden vorzeitig.");
    ziel += k;
    n -= k;
  }
}

// Returns false only when the source ends before the first byte; an end inside a block is an
// error.
bool TarLeser::LiesBlock(std::uint8_t* block) {
  std::size_t gelesen = 0;
  while (gelesen < Block) {
    const std::size_t k = quelle_.Lies({block + gelesen, Block - gelesen});
    if (!k) {
      if (gelesen == 0) return false;
      Kaputt("Die Daten enden vorzeitig.");
    }
    gelesen += k;
  }
  return true;
}

void TarLeser::Ueberspringe(std::uint64_t n) {
  std::array<std::uint8_t, 16384> puffer;
  while (n) {
    const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(n, puffer.size()));
    LiesGenau(puffer.data(), k);
    n -= k;
  }
}

std::string TarLeser::LiesMetadaten(std::uint64_t groesse, std::uint64_t grenze) {
  // Checked before the string is allocated, so a huge size in the header costs no memory.
  if (groesse > grenze) Kaputt("Zu grosser Metadaten-Eintrag.");
  std::string daten(static_cast<std::size_t>(groesse), '\0');
  LiesGenau(reinterpret_cast<std::uint8_t*>(daten.data()), daten.size());
  // The outer remainder turns 512 into 0: 700 bytes need 324 of padding, 1,024 need none.
  Ueberspringe((Block - groesse % Block) % Block);
  return daten;
}

std::size_t TarLeser::LiesDaten(std::span<std::uint8_t> ziel) {
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(rest_, ziel.size()));
  if (!n) return 0;
  const std::size_t k = quelle_.Lies(ziel.first(n));
  if (!k) Kaputt("Die Daten enden vorzeitig.");
  rest_ -= k;
  return k;
}

std::optional<TarEintrag> TarLeser::Naechster() {
  if (ende_) return std::nullopt;
  Ueberspringe(rest_ + polster_);
  rest_ = polster_ = 0;

  std::optional<std::string> langerName, langesZiel;
  PaxWerte pax;
  std::array<std::uint8_t, Block> kopf;
  for (;;) {
    if (!LiesBlock(kopf.data())) {
      if (langerName || langesZiel || pax.pfad || pax.groesse) Kaputt("Die Daten enden vorzeitig.");
      ende_ = true;
      return std::nullopt;
    }
    // The first zero block already ends the archive; whatever follows it stays unread.
    if (std::all_of(kopf.begin(), kopf.end(), [](std::uint8_t b) { return b == 0; })) {
      if (langerName || langesZiel || pax.pfad || pax.groesse) Kaputt("Die Daten enden vorzeitig.");
      ende_ = true;
      return std::nullopt;
    }
    if (!PruefsummeStimmt(kopf.data())) Kaputt("Die Prüfsumme eines Kopfes stimmt nicht.");

    const char typ = static_cast<char>(kopf[156]);
    std::uint64_t groesse = Zahl(kopf.data(), 124, 12);
    if (typ == 'L') {
      langerName = LiesMetadaten(groesse, GrenzeName);
      // The stored name may carry a terminating NUL, which must go before the NUL check below.
      langerName->resize(strnlen(langerName->data(), langerName->size()));
      continue;
    }
    if (typ == 'K') {
      langesZiel = LiesMetadaten(groesse, GrenzeName);
      langesZiel->resize(strnlen(langesZiel->data(), langesZiel->size()));
      continue;
    }
    if (typ == 'x') {
      const PaxWerte neu = LiesPax(LiesMetadaten(groesse, GrenzePax));
      if (neu.pfad) pax.pfad = neu.pfad;
      if (neu.verweis) pax.verweis = neu.verweis;
      if (neu.groesse) pax.groesse = neu.groesse;
      continue;
    }

    TarEintrag e;
    e.Typ = typ;
    // Only with this exact magic do bytes 345 to 499 count as a prefix: "usr" and "bin/a" then
    // give "usr/bin/a".
    const bool posix = std::memcmp(kopf.data() + 257, "ustar\0", 6) == 0;
    e.Name = Feld(kopf.data(), 0, 100);
    if (posix) {
      const std::string vorsatz = Feld(kopf.data(), 345, 155);
      if (!vorsatz.empty()) e.Name = vorsatz + "/" + e.Name;
    }
    e.Verweisziel = Feld(kopf.data(), 157, 100);
    // Later assignments win: the pax value over the long-name record, and that over the header
    // field.
    if (langerName) e.Name = *langerName;
    if (langesZiel) e.Verweisziel = *langesZiel;
    if (pax.pfad) e.Name = *pax.pfad;
    if (pax.verweis) e.Verweisziel = *pax.verweis;
    if (pax.groesse) groesse = *pax.groesse;
    if (e.Name.find('\0') != std::string::npos) Kaputt("Ein Name enthält ein Nullzeichen.");
    // Links, devices and FIFOs carry no data whatever their size field says.
    if (typ == '2' || typ == '3' || typ == '4' || typ == '6') groesse = 0;
    if (typ == 'S' && kopf[482]) {
      // GNU sparse files continue their map in further header blocks.
      std::array<std::uint8_t, Block> erweiterung;
      // The extension blocks lie before the data and are not counted in groesse, so they must be
      // consumed here; byte 504 tells whether another follows.
      do {
        if (!LiesBlock(erweiterung.data())) Kaputt("Die Daten enden vorzeitig.");
      } while (erweiterung[504]);
    }
    // The data and its padding must be skippable without the sum wrapping around to less.
    if (groesse > UINT64_MAX - Block) Kaputt("Zu grosse Zahl im Kopf.");
    e.Groesse = groesse;
    rest_ = groesse;
    polster_ = (Block - groesse % Block) % Block;
    return e;
  }
}

}  // namespace varnek::archiv

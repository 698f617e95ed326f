/*
 * Takes ASN.1 data apart one element at a time, with a position that moves on only after an
 * element has passed its checks. The full read checks tag, length and bounds; the variants that
 * expect a certain tag look ahead and then use it. Results are views into the caller's bytes,
 * which must therefore outlive them. The free functions turn the contents of an element into text,
 * a time or bits, and damage ends in one exception type throughout.
 */
#include "trust/Asn1Leser.h"

#include "basis/Fehler.h"

namespace varnek::trust {
namespace {

// Depth 32 is still read and 33 is refused. Both Innen and the recursion for indefinite lengths
// add one level.
constexpr int MaxTiefe = 32;

[[noreturn]] void Kaputt(const char* text) {
  std::string nachricht = "ASN.1: ";
  nachricht += text;
  throw basis::DatenFehler(nachricht);
}

// Does not check the range: the caller must have made sure that pos + n lies within t.
int Ziffern(std::span<const std::uint8_t> t, std::size_t pos, std::size_t n) {
  int wert = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (t[i] < '0' || t[i] > '9') Kaputt("Die Zeitangabe ist ungültig.");
    wert = wert * 10 + (t[i] - '0');
  }
  return wert;
}

}  // namespace

std::optional<std::uint8_t> Asn1Leser::NaechsterTag() const {
  if (Ende()) return std::nullopt;
  return daten_[pos_];
}

Asn1Element Asn1Leser::Lies() {
  if (tiefe_ > MaxTiefe) Kaputt("Die Daten sind zu tief verschachtelt.");
  const std::size_t start = pos_;
  // The position never passes the end, so this subtraction cannot wrap.
  const std::size_t rest = daten_.size() - pos_;
  if (rest < 2) Kaputt("Die Daten enden vorzeitig.");
  const std::uint8_t tag = daten_[pos_];
  if ((tag & 0x1F) == 0x1F) Kaputt("Mehrbyte-Tags werden nicht unterstützt.");
  std::size_t kopf = 2;
  const std::uint8_t l0 = daten_[pos_ + 1];
  if (l0 == 0x80) {
    // The end marker is found by stepping over inner elements, which only a constructed element
    // has (bit 0x20).
    if (!ber_ || !(tag & 0x20)) Kaputt("Unbestimmte Länge ist hier nicht erlaubt.");
    Asn1Leser innen(daten_.subspan(pos_ + 2), ber_, tiefe_ + 1);
    while (true) {
      if (innen.daten_.size() - innen.pos_ < 2) Kaputt("Die Endmarke fehlt.");
      // Looked at before reading, since 00 00 would otherwise pass as an empty element with tag 0.
      if (innen.daten_[innen.pos_] == 0 && innen.daten_[innen.pos_ + 1] == 0) break;
      innen.Lies();
    }
    // The inner reader began at 0, so its position is the content length. For 30 80 04 01 07 00 00
    // it is 3, and the whole is 2 + 3 + 2 = 7 bytes.
    Asn1Element e{tag, daten_.subspan(pos_ + 2, innen.pos_), daten_.subspan(pos_, 2 + innen.pos_ + 2)};
    pos_ += 2 + innen.pos_ + 2;
    return e;
  }
  std::uint64_t laenge = l0;
  if (l0 & 0x80) {
    const std::size_t n = l0 & 0x7F;
    // Eight bytes are what the 64-bit length can hold, and all of them must be present before the
    // loop reads them.
    if (n > 8 || rest < 2 + n) Kaputt("Die Längenangabe ist ungültig.");
    laenge = 0;
    for (std::size_t i = 0; i < n; ++i) laenge = (laenge << 8) | daten_[pos_ + 2 + i];
    // DER wants the shortest form: 82 00 80 has a leading zero, and 81 05 should be plain 05.
    if (!ber_ && (daten_[pos_ + 2] == 0 || laenge < 0x80)) Kaputt("Die Länge ist nicht in DER-Form.");
    kopf += n;
  }
  // Compared by subtraction, because adding a huge length to the header size could wrap and pass.
  if (laenge > rest - kopf) Kaputt("Ein Element reicht über das Ende der Daten.");
  const std::size_t l = static_cast<std::size_t>(laenge);
  Asn1Element e{tag, daten_.subspan(start + kopf, l), daten_.subspan(start, kopf + l)};
  pos_ += kopf + l;
  return e;
}

Asn1Element Asn1Leser::Lies(std::uint8_t tag) {
  if (NaechsterTag() != tag) Kaputt("Ein erwartetes Element fehlt.");
  return Lies();
}

// When another tag follows, the position stays put, so the caller can try the next optional
// element. A matching but damaged element still throws.
std::optional<Asn1Element> Asn1Leser::LiesWenn(std::uint8_t tag) {
  if (NaechsterTag() != tag) return std::nullopt;
  return Lies();
}

void Asn1Leser::ErwarteEnde() const {
  if (!Ende()) Kaputt("Nach dem Ende folgen weitere Daten.");
}

std::string Asn1Oid(std::span<const std::uint8_t> inhalt) {
  // A set top bit means that more bytes follow, so the last byte must not have it.
  if (inhalt.empty() || inhalt.back() & 0x80) Kaputt("Ein Objektbezeichner ist ungültig.");
  std::string text;
  std::uint64_t wert = 0;
  bool erster = true;
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    if (wert == 0 && inhalt[i] == 0x80) Kaputt("Ein Objektbezeichner ist ungültig.");
    // Checked before the shift, which would otherwise push out high bits unnoticed.
    if (wert > (UINT64_MAX >> 7)) Kaputt("Ein Objektbezeichner ist zu gross.");
    wert = (wert << 7) | (inhalt[i] & 0x7F);
    if (inhalt[i] & 0x80) continue;
    if (erster) {
      // The first number packs two parts as 40 * a + b: 0x2A is 42 and gives "1.2". From 80 on a
      // is 2, so there b may exceed 39.
      const std::uint64_t a = wert < 40 ? 0 : wert < 80 ? 1 : 2;
      text = std::to_string(a);
      text += '.';
      text += std::to_string(wert - 40 * a);
      erster = false;
    } else {
      text += '.';
      text += std::to_string(wert);
    }
    wert = 0;
  }
  return text;
}

std::chrono::sys_seconds Asn1Zeit(const Asn1Element& e) {
  const auto t = e.Inhalt;
  int jahr = 0;
  std::size_t p = 0;
  if (e.Tag == asn1::UtcTime) {
    if (t.size() != 13 || t[12] != 'Z') Kaputt("Die Zeitangabe ist ungültig.");
    jahr = Ziffern(t, 0, 2);
    jahr += jahr >= 50 ? 1900 : 2000;
    p = 2;
  } else if (e.Tag == asn1::GeneralizedTime) {
    if (t.size() < 15 || t.back() != 'Z') Kaputt("Die Zeitangabe ist ungültig.");
    jahr = Ziffern(t, 0, 4);
    p = 4;
    if (t.size() > 15) {  // fractional seconds, ignored
      if (t[14] != '.' || t.size() < 17) Kaputt("Die Zeitangabe ist ungültig.");
      Ziffern(t, 15, t.size() - 16);
    }
  } else {
    Kaputt("Eine Zeitangabe wird erwartet.");
  }
  const int monat = Ziffern(t, p, 2), tag = Ziffern(t, p + 2, 2), stunde = Ziffern(t, p + 4, 2),
            minute = Ziffern(t, p + 6, 2), sekunde = Ziffern(t, p + 8, 2);
  using namespace std::chrono;
  const year_month_day datum{year(jahr), month(static_cast<unsigned>(monat)), day(static_cast<unsigned>(tag))};
  // ok() knows month lengths and leap years, so 30 February is refused. Second 60 is refused as
  // well.
  if (!datum.ok() || stunde > 23 || minute > 59 || sekunde > 59) Kaputt("Die Zeitangabe ist ungültig.");
  return sys_days(datum) + hours(stunde) + minutes(minute) + seconds(sekunde);
}

std::span<const std::uint8_t> Asn1Bits(const Asn1Element& e) {
  if (e.Tag != asn1::BitString || e.Inhalt.empty() || e.Inhalt[0] != 0) Kaputt("Eine Bitfolge ist ungültig.");
  return e.Inhalt.subspan(1);
}

}  // namespace varnek::trust

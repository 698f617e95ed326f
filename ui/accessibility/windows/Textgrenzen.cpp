#include "ui/accessibility/windows/Textgrenzen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Leerraum.h"
#include "basis/Pfad.h"

namespace varnek::ui {

namespace {

constexpr std::int32_t kGroesste = std::numeric_limits<std::int32_t>::max();

std::int32_t Klemme(std::int64_t x, std::int64_t unten, std::int64_t oben) noexcept {
  return static_cast<std::int32_t>(std::clamp(x, unten, oben));
}

}  // namespace

Textgrenzen::Textgrenzen(std::u16string_view text, ITextfragen* fragen) noexcept
    : text_(text.substr(0, static_cast<std::size_t>(kGroesste))),
      laenge_(static_cast<std::int32_t>(text_.size())),
      fragen_(fragen) {}

bool Textgrenzen::Hoch(std::int32_t i) const noexcept {
  return i >= 0 && i < laenge_ && text_[static_cast<std::size_t>(i)] >= 0xD800 &&
         text_[static_cast<std::size_t>(i)] <= 0xDBFF;
}
bool Textgrenzen::Tief(std::int32_t i) const noexcept {
  return i >= 0 && i < laenge_ && text_[static_cast<std::size_t>(i)] >= 0xDC00 &&
         text_[static_cast<std::size_t>(i)] <= 0xDFFF;
}
bool Textgrenzen::Leer(std::int32_t i) const noexcept {
  return basis::IstLeerraum(static_cast<char32_t>(text_[static_cast<std::size_t>(i)]));
}

// Positions below 0 count as 0: stored positions never are, but the tree's answers may be.
std::int32_t Textgrenzen::ZeichenAnfang(std::int32_t i) const noexcept {
  if (i > 0 && i < laenge_ && Tief(i) && Hoch(i - 1)) return i - 1;
  return std::clamp(i, 0, laenge_);
}

std::int32_t Textgrenzen::ZeichenEnde(std::int32_t i) const noexcept {
  if (i > 0 && i < laenge_ && Tief(i) && Hoch(i - 1)) return i + 1;
  return std::clamp(i, 0, laenge_);
}

std::int32_t Textgrenzen::NaechstesZeichen(std::int32_t i) const noexcept {
  if (i >= laenge_) return laenge_;
  if (i < 0) return 0;
  if (i + 1 >= laenge_) return i + 1;
  return Hoch(i) && Tief(i + 1) ? i + 2 : i + 1;
}

std::int32_t Textgrenzen::VorigesZeichen(std::int32_t i) const noexcept {
  i = std::min(i, laenge_);
  if (i <= 1) return 0;
  return Tief(i - 1) && Hoch(i - 2) ? i - 2 : i - 1;
}

std::int32_t Textgrenzen::WortAnfang(std::int32_t i) const noexcept {
  std::int32_t p = std::clamp(i, 0, laenge_);
  while (p > 0 && !Leer(p - 1)) --p;
  return p;
}

std::int32_t Textgrenzen::WortEnde(std::int32_t i) const noexcept {
  if (i >= laenge_) return laenge_;
  std::int32_t p = std::max(i, 0);
  while (p < laenge_ && !Leer(p)) ++p;
  return p;
}

std::int32_t Textgrenzen::NaechsterWortanfang(std::int32_t i) const noexcept {
  std::int32_t p = WortEnde(i);
  while (p < laenge_ && Leer(p)) ++p;
  return p;
}

std::int32_t Textgrenzen::VorigerWortanfang(std::int32_t i) const noexcept {
  std::int32_t p = std::clamp(i, 0, laenge_);
  while (p > 0 && Leer(p - 1)) --p;
  while (p > 0 && !Leer(p - 1)) --p;
  return p;
}

std::int32_t Textgrenzen::ZeilenAnfang(std::int32_t i) const noexcept {
  std::int32_t p = std::clamp(i, 0, laenge_);
  while (p > 0 && !Lf(p - 1)) --p;
  return p;
}

std::int32_t Textgrenzen::ZeilenEnde(std::int32_t i) const noexcept {
  std::int32_t p = std::clamp(i, 0, laenge_);
  while (p < laenge_ && !Lf(p)) ++p;
  return p;
}

Textspanne Textgrenzen::Begrenze(std::int64_t a, std::int64_t b) const noexcept {
  const std::int32_t s = Klemme(a, 0, laenge_);
  return {s, Klemme(b, s, laenge_)};
}

Textspanne Textgrenzen::Lauf(std::int32_t i) {
  if (fragen_)
    if (const std::optional<Attributlauf> a = fragen_->Attribute(i)) return Begrenze(a->Lauf.Anfang, a->Lauf.Ende);
  return {0, laenge_};
}

Textspanne Textgrenzen::Zeile(std::int32_t i) {
  if (fragen_)
    if (const std::optional<Textspanne> z = fragen_->Zeile(i)) return Begrenze(z->Anfang, z->Ende);
  return {ZeilenAnfang(i), ZeilenEnde(i)};
}

Textspanne Textgrenzen::Absatz(std::int32_t i) {
  if (fragen_)
    if (const std::optional<Textspanne> z = fragen_->Absatz(i)) return Begrenze(z->Anfang, z->Ende);
  return {ZeilenAnfang(i), ZeilenEnde(i)};
}

Textspanne Textgrenzen::Bereich(std::int64_t anfang, std::int64_t ende) const noexcept {
  const std::int64_t s = std::clamp<std::int64_t>(anfang, 0, kGroesste);
  return Normalisiere({static_cast<std::int32_t>(s), Klemme(ende, s, kGroesste)});
}

Textspanne Textgrenzen::Normalisiere(Textspanne b) const noexcept {
  std::int32_t ende = std::clamp(b.Ende, 0, laenge_);
  const std::int32_t s0 = std::clamp(b.Anfang, 0, ende);
  const std::int32_t anfang = ZeichenAnfang(s0);
  ende = ende != s0 ? ZeichenEnde(ende) : anfang;
  return {anfang, ende};
}

Textspanne Textgrenzen::Umfasse(Textspanne b, std::int32_t einheit) {
  b = Normalisiere(b);
  Textspanne neu;
  switch (static_cast<Texteinheit>(einheit)) {
    case Texteinheit::Zeichen: {
      const std::int32_t s = ZeichenAnfang(b.Anfang);
      neu = {s, NaechstesZeichen(s)};
      break;
    }
    case Texteinheit::Format: neu = Lauf(b.Anfang); break;
    case Texteinheit::Wort: neu = {WortAnfang(b.Anfang), WortEnde(b.Anfang)}; break;
    case Texteinheit::Zeile: neu = Zeile(b.Anfang); break;
    case Texteinheit::Absatz: neu = Absatz(b.Anfang); break;
    default: neu = {0, laenge_}; break;
  }
  // A run or line the tree reports may end inside a pair.
  return Normalisiere(neu);
}

// Backwards over runs, lines or paragraphs: to the start of the unit, or of the one before when
// the position is at a start already.
std::int32_t Textgrenzen::Vor(std::int32_t p, Textspanne (Textgrenzen::*spanne)(std::int32_t)) {
  const std::int32_t s = (this->*spanne)(p).Anfang;
  if (s < p) return s;
  return p > 0 ? (this->*spanne)(p - 1).Anfang : 0;
}

std::int32_t Textgrenzen::Schiebe(std::int32_t& position, std::int32_t einheit, std::int32_t anzahl) {
  if (anzahl == 0) return 0;
  const bool vor = anzahl > 0;
  const std::int64_t schritte =
      std::min<std::int64_t>(anzahl == std::numeric_limits<std::int32_t>::min() ? kGroesste : std::abs(anzahl),
                             static_cast<std::int64_t>(laenge_) + 1);
  const auto hinterEnde = [this](std::int32_t e) { return e < laenge_ && Lf(e) ? e + 1 : e; };
  std::int32_t p = position;
  std::int32_t gezaehlt = 0;
  for (std::int64_t k = 0; k < schritte; ++k) {
    std::int32_t q;
    switch (static_cast<Texteinheit>(einheit)) {
      case Texteinheit::Zeichen: q = vor ? NaechstesZeichen(p) : VorigesZeichen(p); break;
      case Texteinheit::Format: q = vor ? std::max(p, Lauf(p).Ende) : Vor(p, &Textgrenzen::Lauf); break;
      case Texteinheit::Wort: q = vor ? NaechsterWortanfang(p) : VorigerWortanfang(p); break;
      case Texteinheit::Zeile: q = vor ? hinterEnde(Zeile(p).Ende) : Vor(p, &Textgrenzen::Zeile); break;
      case Texteinheit::Absatz: q = vor ? hinterEnde(Absatz(p).Ende) : Vor(p, &Textgrenzen::Absatz); break;
      default: q = vor ? laenge_ : 0; break;
    }
    if (q == p) break;
    p = q;
    ++gezaehlt;
  }
  position = p;
  return vor ? gezaehlt : -gezaehlt;
}

std::int32_t Textgrenzen::Bewege(Textspanne& b, std::int32_t einheit, std::int32_t anzahl) {
  b = Normalisiere(b);
  const bool voll = b.Anfang < b.Ende;
  if (voll) b = Umfasse(b, einheit);
  std::int32_t p = b.Anfang;
  const std::int32_t bewegt = Schiebe(p, einheit, anzahl);
  b = Normalisiere({p, p});
  if (voll) b = Umfasse(b, einheit);
  return bewegt;
}

std::int32_t Textgrenzen::BewegeEnde(Textspanne& b, std::int32_t endpunkt, std::int32_t einheit, std::int32_t anzahl) {
  b = Normalisiere(b);
  std::int32_t p = endpunkt == 0 ? b.Anfang : b.Ende;
  const std::int32_t bewegt = Schiebe(p, einheit, anzahl);
  Setze(b, endpunkt, p);
  return bewegt;
}

void Textgrenzen::Setze(Textspanne& b, std::int32_t endpunkt, std::int64_t position) const noexcept {
  const std::int32_t p = Klemme(position, 0, laenge_);
  if (endpunkt == 0) {
    b.Anfang = p;
    if (b.Ende < b.Anfang) b.Ende = p;
  } else {
    b.Ende = p;
    if (b.Ende < b.Anfang) b.Anfang = p;
  }
  b = Normalisiere(b);
}

std::u16string Textgrenzen::Ausschnitt(Textspanne b, std::int32_t hoechstens) const {
  if (hoechstens < -1)
    throw basis::ArgumentFehler("Die Höchstlänge ist -1 (unbegrenzt) oder nicht negativ.", "maxLength");
  b = Normalisiere(b);
  std::int32_t n = b.Ende - b.Anfang;
  if (hoechstens >= 0 && hoechstens < n) {
    n = hoechstens;
    if (n > 0 && Hoch(b.Anfang + n - 1) && Tief(b.Anfang + n)) --n;
  }
  return std::u16string(text_.substr(static_cast<std::size_t>(b.Anfang), static_cast<std::size_t>(n)));
}

std::optional<Textspanne> Textgrenzen::Suche(Textspanne b, std::u16string_view gesucht, bool rueckwaerts,
                                             bool ohneFall) const {
  if (gesucht.empty()) return std::nullopt;
  b = Normalisiere(b);
  const std::u16string_view heu =
      text_.substr(static_cast<std::size_t>(b.Anfang), static_cast<std::size_t>(b.Ende - b.Anfang));
  if (gesucht.size() > heu.size()) return std::nullopt;
  const auto gleich = [ohneFall](char16_t a, char16_t c) {
    return a == c || (ohneFall && basis::Grossbuchstabe(a) == basis::Grossbuchstabe(c));
  };
  const auto passt = [&](std::size_t k) {
    for (std::size_t j = 0; j < gesucht.size(); ++j)
      if (!gleich(heu[k + j], gesucht[j])) return false;
    return true;
  };
  const std::size_t letzte = heu.size() - gesucht.size();
  std::optional<std::size_t> fund;
  if (rueckwaerts) {
    for (std::size_t k = letzte + 1; k-- > 0;)
      if (passt(k)) {
        fund = k;
        break;
      }
  } else {
    for (std::size_t k = 0; k <= letzte; ++k)
      if (passt(k)) {
        fund = k;
        break;
      }
  }
  if (!fund) return std::nullopt;
  const auto anfang = static_cast<std::int32_t>(b.Anfang + static_cast<std::int64_t>(*fund));
  return Textspanne{anfang, anfang + static_cast<std::int32_t>(gesucht.size())};
}

std::optional<Textspanne> Textgrenzen::SucheAttribut(Textspanne b, std::int32_t attribut, const UiaWert& gesucht,
                                                     bool rueckwaerts) {
  b = Normalisiere(b);
  if (!UiaTextattribute::Bekannt(attribut) || IstLeer(gesucht)) return std::nullopt;
  std::vector<Textspanne> treffer;
  std::int32_t p = b.Anfang;
  for (std::int32_t laeufe = 0; p < b.Ende && laeufe < HoechsteLaeufe; ++laeufe) {
    const std::optional<Attributlauf> a = fragen_ ? fragen_->Attribute(p) : std::nullopt;
    if (!a) return std::nullopt;
    const std::int32_t weiter = std::clamp(a->Lauf.Ende, p + 1, b.Ende);
    if (UiaTextattribute::Wert(attribut, a->Attribute) == gesucht) {
      if (!treffer.empty() && treffer.back().Ende == p)
        treffer.back().Ende = weiter;
      else
        treffer.push_back({p, weiter});
    }
    p = weiter;
  }
  if (treffer.empty()) return std::nullopt;
  const Textspanne t = rueckwaerts ? treffer.back() : treffer.front();
  std::int32_t e = std::min(t.Ende, laenge_);
  while (e > t.Anfang && Lf(e - 1)) --e;
  return Textspanne{t.Anfang, e};
}

Attributantwort Textgrenzen::Attributwert(Textspanne b, std::int32_t attribut) {
  using A = Antwortart;
  b = Normalisiere(b);
  if (!UiaTextattribute::Bekannt(attribut)) return {A::NichtUnterstuetzt, {}};
  std::int32_t p = b.Anfang;
  UiaWert vorher;
  for (std::int32_t laeufe = 1;; ++laeufe) {
    const std::optional<Attributlauf> a = fragen_ ? fragen_->Attribute(p) : std::nullopt;
    if (!a) return {A::NichtUnterstuetzt, {}};
    UiaWert wert = UiaTextattribute::Wert(attribut, a->Attribute);
    if (laeufe > 1 && wert != vorher) return {A::Gemischt, {}};
    const std::int32_t e = a->Lauf.Ende;
    if (p >= e || e >= b.Ende || laeufe > HoechsteLaeufe - 1) return {A::Wert, std::move(wert)};
    vorher = std::move(wert);
    p = e;
  }
}

namespace UiaTextattribute {

namespace {

std::int32_t Farbe(std::optional<std::uint32_t> argb, std::int32_t ohne) {
  if (!argb) return ohne;
  const std::uint32_t r = (*argb >> 16) & 0xFF, g = (*argb >> 8) & 0xFF, b = *argb & 0xFF;
  return static_cast<std::int32_t>(r + g * 256 + b * 65536);
}

}  // namespace

bool Bekannt(std::int32_t attribut) noexcept {
  switch (attribut) {
    case 40001:
    case 40005:
    case 40006:
    case 40007:
    case 40008:
    case 40014:
    case 40016:
    case 40017:
    case 40026:
    case 40030: return true;
    default: return false;
  }
}

UiaWert Wert(std::int32_t attribut, const Textattribute& a) {
  switch (attribut) {
    case 40001: return Farbe(a.Hintergrund, 0xFFFFFF);
    case 40005:
      if (a.Schrift.empty()) return {};
      return a.Schrift;
    case 40006:
      if (!std::isfinite(a.Groesse)) return {};
      return a.Groesse * 72 / 96;
    case 40007: return a.Gewicht;
    case 40008: return Farbe(a.Vordergrund, 0);
    case 40014: return a.Kursiv;
    case 40016: return a.Verschiebung == 2;
    case 40017: return a.Verschiebung == 1;
    case 40026: return std::int32_t{(a.Zierde & 2) != 0 ? 1 : 0};
    case 40030: return std::int32_t{(a.Zierde & 1) != 0 ? 1 : 0};
    default: return {};
  }
}

}  // namespace UiaTextattribute

}  // namespace varnek::ui

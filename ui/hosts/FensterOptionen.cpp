/*
 * Keeps the requested window size as given and limits it only on reading, while equality, hash and
 * text work on the raw fields.
 */
#include "ui/hosts/FensterOptionen.h"

#include <cmath>
#include <functional>

#include "basis/Textform.h"

namespace varnek::ui {

double FensterOptionen::Begrenze(double wert, double ersatz) noexcept {
  // This test has to come first: NaN fails both comparisons below and would be returned unchanged,
  // and infinity would become 100000 instead of ersatz.
  if (!std::isfinite(wert)) return ersatz;
  if (wert < 1) return 1;
  if (wert > 100000) return 100000;
  return wert;
}

Size FensterOptionen::BegrenzteGroesse() const noexcept { return {Begrenze(Breite, 800), Begrenze(Hoehe, 600)}; }

bool FensterOptionen::operator==(const FensterOptionen& o) const {
  // Compares unlimited sizes, so widths 0.5 and 1 differ although both are limited to 1.
  return Titel == o.Titel && GleichOderNaN(Breite, o.Breite) && GleichOderNaN(Hoehe, o.Hoehe) &&
         ImTaskleiste == o.ImTaskleiste && UeberAllen == o.UeberAllen && OhneRahmen == o.OhneRahmen &&
         OhneAktivierung == o.OhneAktivierung;
}

std::size_t FensterOptionen::Hash() const {
  std::size_t h = Titel ? std::hash<std::u16string>{}(*Titel) : 0x51;
  h = HashVerbinde(h, HashDouble(Breite));
  h = HashVerbinde(h, HashDouble(Hoehe));
  // One bit per switch keeps the combinations apart: the defaults give 1, and adding UeberAllen
  // gives 3.
  const std::size_t flags =
      (ImTaskleiste ? 1u : 0u) | (UeberAllen ? 2u : 0u) | (OhneRahmen ? 4u : 0u) | (OhneAktivierung ? 8u : 0u);
  return HashVerbinde(h, flags);
}

std::string FensterOptionen::Text() const {
  return basis::Textform("FensterOptionen")
      .Feld("Titel", Titel)
      .Feld("Breite", Breite)
      .Feld("Hoehe", Hoehe)
      .Feld("ImTaskleiste", ImTaskleiste)
      .Feld("UeberAllen", UeberAllen)
      .Feld("OhneRahmen", OhneRahmen)
      .Feld("OhneAktivierung", OhneAktivierung)
      .Feld("BegrenzteGroesse", BegrenzteGroesse())
      .Ende();
}

}  // namespace varnek::ui

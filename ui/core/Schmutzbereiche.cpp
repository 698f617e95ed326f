#include "ui/core/Schmutzbereiche.h"

#include <limits>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {
double Flaeche(const Rect& r) { return r.Width * r.Height; }
}  // namespace

Schmutzbereiche::Schmutzbereiche(std::int32_t hoechstzahl) {
  if (hoechstzahl < 1) throw basis::BereichFehler("hoechstzahl");
  feld_.resize(static_cast<std::size_t>(hoechstzahl));
}

bool Schmutzbereiche::Lohnt(const Rect& a, const Rect& b) { return Flaeche(a) + Flaeche(b) >= Flaeche(a.Union(b)); }

void Schmutzbereiche::Melde(const Rect& r) {
  if (!(r.Width > 0 && r.Height > 0)) return;
  std::int32_t gewaehlt = -1;
  for (std::int32_t i = 0; i < anzahl_; ++i)
    if (Lohnt(feld_[i], r)) {
      gewaehlt = i;
      break;
    }
  if (gewaehlt < 0) {
    if (anzahl_ < Hoechstzahl()) {
      feld_[anzahl_++] = r;
      return;
    }
    double wenigste = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 0; i < anzahl_; ++i) {
      const double zuwachs = Flaeche(feld_[i].Union(r)) - Flaeche(feld_[i]);
      if (gewaehlt < 0 || zuwachs < wenigste) {
        wenigste = zuwachs;
        gewaehlt = i;
      }
    }
  }
  feld_[gewaehlt] = feld_[gewaehlt].Union(r);
  for (bool weiter = true; weiter;) {
    weiter = false;
    for (std::int32_t j = 0; j < anzahl_; ++j) {
      if (j == gewaehlt || !Lohnt(feld_[j], feld_[gewaehlt])) continue;
      feld_[gewaehlt] = feld_[gewaehlt].Union(feld_[j]);
      const std::int32_t letzter = --anzahl_;
      feld_[j] = feld_[letzter];
      feld_[letzter] = Rect{};
      if (gewaehlt == letzter) gewaehlt = j;
      weiter = true;
      break;
    }
  }
}

void Schmutzbereiche::Leere() {
  for (std::int32_t i = 0; i < anzahl_; ++i) feld_[i] = Rect{};
  anzahl_ = 0;
}

}  // namespace varnek::ui

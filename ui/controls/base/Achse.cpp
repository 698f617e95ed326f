#include "ui/controls/base/Achse.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/base/Saettigung.h"

namespace varnek::ui {

namespace {
double Klemme(double v, double min, double max) { return std::min(std::max(v, min), max); }
}  // namespace

void Achse::Bereite(std::span<const std::shared_ptr<DefinitionBase>> definitionen, double verfuegbar) {
  anzahl_ = std::max<std::int32_t>(1, static_cast<std::int32_t>(definitionen.size()));
  if (spuren_.size() < static_cast<std::size_t>(anzahl_)) spuren_.resize(static_cast<std::size_t>(anzahl_));
  unendlich_ = verfuegbar == INFINITY;
  if (definitionen.empty()) {
    spuren_[0] = Spur{};
    return;
  }
  for (std::int32_t i = 0; i < anzahl_; ++i) {
    const DefinitionBase& d = *definitionen[static_cast<std::size_t>(i)];
    Spur& s = spuren_[static_cast<std::size_t>(i)];
    s.Art = d.Laenge().Einheit();
    s.Wert = d.Laenge().Value();
    s.Min = d.Minimum();
    s.Max = std::max(s.Min, d.Maximum());
    s.Inhalt = 0;
    s.Versatz = 0;
    s.Boden = s.Min;
    s.Gefroren = false;
    s.Groesse = s.Art == GridUnitType::Pixel ? Klemme(s.Wert, s.Min, s.Max) : s.Min;
  }
}

bool Achse::HatStern(std::int32_t erste, std::int32_t anzahl) const noexcept {
  if (unendlich_) return false;
  for (std::int32_t i = erste; i < erste + anzahl; ++i)
    if (spuren_[static_cast<std::size_t>(i)].Art == GridUnitType::Star) return true;
  return false;
}

bool Achse::WieAuto(std::int32_t spur) const noexcept {
  const GridUnitType art = spuren_[static_cast<std::size_t>(spur)].Art;
  return art == GridUnitType::Auto || (art == GridUnitType::Star && unendlich_);
}

double Achse::Summe(std::int32_t erste, std::int32_t anzahl) const noexcept {
  double summe = 0;
  for (std::int32_t i = erste; i < erste + anzahl; ++i)
    summe = Saettigung::Summe(summe, spuren_[static_cast<std::size_t>(i)].Groesse);
  return summe;
}

double Achse::Platz(std::int32_t erste, std::int32_t anzahl) const noexcept {
  for (std::int32_t i = erste; i < erste + anzahl; ++i)
    if (WieAuto(i)) return INFINITY;
  return Summe(erste, anzahl);
}

void Achse::Erweitere(std::int32_t erste, std::int32_t anzahl, double gewuenscht) noexcept {
  if (anzahl == 1) {
    Spur& s = spuren_[static_cast<std::size_t>(erste)];
    if (s.Art == GridUnitType::Star) s.Inhalt = std::max(s.Inhalt, gewuenscht);
    if (WieAuto(erste)) s.Groesse = Klemme(std::max(s.Groesse, gewuenscht), s.Min, s.Max);
    return;
  }
  double ueberschuss = gewuenscht - Summe(erste, anzahl);
  for (std::int32_t runde = 0; runde < anzahl && ueberschuss > 0; ++runde) {
    std::int32_t zahl = 0;
    for (std::int32_t i = erste; i < erste + anzahl; ++i)
      if (WieAuto(i) && spuren_[static_cast<std::size_t>(i)].Groesse < spuren_[static_cast<std::size_t>(i)].Max) ++zahl;
    if (zahl == 0) break;
    const double anteil = ueberschuss / zahl;
    double zugelegt = 0;
    for (std::int32_t i = erste; i < erste + anzahl; ++i) {
      Spur& s = spuren_[static_cast<std::size_t>(i)];
      if (!WieAuto(i) || !(s.Groesse < s.Max)) continue;
      const double neu = std::min(Saettigung::Summe(s.Groesse, anteil), s.Max);
      zugelegt += neu - s.Groesse;
      s.Groesse = neu;
    }
    ueberschuss -= zugelegt;
  }
}

void Achse::Verteile(double laenge) noexcept {
  const auto n = static_cast<std::size_t>(anzahl_);
  for (std::size_t i = 0; i < n; ++i) spuren_[i].Gefroren = spuren_[i].Art != GridUnitType::Star;
  for (std::size_t runde = 0; runde < n + 1; ++runde) {
    double fest = 0, gewicht = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (spuren_[i].Gefroren)
        fest = Saettigung::Summe(fest, spuren_[i].Groesse);
      else
        gewicht = Saettigung::Summe(gewicht, spuren_[i].Wert);
    }
    double rest = laenge - fest;
    if (rest == rest) rest = std::max(0.0, rest);
    auto anteil = [&](const Spur& s) { return gewicht > 0 ? s.Wert / gewicht * rest : 0.0; };
    double gehoben = 0, gesenkt = 0;
    for (std::size_t i = 0; i < n; ++i) {
      Spur& s = spuren_[i];
      if (s.Gefroren) continue;
      const double a = anteil(s);
      s.Groesse = Klemme(a, s.Boden, s.Max);
      if (a < s.Groesse)
        gehoben = Saettigung::Summe(gehoben, s.Groesse - a);
      else
        gesenkt = Saettigung::Summe(gesenkt, a - s.Groesse);
    }
    const double saldo = gehoben - gesenkt;
    if (saldo == 0) break;
    bool eingefroren = false;
    for (std::size_t i = 0; i < n; ++i) {
      Spur& s = spuren_[i];
      if (s.Gefroren) continue;
      const double a = anteil(s);
      if (saldo > 0 ? a < s.Groesse : a > s.Groesse) s.Gefroren = eingefroren = true;
    }
    if (!eingefroren) break;
  }
}

double Achse::SchliesseMessenAb() noexcept {
  double summe = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(anzahl_); ++i) {
    Spur& s = spuren_[i];
    const bool stern = s.Art == GridUnitType::Star;
    summe = Saettigung::Summe(summe, !stern || unendlich_ ? s.Groesse : Klemme(s.Inhalt, s.Min, s.Max));
    if (stern && unendlich_) s.Inhalt = s.Groesse;
  }
  return summe;
}

void Achse::Ordne(double laenge) noexcept {
  const auto n = static_cast<std::size_t>(anzahl_);
  for (std::size_t i = 0; i < n; ++i) {
    Spur& s = spuren_[i];
    // The floor stays below the maximum, so no track is clamped into an empty range.
    s.Boden = s.Art == GridUnitType::Star && unendlich_ ? std::min(std::max(s.Inhalt, s.Min), s.Max) : s.Min;
  }
  Verteile(laenge);
  double versatz = 0;
  for (std::size_t i = 0; i < n; ++i) {
    spuren_[i].Versatz = versatz;
    versatz = Saettigung::Summe(versatz, spuren_[i].Groesse);
  }
}

void Achse::Schreibe(std::span<const std::shared_ptr<DefinitionBase>> definitionen) const noexcept {
  const std::size_t n = std::min(definitionen.size(), static_cast<std::size_t>(anzahl_));
  for (std::size_t i = 0; i < n; ++i) {
    definitionen[i]->tatsaechlich_ = spuren_[i].Groesse;
    definitionen[i]->offset_ = spuren_[i].Versatz;
  }
}

}  // namespace varnek::ui

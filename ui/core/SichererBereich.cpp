#include "ui/core/SichererBereich.h"

#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {

namespace {
double Groessere(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return a > b ? a : b;
}
const VarnekObject& Pruefe(const VarnekObject* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return *element;
}
}  // namespace

template <typename T>
void SichererBereich::Geaendert(VarnekObject& o, const T&, const T&) {
  if (Fensterwurzel* r = FensterwurzelVon(&o)) r->EinzuegeGeaendert();
}

bool SichererBereich::GetRandZuRand(const VarnekObject* element) {
  return Pruefe(element).GetValue(RandZuRandProperty);
}

TastaturAnpassung SichererBereich::GetTastaturAnpassung(const VarnekObject* element) {
  return Pruefe(element).GetValue(TastaturAnpassungProperty);
}

Thickness SichererBereich::GetEinzuege(const VarnekObject* element) {
  return Pruefe(element).GetValue(EinzuegeProperty);
}

double SichererBereich::Sauber(double wert) {
  if (!std::isfinite(wert) || !(wert > 0)) return 0;
  return wert > 100000 ? 100000 : wert;
}

Thickness SichererBereich::Saubere(const Thickness& t) {
  return {Sauber(t.Left), Sauber(t.Top), Sauber(t.Right), Sauber(t.Bottom)};
}

Thickness SichererBereich::Groesser(const Thickness& a, const Thickness& b) {
  return {Groessere(a.Left, b.Left), Groessere(a.Top, b.Top), Groessere(a.Right, b.Right),
          Groessere(a.Bottom, b.Bottom)};
}

Thickness SichererBereich::Abzug(const Thickness& a, const Thickness& b) {
  auto ab = [](double x, double y) {
    const double d = x - y;
    return d > 0 ? d : 0.0;
  };
  return {ab(a.Left, b.Left), ab(a.Top, b.Top), ab(a.Right, b.Right), ab(a.Bottom, b.Bottom)};
}

Fensterwurzel* SichererBereich::FensterwurzelVon(const VarnekObject* element) {
  auto* v = dynamic_cast<const Visual*>(element);
  if (!v) return nullptr;
  return dynamic_cast<Fensterwurzel*>(v->VisualParent());
}

}  // namespace varnek::ui

/*
 * Sizes tracks in an order set by what each kind depends on: content first, then the stars share
 * what is left. MeasureOverride prepares both axes and passes over the children several times,
 * dividing columns before rows because a child's height can depend on its width. ArrangeOverride
 * lays the axes out for the final size, writes the results into the definitions and places the
 * children. Both read cells through Zelle, so a measure pass must have prepared the axes before an
 * arrange.
 */
#include "ui/controls/base/Grid.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"

namespace varnek::ui {

void Grid::ZelleGeaendert(VarnekObject& o, const std::int32_t&, const std::int32_t&) { ElternNeuMessen<Grid>(o); }

std::int32_t Grid::Lies(const UIElement* element, const VarnekProperty<std::int32_t>* eigenschaft) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(eigenschaft);
}

void Grid::Schreibe(UIElement* element, VarnekProperty<std::int32_t>* eigenschaft, std::int32_t wert) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->SetValue(eigenschaft, wert);
}

// Each index is cut before its span, as the span may only take the tracks left from there: with 3
// rows, row 1 and span 4 give 2 rows. Needs at least one track per axis, since none would make the
// index -1.
Grid::Zellort Grid::Zelle(const UIElement& kind) const {
  const std::int32_t spalten = spalten_.Anzahl(), zeilen = zeilen_.Anzahl();
  Zellort z;
  z.Spalte = std::min(kind.GetValue(ColumnProperty), spalten - 1);
  z.Spalten = std::min(kind.GetValue(ColumnSpanProperty), spalten - z.Spalte);
  z.Zeile = std::min(kind.GetValue(RowProperty), zeilen - 1);
  z.Zeilen = std::min(kind.GetValue(RowSpanProperty), zeilen - z.Zeile);
  return z;
}

Size Grid::MeasureOverride(Size verfuegbar) {
  // Zelle and HatStern read these axes, so both must be prepared before the first child is looked
  // at.
  spalten_.Bereite(spaltenDef_.Alle(), verfuegbar.Width);
  zeilen_.Bereite(zeilenDef_.Alle(), verfuegbar.Height);
  VisualStand stand = NimmKinderStand();
  const auto kind = [&](std::int32_t i) { return dynamic_cast<UIElement*>(stand.Item(i)); };
  const auto miss = [&](UIElement& k, const Zellort& z) {
    k.Measure({spalten_.Platz(z.Spalte, z.Spalten), zeilen_.Platz(z.Zeile, z.Zeilen)});
    return k.GemesseneGroesse();
  };

  // Children in tracks without stars, single tracks first, then spans by length.
  std::int32_t groessteSpanne = 1;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    UIElement* k = kind(i);
    if (!k) continue;
    const Zellort z = Zelle(*k);
    if (spalten_.HatStern(z.Spalte, z.Spalten) || zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
    const Size d = miss(*k, z);
    if (z.Spalten == 1) spalten_.Erweitere(z.Spalte, 1, d.Width);
    if (z.Zeilen == 1) zeilen_.Erweitere(z.Zeile, 1, d.Height);
    groessteSpanne = std::max({groessteSpanne, z.Spalten, z.Zeilen});
  }
  // Shorter spans go first, so a longer one finds its tracks already widened. The sizes from the
  // first loop are reused without measuring again.
  for (std::int32_t s = 2; s <= groessteSpanne; ++s)
    for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
      UIElement* k = kind(i);
      if (!k) continue;
      const Zellort z = Zelle(*k);
      if (spalten_.HatStern(z.Spalte, z.Spalten) || zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
      if (z.Spalten == s) spalten_.Erweitere(z.Spalte, s, k->GemesseneGroesse().Width);
      if (z.Zeilen == s) zeilen_.Erweitere(z.Zeile, s, k->GemesseneGroesse().Height);
    }

  // Auto columns of children in star rows, measured with unbounded height.
  if (std::isfinite(verfuegbar.Width))
    for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
      UIElement* k = kind(i);
      if (!k) continue;
      const Zellort z = Zelle(*k);
      // The row's height is still open, but the auto column needs its width before the star
      // columns can be divided. The last loop measures these children again with the real height.
      if (z.Spalten != 1 || spalten_.HatStern(z.Spalte, 1) || !zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
      k->Measure({spalten_.Platz(z.Spalte, 1), INFINITY});
      spalten_.Erweitere(z.Spalte, 1, k->GemesseneGroesse().Width);
    }
  // For 300 with an auto column of 60, stars of 1 and 2 get 80 and 160. Infinite width leaves no
  // rest to divide.
  if (!spalten_.Unendlich()) spalten_.Verteile(verfuegbar.Width);

  // Children in star columns and rows without stars.
  std::int32_t groessteZeilen = 1;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    UIElement* k = kind(i);
    if (!k) continue;
    const Zellort z = Zelle(*k);
    // Star columns have their width by now, so these children can be measured; their heights must
    // widen the rows before the star rows share the rest.
    if (!spalten_.HatStern(z.Spalte, z.Spalten) || zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
    const Size d = miss(*k, z);
    if (z.Spalten == 1) spalten_.Erweitere(z.Spalte, 1, d.Width);
    if (z.Zeilen == 1) zeilen_.Erweitere(z.Zeile, 1, d.Height);
    groessteZeilen = std::max(groessteZeilen, z.Zeilen);
  }
  for (std::int32_t s = 2; s <= groessteZeilen; ++s)
    for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
      UIElement* k = kind(i);
      if (!k) continue;
      const Zellort z = Zelle(*k);
      if (!spalten_.HatStern(z.Spalte, z.Spalten) || zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
      if (z.Zeilen == s) zeilen_.Erweitere(z.Zeile, s, k->GemesseneGroesse().Height);
    }
  if (!zeilen_.Unendlich()) zeilen_.Verteile(verfuegbar.Height);

  // Children in star rows.
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    UIElement* k = kind(i);
    if (!k) continue;
    const Zellort z = Zelle(*k);
    if (!zeilen_.HatStern(z.Zeile, z.Zeilen)) continue;
    const Size d = miss(*k, z);
    // Spans that include a star column do not widen anything here.
    if (z.Spalten == 1 || !spalten_.HatStern(z.Spalte, z.Spalten)) spalten_.Erweitere(z.Spalte, z.Spalten, d.Width);
    if (z.Zeilen == 1) zeilen_.Erweitere(z.Zeile, 1, d.Height);
  }
  return {spalten_.SchliesseMessenAb(), zeilen_.SchliesseMessenAb()};
}

Size Grid::ArrangeOverride(Size endgroesse) {
  // The final size can differ from the measured one, so the stars are divided for it anew.
  spalten_.Ordne(endgroesse.Width);
  zeilen_.Ordne(endgroesse.Height);
  spalten_.Schreibe(spaltenDef_.Alle());
  zeilen_.Schreibe(zeilenDef_.Alle());
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* k = dynamic_cast<UIElement*>(stand.Item(i));
    if (!k) continue;
    const Zellort z = Zelle(*k);
    k->Arrange({spalten_[z.Spalte].Versatz, zeilen_[z.Zeile].Versatz, spalten_.Summe(z.Spalte, z.Spalten),
                zeilen_.Summe(z.Zeile, z.Zeilen)});
  }
  return endgroesse;
}

}  // namespace varnek::ui

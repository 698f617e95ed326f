/*
 * Cuts insets down to what a window can hold. Begrenzt runs the size through Kante, has Begrenze
 * fit the system and keyboard insets independently of each other, and passes both through
 * Normiert. There is no shared state, and on this path NaN, infinite or negative input ends as 0
 * instead of an error.
 */
#include "ui/hosts/Fenstereinzuege.h"

#include <cmath>
#include <limits>

namespace varnek::ui {

double Fenstereinzuege::Seite(double wert, double grenze) noexcept {
  if (!std::isfinite(wert) || !(wert > 0)) return 0;
  if (std::isnan(grenze)) return std::numeric_limits<double>::quiet_NaN();
  return wert < grenze ? wert : grenze;
}

double Fenstereinzuege::Kante(double wert) noexcept {
  if (!std::isfinite(wert) || !(wert > 0)) return 0;
  return wert < 100000 ? wert : 100000;
}

Thickness Fenstereinzuege::Begrenze(const Thickness& e, double breite, double hoehe) noexcept {
  Thickness t;
  t.Left = Seite(e.Left, breite);
  t.Top = Seite(e.Top, hoehe);
  // Left and top take their share first: with breite 100, Left 50 and Right 80, only 50 remain, so
  // Right becomes 50.
  t.Right = Seite(e.Right, breite - t.Left);
  t.Bottom = Seite(e.Bottom, hoehe - t.Top);
  return t;
}

Thickness Fenstereinzuege::Normiert(const Thickness& e) noexcept {
  return {Seite(e.Left, 100000), Seite(e.Top, 100000), Seite(e.Right, 100000), Seite(e.Bottom, 100000)};
}

std::pair<Thickness, Thickness> Fenstereinzuege::Begrenzt(const Thickness& system, const Thickness& tastatur,
                                                          const Size& groesse) noexcept {
  const double breite = Kante(groesse.Width);
  const double hoehe = Kante(groesse.Height);
  return {Normiert(Begrenze(system, breite, hoehe)), Normiert(Begrenze(tastatur, breite, hoehe))};
}

}  // namespace varnek::ui

/*
 * Counts the ticks of a range and draws each one at its share of the bar's length. OnRender asks
 * Anzahl first and draws nothing when it returns 0.
 */
#include "ui/controls/more/TickBar.h"

#include <algorithm>

#include "ui/graphics/DrawingContext.h"

namespace varnek::ui {

std::int32_t TickBar::Anzahl(double minimum, double maximum, double frequenz) {
  const double bereich = maximum - minimum;
  // Written as negations so that NaN ends here too.
  if (!(frequenz > 0) || !(bereich > 0) || !std::isfinite(bereich)) return 0;
  // The allowance gives a range that is a multiple of the frequency up to rounding its end tick.
  const double n = std::floor(bereich / frequenz + 1e-9);
  // Beyond the limit there are no ticks at all, not the first 1000.
  if (!(n + 1 <= HoechsteStriche)) return 0;
  return static_cast<std::int32_t>(n) + 1;
}

void TickBar::OnRender(DrawingContext& kontext) {
  const std::shared_ptr<const Brush> fill = Fill();
  if (!fill) return;
  const double f = TickFrequency(), min = Minimum(), max = Maximum();
  const std::int32_t anzahl = Anzahl(min, max, f);
  if (anzahl == 0) return;
  const double bereich = max - min;
  const bool waagrecht = Orientation() == ui::Orientation::Horizontal;
  const double l = waagrecht ? Lage().Width : Lage().Height;
  const double c = waagrecht ? Lage().Height : Lage().Width;
  if (!(l > 0) || !(c > 0)) return;
  // With l = 100 and 10 reserved, m is 5 and the ticks lie between 5 and 95. A reserve larger than
  // l puts them all in the middle.
  const double m = std::min(ReservedSpace(), l) / 2;
  const bool umgekehrt = IsDirectionReversed();
  for (std::int32_t i = 0; i < anzahl; ++i) {
    double t = i * f / bereich;
    if (umgekehrt) t = 1 - t;
    const double p = t * (l - 2 * m) + m;
    kontext.DrawRectangle(fill, nullptr, waagrecht ? Rect{p - 0.5, 0, 1, c} : Rect{0, p - 0.5, c, 1});
  }
}

}  // namespace varnek::ui

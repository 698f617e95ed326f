#pragma once
// Tests only: children of a fixed desired size, and a panel laid out at a size in one call.
#include <memory>

#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui::test {

inline std::shared_ptr<Knoten> Fest(double breite, double hoehe) {
  auto k = std::make_shared<Knoten>();
  k->SetUseLayoutRounding(false);
  k->Messen = [breite, hoehe](Size) { return Size{breite, hoehe}; };
  return k;
}

inline void Lege(UIElement& wurzel, Size verfuegbar, Rect endlage) {
  wurzel.Measure(verfuegbar);
  wurzel.Arrange(endlage);
}

inline void Lege(UIElement& wurzel, Size groesse) { Lege(wurzel, groesse, {0, 0, groesse.Width, groesse.Height}); }

}  // namespace varnek::ui::test

/*
 * Lays children out in their order, each one taking a strip from the space its predecessors left.
 * Measuring adds up the used width and height and keeps the largest extent needed across them;
 * arranging moves four edge offsets inward by the measured sizes. Both passes must visit the
 * children in the same order, or the strips would not match the measured sizes.
 */
#include "ui/controls/base/DockPanel.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Saettigung.h"

namespace varnek::ui {

using Saettigung::Summe;

// The side is stored on the child but decides its parent's layout, so the parent has to measure
// again.
void DockPanel::DockRueckruf(VarnekObject& o, const ui::Dock&, const ui::Dock&) { ElternNeuMessen<DockPanel>(o); }

ui::Dock DockPanel::GetDock(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(DockProperty);
}

void DockPanel::SetDock(UIElement* element, ui::Dock dock) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->SetValue(DockProperty, dock);
}

Size DockPanel::MeasureOverride(Size verfuegbar) {
  double breiteBenutzt = 0, hoeheBenutzt = 0, breitester = 0, hoechster = 0;
  VisualStand stand = NimmKinderStand();
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    kind->Measure({std::max(0.0, verfuegbar.Width - breiteBenutzt), std::max(0.0, verfuegbar.Height - hoeheBenutzt)});
    if (kind->Visibility() == ui::Visibility::Collapsed) continue;
    const Size& d = kind->GemesseneGroesse();
    const ui::Dock seite = kind->GetValue(DockProperty);
    if (seite == ui::Dock::Top || seite == ui::Dock::Bottom) {
      // A top or bottom child needs its own width beside the columns already taken. Left 20 and
      // right 15 wide, then a bottom child 40 wide, need 20 + 15 + 40 = 75.
      breitester = std::max(breitester, Summe(breiteBenutzt, d.Width));
      hoeheBenutzt = Summe(hoeheBenutzt, d.Height);
    } else {
      hoechster = std::max(hoechster, Summe(hoeheBenutzt, d.Height));
      breiteBenutzt = Summe(breiteBenutzt, d.Width);
    }
  }
  return {std::max(breiteBenutzt, breitester), std::max(hoeheBenutzt, hoechster)};
}

Size DockPanel::ArrangeOverride(Size endgroesse) {
  VisualStand stand = NimmKinderStand();
  UIElement* fuellung = nullptr;
  // The search goes backwards and does not skip a collapsed child: if that is last, no other child
  // fills the rest.
  if (LastChildFill())
    for (std::int32_t i = stand.Anzahl - 1; i >= 0 && !fuellung; --i)
      fuellung = dynamic_cast<UIElement*>(stand.Item(i));
  const double w = endgroesse.Width, h = endgroesse.Height;
  double links = 0, oben = 0, rechts = 0, unten = 0;
  for (std::int32_t i = 0; i < stand.Anzahl; ++i) {
    auto* kind = dynamic_cast<UIElement*>(stand.Item(i));
    if (!kind) continue;
    if (kind->Visibility() == ui::Visibility::Collapsed) {
      kind->Arrange({0, 0, 0, 0});
      continue;
    }
    // Once the docked strips exceed the panel, the free size stays at 0 instead of turning
    // negative.
    const double freiW = std::max(0.0, std::max(0.0, w - links) - rechts);
    const double freiH = std::max(0.0, std::max(0.0, h - oben) - unten);
    const Size& d = kind->GemesseneGroesse();
    if (kind == fuellung) {
      kind->Arrange({links, oben, freiW, freiH});
      continue;
    }
    switch (kind->GetValue(DockProperty)) {
      case ui::Dock::Left:
        kind->Arrange({links, oben, d.Width, freiH});
        links = Summe(links, d.Width);
        break;
      case ui::Dock::Top:
        kind->Arrange({links, oben, freiW, d.Height});
        oben = Summe(oben, d.Height);
        break;
      case ui::Dock::Right:
        // With w = 100, a first right child 15 wide starts at 85. One 500 wide starts at 0 and
        // keeps its width, reaching past the right edge.
        kind->Arrange({std::max(0.0, std::max(0.0, w - rechts) - d.Width), oben, d.Width, freiH});
        rechts = Summe(rechts, d.Width);
        break;
      case ui::Dock::Bottom:
        kind->Arrange({links, std::max(0.0, std::max(0.0, h - unten) - d.Height), freiW, d.Height});
        unten = Summe(unten, d.Height);
        break;
    }
  }
  return endgroesse;
}

}  // namespace varnek::ui

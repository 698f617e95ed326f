// Random panel trees with boundary sizes, spans, definitions and stars, measured and arranged
// at random sizes: every desired size and placement stays finite and not negative.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "basis/testhilfe/Fuzzeingabe.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace {

using namespace varnek::ui;

// Inherits the byte reader's constructors and adds one draw for layout numbers, so the whole tree
// and every size come from the same input in a fixed order.
struct Leser : varnek::basis::test::Fuzzeingabe {
  using Fuzzeingabe::Fuzzeingabe;
  // One byte picks one of eight values: byte 14 gives 14 % 8 = 6, which is INFINITY. Callers that
  // need a finite number test the result themselves.
  double Mass() {
    static constexpr double werte[] = {0, 1, 7.5, 100, 333.25, 1e308, INFINITY, std::numeric_limits<double>::max()};
    return werte[Byte() % 8];
  }
};

void Pruefe(bool gut) {
  if (!gut) std::abort();
}

// Builds a subtree and appends each of its elements to `alle`, children before their parent, so
// the root comes last. The list holds bare pointers; the returned root keeps the elements alive.
// From depth 4 on only the two leaf kinds are drawn, which ends the recursion.
std::shared_ptr<UIElement> Baue(Leser& l, int tiefe, std::vector<UIElement*>& alle) {
  const std::uint8_t art =
      tiefe >= 4 ? static_cast<std::uint8_t>(l.Byte() % 2) : static_cast<std::uint8_t>(l.Byte() % 7);
  std::shared_ptr<UIElement> element;
  std::shared_ptr<Panel> panel;
  switch (art) {
    case 0: {
      auto k = std::make_shared<test::Knoten>();
      const double b = l.Mass(), h = l.Mass();
      // The leaf wants this size whatever it is offered, infinity included, so the later checks
      // also cover a child that asks for too much. The lambda copies both numbers because it
      // outlives this block.
      k->Messen = [b, h](Size) { return Size{b, h}; };
      element = k;
      break;
    }
    case 1: {
      auto e = std::make_shared<Ellipse>();
      e->SetStretch(static_cast<Stretch>(l.Byte() % 4));
      e->SetStroke(test::Knoten::Farbe(1));
      static constexpr double dicken[] = {0, 1, 4, 40, 10000};
      e->SetStrokeThickness(dicken[l.Byte() % 5]);
      element = e;
      break;
    }
    case 2: {
      auto s = std::make_shared<StackPanel>();
      s->SetOrientation(static_cast<Orientation>(l.Byte() % 2));
      const double a = l.Mass();
      if (std::isfinite(a)) s->SetSpacing(a);
      panel = s;
      break;
    }
    case 3: {
      auto d = std::make_shared<DockPanel>();
      d->SetLastChildFill(l.Byte() % 2);
      panel = d;
      break;
    }
    case 4: {
      auto u = std::make_shared<UniformGrid>();
      // Rows and columns are drawn apart, so 100000 by 100000 cells can come up, a product that
      // does not fit 32 bits.
      static constexpr std::int32_t zahlen[] = {0, 1, 2, 3, 1000, 2000, 100000};
      u->SetRows(zahlen[l.Byte() % 7]);
      u->SetColumns(zahlen[l.Byte() % 7]);
      u->SetFirstColumn(l.Byte() % 5);
      panel = u;
      break;
    }
    default: {
      auto g = std::make_shared<Grid>();
      const int spalten = l.Byte() % 5, zeilen = l.Byte() % 5;
      // Reads two bytes whichever kind results. With b = 4 the remainder is 1 and a pixel length
      // follows; an infinite number is replaced by 2.
      auto laenge = [&]() {
        const std::uint8_t b = l.Byte();
        const double m = l.Mass();
        const double zahl = std::isfinite(m) ? m : 2;
        return b % 3 == 0 ? GridLength::Auto() : b % 3 == 1 ? GridLength::Pixel(zahl) : GridLength::Star(zahl);
      };
      for (int i = 0; i < spalten; ++i) {
        auto c = std::make_shared<ColumnDefinition>(laenge());
        // Drawn independently, so a minimum of 333.25 can meet a maximum of 1. Only the minimum is
        // kept finite; the maximum may be infinite.
        const double mn = l.Mass(), mx = l.Mass();
        if (std::isfinite(mn)) c->SetMinWidth(mn);
        c->SetMaxWidth(mx);
        g->ColumnDefinitions().Add(c);
      }
      for (int i = 0; i < zeilen; ++i) {
        auto r = std::make_shared<RowDefinition>(laenge());
        const double mn = l.Mass(), mx = l.Mass();
        if (std::isfinite(mn)) r->SetMinHeight(mn);
        r->SetMaxHeight(mx);
        g->RowDefinitions().Add(r);
      }
      panel = g;
      break;
    }
  }
  if (panel) {
    const int kinder = l.Byte() % 6;
    for (int i = 0; i < kinder && !l.Leer(); ++i) {
      auto kind = Baue(l, tiefe + 1, alle);
      // One byte feeds several settings: 137 gives dock 1, column 2, row 27 % 5 = 2 and column
      // span 1 + 5 % 4 = 2. They are set whatever the panel's kind, and a column or row may lie
      // beyond the grid's definitions.
      const std::uint8_t b = l.Byte();
      DockPanel::SetDock(kind.get(), static_cast<Dock>(b % 4));
      Grid::SetColumn(kind.get(), b % 5);
      Grid::SetRow(kind.get(), (b / 5) % 5);
      Grid::SetColumnSpan(kind.get(), 1 + (b / 25) % 4);
      Grid::SetRowSpan(kind.get(), 1 + l.Byte() % 4);
      if (b % 11 == 0) kind->SetVisibility(Visibility::Collapsed);
      panel->Children().Add(kind);
    }
    element = panel;
  }
  alle.push_back(element.get());
  return element;
}

bool Endlich(double v) { return std::isfinite(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  Leser l{daten, laenge};
  std::vector<UIElement*> alle;
  auto wurzel = Baue(l, 0, alle);
  for (int runde = 0; runde < 3; ++runde) {
    const Size verfuegbar{l.Mass(), l.Mass()};
    wurzel->Measure(verfuegbar);
    const Size& d = wurzel->GemesseneGroesse();
    // An arranged size has to be finite, so an infinite side takes the desired size that Measure
    // has just produced. The order of the two calls matters for that.
    wurzel->Arrange({0, 0, Endlich(verfuegbar.Width) ? verfuegbar.Width : d.Width,
                     Endlich(verfuegbar.Height) ? verfuegbar.Height : d.Height});
    for (UIElement* e : alle) {
      const Size& g = e->GemesseneGroesse();
      Pruefe(Endlich(g.Width) && g.Width >= 0 && Endlich(g.Height) && g.Height >= 0);
      const Rect& r = e->Lage();
      Pruefe(Endlich(r.X) && Endlich(r.Y) && Endlich(r.Width) && Endlich(r.Height) && r.Width >= 0 && r.Height >= 0);
    }
    // Marks one random element for measuring, so the next round starts from a partly stale tree.
    // `alle` holds at least the root, so the modulus is not zero.
    if (l.Byte() % 2) alle[l.Byte() % alle.size()]->InvalidateMeasure();
  }
  return 0;
}

#pragma once
// For tests: a framework element whose drawing, measuring and hit test are set per test, and
// counters of what the tree did to it.
#include <functional>
#include <memory>

#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui::test {

class Knoten : public FrameworkElement {
public:
  VARNEK_TYP(Knoten, FrameworkElement)

  static std::shared_ptr<Knoten> Neu(const Rect& lage = {}) {
    auto k = std::make_shared<Knoten>();
    if (!(lage == Rect{})) k->SetzeLage(lage);
    return k;
  }
  static std::shared_ptr<const Brush> Farbe(std::uint8_t rot) {
    return std::make_shared<SolidColorBrush>(Color{255, rot, 0, 0});
  }
  // Fills its own slot with a brush whose red value is `rot`.
  void MaleFlaeche(std::uint8_t rot) {
    auto pinsel = Farbe(rot);
    Malen = [this, pinsel](DrawingContext& dc) {
      dc.DrawRectangle(pinsel, nullptr, {0, 0, Lage().Width, Lage().Height});
    };
  }

  std::function<void(DrawingContext&)> Malen;
  std::function<Size(Size)> Messen;
  std::function<bool(Point)> Treffer;
  std::function<void()> BeimAnordnen;
  int Gemalt = 0;
  int Messungen = 0;
  int Anordnungen = 0;
  int Geweckt = 0;

protected:
  void OnRender(DrawingContext& dc) override {
    ++Gemalt;
    if (Malen) Malen(dc);
  }
  Size MeasureOverride(Size s) override {
    ++Messungen;
    return Messen ? Messen(s) : FrameworkElement::MeasureOverride(s);
  }
  Size ArrangeOverride(Size s) override {
    ++Anordnungen;
    if (BeimAnordnen) BeimAnordnen();
    return FrameworkElement::ArrangeOverride(s);
  }
  bool HitTestCore(Point p) override { return Treffer ? Treffer(p) : FrameworkElement::HitTestCore(p); }
  void SichtbarWieder() override { ++Geweckt; }
};

// A visual that is not an element: routes pass over it.
class Zwischenvisual : public Visual {
public:
  VARNEK_TYP(Zwischenvisual, Visual)
  bool DarstellungRechtsNachLinks() const override { return false; }

protected:
  void KindEntfernt(Visual&) override {}
};

// Lays its children out in a row (Zeilen false) or a column, each `Schritt` units long.
class Reihe : public Knoten {
public:
  VARNEK_TYP(Reihe, Knoten)
  bool Zeilen = false;
  double Schritt = 10;

protected:
  Size MeasureOverride(Size) override {
    for (std::int32_t i = 0; i < KinderZahl(); ++i)
      static_cast<UIElement*>(GetVisualChild(i))->Measure({Schritt, Schritt});
    const double lang = Schritt * KinderZahl();
    return Zeilen ? Size{Schritt, lang} : Size{lang, Schritt};
  }
  Size ArrangeOverride(Size s) override {
    for (std::int32_t i = 0; i < KinderZahl(); ++i) {
      const double p = Schritt * i;
      static_cast<UIElement*>(GetVisualChild(i))
          ->Arrange(Zeilen ? Rect{0, p, s.Width, Schritt} : Rect{p, 0, Schritt, s.Height});
    }
    return s;
  }
};

// A column of `zeilen` clipping rows of `spalten` filled cells of 10 × 10: 1 + zeilen × (1 + spalten)
// visuals.
inline std::shared_ptr<Reihe> BaueRaster(std::int32_t zeilen, std::int32_t spalten) {
  auto wurzel = std::make_shared<Reihe>();
  wurzel->Zeilen = true;
  for (std::int32_t z = 0; z < zeilen; ++z) {
    auto reihe = std::make_shared<Reihe>();
    reihe->SetClipToBounds(true);
    for (std::int32_t s = 0; s < spalten; ++s) {
      auto zelle = std::make_shared<Knoten>();
      zelle->MaleFlaeche(static_cast<std::uint8_t>(s));
      reihe->AddVisualChild(zelle);
    }
    wurzel->AddVisualChild(reihe);
  }
  return wurzel;
}

// The red values of the filled commands of a list, in order.
inline std::vector<int> Rotwerte(const DrawingList& liste) {
  std::vector<int> werte;
  for (const auto& b : liste.Commands())
    if (b.Kind == DrawingCommandKind::DrawGeometry)
      if (auto* s = dynamic_cast<const SolidColorBrush*>(b.Brush.get())) werte.push_back(s->Color().R);
  return werte;
}

}  // namespace varnek::ui::test

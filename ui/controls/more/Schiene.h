#pragma once
// The rail of a slider's track button: a bar of Dicke across the middle with round ends, lying
// along the enclosing slider, or along the longer side without one.
#include <cmath>
#include <memory>

#include "ui/controls/base/Orientation.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {

class Schiene : public FrameworkElement {
public:
  VARNEK_TYP(Schiene, FrameworkElement)

  static constexpr int HoechsteVorfahren = 32;

private:
  template <typename T>
  static void Zeichne(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }

public:
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const FuellungProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<Schiene>(
          "Fuellung",
          PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Zeichne<std::shared_ptr<const Brush>>));
  static inline VarnekProperty<double>* const DickeProperty = VarnekProperty<double>::Register<Schiene>(
      "Dicke", PropertyMetadata<double>(4.0)
                   .MitPruefe([](const double& v) { return std::isfinite(v) && v >= 0; })
                   .MitGeaendert(&Zeichne<double>));

  using VarnekObject::SetValue;
  std::shared_ptr<const Brush> Fuellung() const { return GetValue(FuellungProperty); }
  void SetFuellung(std::shared_ptr<const Brush> v) { SetValue(FuellungProperty, std::move(v)); }
  double Dicke() const { return GetValue(DickeProperty); }
  void SetDicke(double v) { SetValue(DickeProperty, v); }

  // The nearest slider among the first 32 ancestors decides; without one, the aspect.
  bool Waagrecht() const;
  // The rail's rectangle inside its size; empty when nothing is drawn.
  Rect Balken() const;

protected:
  void OnRender(DrawingContext& kontext) override;
};

}  // namespace varnek::ui

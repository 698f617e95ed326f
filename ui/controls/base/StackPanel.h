/*
 * Declares a panel whose direction and gap are registered properties. A setter's value passes the
 * check given at registration, and a change then calls NeuMessen, which invalidates the measure so
 * that the next layout runs both overrides with the new value.
 */
#pragma once
// Lines its children up in one direction with an optional gap between the visible ones.
#include "ui/controls/base/Orientation.h"
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class StackPanel : public Panel {
public:
  VARNEK_TYP(StackPanel, Panel)

private:
  template <typename T>
  static void NeuMessen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
  }

public:
  // Refuses NaN, both infinities and negative gaps; zero is allowed.
  static bool IstAbstand(const double& v) { return std::isfinite(v) && v >= 0; }

  // The cast to an unsigned byte turns -1 into 255, so the one comparison refuses it just as it
  // refuses 2.
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<StackPanel>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Vertical)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&NeuMessen<ui::Orientation>));
  static inline VarnekProperty<double>* const SpacingProperty = VarnekProperty<double>::Register<StackPanel>(
      "Spacing", PropertyMetadata<double>(0.0).MitPruefe(&IstAbstand).MitGeaendert(&NeuMessen<double>));

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation o) { SetValue(OrientationProperty, o); }
  double Spacing() const { return GetValue(SpacingProperty); }
  void SetSpacing(double v) { SetValue(SpacingProperty, v); }

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
};

}  // namespace varnek::ui

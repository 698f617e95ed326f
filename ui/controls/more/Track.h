#pragma once
// Places a thumb and the two elements beside it along one axis so that the thumb's position and
// length show Value and ViewportSize within Minimum..Maximum, and turns a drag offset back into
// a change of the value. The thumb is always the last child, drawn above the other two.
#include <cmath>
#include <limits>
#include <memory>

#include "ui/controls/base/Orientation.h"
#include "ui/controls/more/Thumb.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class Track : public FrameworkElement {
public:
  VARNEK_TYP(Track, FrameworkElement)

private:
  template <typename T>
  static void Messen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateMeasure();
  }
  template <typename T>
  static void Anordnen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateArrange();
  }
  static bool IstEndlich(const double& v) { return std::isfinite(v); }

public:
  static bool IstSichtgroesse(const double& v) { return std::isnan(v) || (std::isfinite(v) && v >= 0); }

  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<Track>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Vertical)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&Messen<ui::Orientation>));
  static inline VarnekProperty<double>* const MinimumProperty = VarnekProperty<double>::Register<Track>(
      "Minimum", PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitGeaendert(&Anordnen<double>));
  static inline VarnekProperty<double>* const MaximumProperty = VarnekProperty<double>::Register<Track>(
      "Maximum", PropertyMetadata<double>(1.0).MitPruefe(&IstEndlich).MitGeaendert(&Anordnen<double>));
  static inline VarnekProperty<double>* const ValueProperty = VarnekProperty<double>::Register<Track>(
      "Value", PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitGeaendert(&Anordnen<double>));
  static inline VarnekProperty<double>* const ViewportSizeProperty = VarnekProperty<double>::Register<Track>(
      "ViewportSize", PropertyMetadata<double>(std::numeric_limits<double>::quiet_NaN())
                          .MitPruefe(&IstSichtgroesse)
                          .MitGeaendert(&Anordnen<double>));
  static inline VarnekProperty<bool>* const IsDirectionReversedProperty = VarnekProperty<bool>::Register<Track>(
      "IsDirectionReversed", PropertyMetadata<bool>(false).MitGeaendert(&Anordnen<bool>));

  using VarnekObject::SetValue;
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation o) { SetValue(OrientationProperty, o); }
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double v) { SetValue(MinimumProperty, v); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double v) { SetValue(MaximumProperty, v); }
  double Value() const { return GetValue(ValueProperty); }
  void SetValue(double v) { VarnekObject::SetValue(ValueProperty, v); }
  double ViewportSize() const { return GetValue(ViewportSizeProperty); }
  void SetViewportSize(double v) { VarnekObject::SetValue(ViewportSizeProperty, v); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool v) { VarnekObject::SetValue(IsDirectionReversedProperty, v); }

  enum class Teil : std::uint8_t { Daumen, SeiteZurueck, SeiteVor };

  ui::Thumb* Thumb() const noexcept { return daumen_.get(); }
  UIElement* SeiteZurueck() const noexcept { return zurueck_.get(); }
  UIElement* SeiteVor() const noexcept { return vor_.get(); }
  void Tausche(Teil teil, std::shared_ptr<UIElement> neu);

  struct Mass {
    double Laenge;
    double Daumen;
    double Bereich;
  };
  Mass Masse(Size groesse) const;
  double WertFuerVerschiebung(double horizontal, double vertikal) const;

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void KindEntfernt(Visual& kind) override;

private:
  std::shared_ptr<ui::Thumb> daumen_;
  std::shared_ptr<UIElement> zurueck_;
  std::shared_ptr<UIElement> vor_;
};

}  // namespace varnek::ui

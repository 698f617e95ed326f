/*
 * Declares an element that keeps its range, spacing, direction and brush as registered properties
 * and draws from them. A changed value runs a callback that asks for a redraw, and OnRender then
 * reads the current values. The checks look at one property at a time, so Minimum may lie above
 * Maximum; Anzahl returns 0 for such a range and nothing is drawn.
 */
#pragma once
// Tick marks along a range, from Minimum every TickFrequency: one unit thick rectangles across
// the bar, with half of ReservedSpace kept free at each end. Drawing only: never hit.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/Orientation.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {

// The values combine as bits: TopLeft | BottomRight is 1 | 2 = 3, which is Both.
enum class TickPlacement : std::uint8_t { None = 0, TopLeft = 1, BottomRight = 2, Both = 3 };

// A name's index is its enum value, so the order here has to follow TickPlacement.
inline std::span<const std::string_view> Namen(TickPlacement) {
  static constexpr std::string_view namen[] = {"None", "TopLeft", "BottomRight", "Both"};
  return namen;
}

class TickBar : public FrameworkElement {
public:
  VARNEK_TYP(TickBar, FrameworkElement)

  static constexpr std::int32_t HoechsteStriche = 1000;

private:
  // Shared change callback of the properties below. It asks for a redraw only, not for a new
  // layout, as the values affect what is drawn and not the size.
  template <typename T>
  static void Zeichne(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }
  static bool IstEndlich(const double& v) { return std::isfinite(v); }
  // The test for finite values comes with it because infinity would pass v >= 0.
  static bool IstNichtNegativ(const double& v) { return std::isfinite(v) && v >= 0; }

public:
  static inline VarnekProperty<double>* const MinimumProperty = VarnekProperty<double>::Register<TickBar>(
      "Minimum", PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitGeaendert(&Zeichne<double>));
  static inline VarnekProperty<double>* const MaximumProperty = VarnekProperty<double>::Register<TickBar>(
      "Maximum", PropertyMetadata<double>(1.0).MitPruefe(&IstEndlich).MitGeaendert(&Zeichne<double>));
  // 0 is allowed and means no ticks. With the defaults, 0 to 1 every 1, there are two.
  static inline VarnekProperty<double>* const TickFrequencyProperty = VarnekProperty<double>::Register<TickBar>(
      "TickFrequency", PropertyMetadata<double>(1.0).MitPruefe(&IstNichtNegativ).MitGeaendert(&Zeichne<double>));
  static inline VarnekProperty<double>* const ReservedSpaceProperty = VarnekProperty<double>::Register<TickBar>(
      "ReservedSpace", PropertyMetadata<double>(0.0).MitPruefe(&IstNichtNegativ).MitGeaendert(&Zeichne<double>));
  // The check refuses numbers cast to the enum that name neither direction.
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<TickBar>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Horizontal)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&Zeichne<ui::Orientation>));
  static inline VarnekProperty<bool>* const IsDirectionReversedProperty = VarnekProperty<bool>::Register<TickBar>(
      "IsDirectionReversed", PropertyMetadata<bool>(false).MitGeaendert(&Zeichne<bool>));
  // Null by default, and OnRender draws nothing without a brush: ticks appear only once a Fill is
  // set.
  static inline VarnekProperty<std::shared_ptr<const Brush>>* const FillProperty =
      VarnekProperty<std::shared_ptr<const Brush>>::Register<TickBar>(
          "Fill",
          PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Zeichne<std::shared_ptr<const Brush>>));

  using VarnekObject::SetValue;
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double v) { SetValue(MinimumProperty, v); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double v) { SetValue(MaximumProperty, v); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double v) { SetValue(TickFrequencyProperty, v); }
  double ReservedSpace() const { return GetValue(ReservedSpaceProperty); }
  void SetReservedSpace(double v) { SetValue(ReservedSpaceProperty, v); }
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation v) { SetValue(OrientationProperty, v); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool v) { SetValue(IsDirectionReversedProperty, v); }
  std::shared_ptr<const Brush> Fill() const { return GetValue(FillProperty); }
  void SetFill(std::shared_ptr<const Brush> v) { SetValue(FillProperty, std::move(v)); }

  // The number of ticks for a range and a frequency; 0 when none are drawn.
  static std::int32_t Anzahl(double minimum, double maximum, double frequenz);

protected:
  void OnRender(DrawingContext& kontext) override;
  // Refuses each point, so the bar itself is never the target of a pointer, even on a tick.
  bool HitTestCore(Point) override { return false; }
};

}  // namespace varnek::ui

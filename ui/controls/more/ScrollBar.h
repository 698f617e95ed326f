#pragma once
// The range control a scroll viewer makes for each scrolled axis: Value is the offset, Maximum
// the largest offset, ViewportSize the visible extent. Its template holds a track with a thumb
// and two page buttons, and two line buttons; clicks and thumb drags write Value.
#include <memory>

#include "ui/controls/base/Orientation.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/more/RangeBase.h"
#include "ui/controls/more/Track.h"

namespace varnek::ui {

class ScrollBar : public RangeBase {
public:
  VARNEK_TYP(ScrollBar, RangeBase)

private:
  static void RichtungGeaendert(VarnekObject& o, const ui::Orientation&, const ui::Orientation&);

public:
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<ScrollBar>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Vertical)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&RichtungGeaendert));
  static inline VarnekProperty<double>* const ViewportSizeProperty = VarnekProperty<double>::Register<ScrollBar>(
      "ViewportSize", PropertyMetadata<double>(0.0).MitPruefe(&RangeBase::IstSchritt));

  static constexpr double Dicke = 16;

  ScrollBar();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation o) { VarnekObject::SetValue(OrientationProperty, o); }
  double ViewportSize() const { return GetValue(ViewportSizeProperty); }
  void SetViewportSize(double v) { VarnekObject::SetValue(ViewportSizeProperty, v); }

  Track* Bahnteil() const noexcept { return track_.get(); }
  ButtonBase* ZeileZurueck() const noexcept { return zurueck_.get(); }
  ButtonBase* ZeileVor() const noexcept { return vor_.get(); }

  // A button that draws nothing but its background: transparent, not focusable, no minimum.
  static std::shared_ptr<RepeatButton> Schaltflaeche();
  // The track with its thumb and page buttons, registered as PART_Track of the bar being built.
  static std::shared_ptr<Track> Bahn(VorlagenKontext* kontext);

  static const std::shared_ptr<const Brush>& Durchsichtig();
  static const std::shared_ptr<const Brush>& Daumengrau();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;

private:
  static void Geklickt(UIElement& s, RoutedEventArgs& e);
  static void ZiehenBeginnt(UIElement& s, ZiehArgs& e);
  static void Gezogen(UIElement& s, ZiehArgs& e);
  void BenenneKnoepfe();
  void Schreibe(double wert);

  std::shared_ptr<Track> track_;
  std::shared_ptr<ButtonBase> zurueck_;
  std::shared_ptr<ButtonBase> vor_;
  double startwert_ = 0;
};

}  // namespace varnek::ui

#pragma once
// The range control for choosing a value by dragging a thumb along a track with optional tick
// marks. Its template holds a track with the thumb and two rails as track buttons, and up to two
// tick bars; the theme's slider template uses the same builders.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Orientation.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/more/RangeBase.h"
#include "ui/controls/more/TickBar.h"
#include "ui/controls/more/Track.h"

namespace varnek::ui {

class Slider : public RangeBase {
public:
  VARNEK_TYP(Slider, RangeBase)

  using Fuellwahl = std::function<std::shared_ptr<const Brush>(Control&)>;

  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<Slider>(
          "Orientation",
          PropertyMetadata<ui::Orientation>(ui::Orientation::Horizontal).MitPruefe([](const ui::Orientation& o) {
            return static_cast<std::uint8_t>(o) < 2;
          }));
  static inline VarnekProperty<bool>* const IsDirectionReversedProperty =
      VarnekProperty<bool>::Register<Slider>("IsDirectionReversed", PropertyMetadata<bool>(false));
  static inline VarnekProperty<double>* const TickFrequencyProperty = VarnekProperty<double>::Register<Slider>(
      "TickFrequency", PropertyMetadata<double>(1.0).MitPruefe(&RangeBase::IstSchritt));
  static inline VarnekProperty<ui::TickPlacement>* const TickPlacementProperty =
      VarnekProperty<ui::TickPlacement>::Register<Slider>(
          "TickPlacement",
          PropertyMetadata<ui::TickPlacement>(ui::TickPlacement::None).MitPruefe([](const ui::TickPlacement& t) {
            return static_cast<std::uint8_t>(t) < 4;
          }));
  static inline VarnekProperty<bool>* const IsSnapToTickEnabledProperty =
      VarnekProperty<bool>::Register<Slider>("IsSnapToTickEnabled", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsMoveToPointEnabledProperty =
      VarnekProperty<bool>::Register<Slider>("IsMoveToPointEnabled", PropertyMetadata<bool>(true));

  static constexpr double Griffgroesse = 12;
  static constexpr double Strichlaenge = 4;

  Slider();

  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation v) { VarnekObject::SetValue(OrientationProperty, v); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool v) { VarnekObject::SetValue(IsDirectionReversedProperty, v); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double v) { VarnekObject::SetValue(TickFrequencyProperty, v); }
  ui::TickPlacement TickPlacement() const { return GetValue(TickPlacementProperty); }
  void SetTickPlacement(ui::TickPlacement v) { VarnekObject::SetValue(TickPlacementProperty, v); }
  bool IsSnapToTickEnabled() const { return GetValue(IsSnapToTickEnabledProperty); }
  void SetIsSnapToTickEnabled(bool v) { VarnekObject::SetValue(IsSnapToTickEnabledProperty, v); }
  bool IsMoveToPointEnabled() const { return GetValue(IsMoveToPointEnabledProperty); }
  void SetIsMoveToPointEnabled(bool v) { VarnekObject::SetValue(IsMoveToPointEnabledProperty, v); }

  Track* Bahnteil() const noexcept { return track_.get(); }

  // A track button drawn as a rail in the button's background, not focusable, no minimum.
  static std::shared_ptr<RepeatButton> Schienenknopf();
  // The track with the thumb and the two rails, registered as PART_Track of the slider being built.
  static std::shared_ptr<Track> Bahn(VorlagenKontext* kontext);
  // A tick bar for placement 1 (TopLeft) or 2 (BottomRight); without `fill`, the foreground.
  static std::shared_ptr<TickBar> Teilstriche(VorlagenKontext* kontext, std::int32_t platz, Fuellwahl fill = {});

  // The track runs against the value for a reversed horizontal slider and for a vertical one
  // that is not reversed: values grow to the right and upwards.
  static bool Umgekehrt(ui::Orientation richtung, bool umgekehrt) noexcept {
    return (richtung == ui::Orientation::Vertical) != umgekehrt;
  }
  // Whether a tick bar for the placement shows under the slider's TickPlacement.
  static bool Sichtbar(ui::TickPlacement wahl, std::int32_t platz) noexcept;
  // The docking side of a tick bar for the placement.
  static Dock Seite(ui::Orientation richtung, std::int32_t platz) noexcept;
  // The value snapped to Minimum + k × TickFrequency (or Maximum when nearer), when snapping is on.
  static double Raste(double wert, double minimum, double maximum, double frequenz);

  static const std::shared_ptr<const Brush>& Spurgrau();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;

private:
  static void Geklickt(UIElement& s, RoutedEventArgs& e);
  static void ZiehenBeginnt(UIElement& s, ZiehArgs& e);
  static void Gezogen(UIElement& s, ZiehArgs& e);
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  static void VorDruck(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  double Gerastet(double wert) const;
  void Schreibe(double wert);
  void Schritt(double schritt);
  double WertBei(Point wurzelpunkt) const;

  std::shared_ptr<Track> track_;
  double startwert_ = 0;
  bool zieht_ = false;
  std::uint32_t zeiger_ = 0;
};

}  // namespace varnek::ui

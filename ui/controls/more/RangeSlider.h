#pragma once
// Chooses a sub-range [LowerValue, UpperValue] of [Minimum, Maximum] with two thumbs on one
// track. Minimum <= LowerValue <= UpperValue - MinSeparation <= Maximum holds at all times; the
// coercion starts from the values asked for, so a limit that moves back gives them back.
#include <cmath>
#include <cstdint>
#include <memory>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Orientation.h"
#include "ui/controls/more/Thumb.h"
#include "ui/controls/more/TickBar.h"

namespace varnek::ui {

class RangeSlider;

// One of the two thumbs of a range slider.
class BereichsGriff : public Thumb {
public:
  VARNEK_TYP(BereichsGriff, Thumb)
  BereichsGriff(RangeSlider* regler, bool unterer) : regler_(regler), unterer_(unterer) {}

  RangeSlider* Regler() const noexcept { return regler_; }
  bool IstUnterer() const noexcept { return unterer_; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  RangeSlider* regler_;
  bool unterer_;
};

// The track of a range slider: the track border, the range border and the two thumbs, in this
// order (the upper thumb on top). Every point inside hits, so presses beside the thumbs reach
// the range slider.
class Doppelbahn : public FrameworkElement {
public:
  VARNEK_TYP(Doppelbahn, FrameworkElement)

  static constexpr double Standarddicke = 4;

  Doppelbahn(RangeSlider* regler, std::shared_ptr<Border> spur, std::shared_ptr<Border> bereich,
             std::shared_ptr<BereichsGriff> unten, std::shared_ptr<BereichsGriff> oben);

  RangeSlider* Regler() const noexcept { return regler_; }
  Border* Spur() const noexcept { return spur_.get(); }
  Border* Bereich() const noexcept { return bereich_.get(); }
  BereichsGriff* Unten() const noexcept { return unten_.get(); }
  BereichsGriff* Oben() const noexcept { return oben_.get(); }

  // The track thickness: "Theme.BereichsreglerDicke" when it is finite and not negative.
  double Dicke() const;
  // The value at a point in the track's own coordinates.
  double WertBei(Point punkt) const;
  // The value change for a drag offset.
  double WertFuerVerschiebung(double horizontal, double vertikal) const;

protected:
  bool HitTestCore(Point punkt) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void KindEntfernt(Visual& kind) override;

private:
  double Griff() const;
  double Frei(Size groesse) const;

  RangeSlider* regler_;
  std::shared_ptr<Border> spur_;
  std::shared_ptr<Border> bereich_;
  std::shared_ptr<BereichsGriff> unten_;
  std::shared_ptr<BereichsGriff> oben_;
};

class RangeSlider : public Control {
public:
  VARNEK_TYP(RangeSlider, Control)

  static bool IstEndlich(const double& v) { return std::isfinite(v); }
  static bool IstSchritt(const double& v) { return std::isfinite(v) && v >= 0; }

private:
  static void GrenzeGeaendert(VarnekObject& o, const double&, const double&) {
    static_cast<RangeSlider&>(o).OrdneNeu();
  }
  static void UntenGeaendert(VarnekObject& o, const double&, const double&);
  static void ObenGeaendert(VarnekObject& o, const double&, const double&);
  static void RichtungGeaendert(VarnekObject& o, const ui::Orientation&, const ui::Orientation&);
  static void UmkehrGeaendert(VarnekObject& o, const bool&, const bool&);
  static double BegrenzeMaximum(VarnekObject& o, const double& v);
  static double BegrenzeUnten(VarnekObject& o, const double& v);
  static double BegrenzeOben(VarnekObject& o, const double& v);
  static double BegrenzeAbstand(VarnekObject&, const double& v) { return std::isfinite(v) && v > 0 ? v : 0; }

public:
  static inline VarnekProperty<double>* const MinimumProperty = VarnekProperty<double>::Register<RangeSlider>(
      "Minimum", PropertyMetadata<double>(0.0).MitPruefe(&IstEndlich).MitGeaendert(&GrenzeGeaendert));
  static inline VarnekProperty<double>* const MaximumProperty =
      VarnekProperty<double>::Register<RangeSlider>("Maximum", PropertyMetadata<double>(100.0)
                                                                   .MitPruefe(&IstEndlich)
                                                                   .MitBegrenze(&BegrenzeMaximum)
                                                                   .MitGeaendert(&GrenzeGeaendert));
  static inline VarnekProperty<double>* const LowerValueProperty = VarnekProperty<double>::Register<RangeSlider>(
      "LowerValue", PropertyMetadata<double>(0.0).MitBegrenze(&BegrenzeUnten).MitGeaendert(&UntenGeaendert));
  static inline VarnekProperty<double>* const UpperValueProperty = VarnekProperty<double>::Register<RangeSlider>(
      "UpperValue", PropertyMetadata<double>(100.0).MitBegrenze(&BegrenzeOben).MitGeaendert(&ObenGeaendert));
  static inline VarnekProperty<double>* const MinSeparationProperty = VarnekProperty<double>::Register<RangeSlider>(
      "MinSeparation", PropertyMetadata<double>(0.0).MitBegrenze(&BegrenzeAbstand).MitGeaendert(&GrenzeGeaendert));
  static inline VarnekProperty<double>* const SmallChangeProperty = VarnekProperty<double>::Register<RangeSlider>(
      "SmallChange", PropertyMetadata<double>(1.0).MitPruefe(&IstSchritt));
  static inline VarnekProperty<double>* const LargeChangeProperty = VarnekProperty<double>::Register<RangeSlider>(
      "LargeChange", PropertyMetadata<double>(10.0).MitPruefe(&IstSchritt));
  static inline VarnekProperty<double>* const TickFrequencyProperty = VarnekProperty<double>::Register<RangeSlider>(
      "TickFrequency", PropertyMetadata<double>(1.0).MitPruefe(&IstSchritt));
  static inline VarnekProperty<ui::TickPlacement>* const TickPlacementProperty =
      VarnekProperty<ui::TickPlacement>::Register<RangeSlider>(
          "TickPlacement",
          PropertyMetadata<ui::TickPlacement>(ui::TickPlacement::None).MitPruefe([](const ui::TickPlacement& t) {
            return static_cast<std::uint8_t>(t) < 4;
          }));
  static inline VarnekProperty<bool>* const IsSnapToTickEnabledProperty =
      VarnekProperty<bool>::Register<RangeSlider>("IsSnapToTickEnabled", PropertyMetadata<bool>(false));
  static inline VarnekProperty<ui::Orientation>* const OrientationProperty =
      VarnekProperty<ui::Orientation>::Register<RangeSlider>(
          "Orientation", PropertyMetadata<ui::Orientation>(ui::Orientation::Horizontal)
                             .MitPruefe([](const ui::Orientation& o) { return static_cast<std::uint8_t>(o) < 2; })
                             .MitGeaendert(&RichtungGeaendert));
  static inline VarnekProperty<bool>* const IsDirectionReversedProperty = VarnekProperty<bool>::Register<RangeSlider>(
      "IsDirectionReversed", PropertyMetadata<bool>(false).MitGeaendert(&UmkehrGeaendert));

  static constexpr double Standardgriff = 12;

  RangeSlider();

  using VarnekObject::SetValue;
  double Minimum() const { return GetValue(MinimumProperty); }
  void SetMinimum(double v) { SetValue(MinimumProperty, v); }
  double Maximum() const { return GetValue(MaximumProperty); }
  void SetMaximum(double v) { SetValue(MaximumProperty, v); }
  double LowerValue() const { return GetValue(LowerValueProperty); }
  void SetLowerValue(double v) { SetValue(LowerValueProperty, v); }
  double UpperValue() const { return GetValue(UpperValueProperty); }
  void SetUpperValue(double v) { SetValue(UpperValueProperty, v); }
  double MinSeparation() const { return GetValue(MinSeparationProperty); }
  void SetMinSeparation(double v) { SetValue(MinSeparationProperty, v); }
  double SmallChange() const { return GetValue(SmallChangeProperty); }
  void SetSmallChange(double v) { SetValue(SmallChangeProperty, v); }
  double LargeChange() const { return GetValue(LargeChangeProperty); }
  void SetLargeChange(double v) { SetValue(LargeChangeProperty, v); }
  double TickFrequency() const { return GetValue(TickFrequencyProperty); }
  void SetTickFrequency(double v) { SetValue(TickFrequencyProperty, v); }
  ui::TickPlacement TickPlacement() const { return GetValue(TickPlacementProperty); }
  void SetTickPlacement(ui::TickPlacement v) { SetValue(TickPlacementProperty, v); }
  bool IsSnapToTickEnabled() const { return GetValue(IsSnapToTickEnabledProperty); }
  void SetIsSnapToTickEnabled(bool v) { SetValue(IsSnapToTickEnabledProperty, v); }
  ui::Orientation Orientation() const { return GetValue(OrientationProperty); }
  void SetOrientation(ui::Orientation v) { SetValue(OrientationProperty, v); }
  bool IsDirectionReversed() const { return GetValue(IsDirectionReversedProperty); }
  void SetIsDirectionReversed(bool v) { SetValue(IsDirectionReversedProperty, v); }

  Doppelbahn* Bahnteil() const noexcept { return bahn_.get(); }
  // The thumb the keys move: the one pressed or dragged last, the lower one at first.
  bool UntererAktiv() const noexcept { return untererAktiv_; }
  // The values one thumb may take while the other stays where it is.
  void Griffbereich(bool unterer, double& minimum, double& maximum) const;
  // Sets one thumb's value as a drag to it would (snapped to the ticks when asked).
  void SetzeGriff(bool unterer, double wert) { Schreibe(unterer, wert); }

  // The template root with both thumbs, the two tick bars and the track; `griffvorlage` may be null.
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* kontext,
                                                const std::shared_ptr<ControlTemplate>& griffvorlage);
  static std::shared_ptr<TickBar> Teilstriche(VorlagenKontext* kontext, std::int32_t platz);
  static bool Umgekehrt(ui::Orientation richtung, bool umgekehrt) noexcept {
    return (richtung == ui::Orientation::Vertical) != umgekehrt;
  }
  // The theme's thumb size, 12 when it is missing or a part would refuse it.
  static double Griffgroesse(const FrameworkElement& element);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;

private:
  static void ZiehenBeginnt(UIElement& s, ZiehArgs& e);
  static void Gezogen(UIElement& s, ZiehArgs& e);
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void Bewegt(UIElement& s, PointerEventArgs& e);
  static void Losgelassen(UIElement& s, PointerEventArgs& e);
  static void FangVerloren(UIElement& s, PointerEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
  void OrdneNeu();
  double Abstand() const;
  void Schreibe(bool unterer, double wert);
  void Schritt(double schritt);

  std::shared_ptr<Doppelbahn> bahn_;
  double startwert_ = 0;
  bool untererAktiv_ = true;
  bool ordnet_ = false;
  bool folgt_ = false;
  bool zieht_ = false;
  std::uint32_t zeiger_ = 0;
};

}  // namespace varnek::ui

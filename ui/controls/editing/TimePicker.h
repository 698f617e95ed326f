/*
 * Declares a control whose state lives in registered properties rather than in plain fields. A
 * value that is set passes through its Begrenze function, which quietly replaces an invalid one,
 * so callers read back the corrected value and get no exception. IsDropDownOpen also depends on
 * IsEnabled, and the constructor's subscription has it checked again when that changes.
 * SegmentFokus can be read by everyone but is written only inside the class, through a private
 * key.
 */
#pragma once
// The time picker's fixed surface: a time of day in a segmented field with a drop-down button.
// Its properties with their checks and coercions, the class handlers, the default template
// and the drop-down builder exist; what a picker does per instance is not designed yet.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/more/Popup.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui {

// The forward declaration is enough for the shared_ptr member; the implementation includes the
// full type.
class Segmentfeld;

class TimePicker : public Control {
public:
  VARNEK_TYP(TimePicker, Control)

  using OptZeit = std::optional<Zeitspanne>;

  // A time of day: from 0 up to, not including, one day.
  static bool Gilt(Zeitspanne wert) noexcept;

private:
  // An invalid time becomes no time at all and is not moved to the nearest valid one: exactly 24
  // hours yields nullopt, not the last tick of the day.
  static OptZeit BegrenzeZeit(VarnekObject&, const OptZeit& t) { return !t || Gilt(*t) ? t : std::nullopt; }
  // The comparison is exact, including case. Any other text falls back to null, the same as the
  // default.
  static TextBlock::Textzeiger BegrenzeUhr(VarnekObject&, const TextBlock::Textzeiger& t) {
    if (!t) return t;
    return *t == u"12HourClock" || *t == u"24HourClock" ? t : nullptr;
  }
  // Values outside 1 to 59 become 1, not the nearest bound: 0 and 60 both give 1. That keeps the
  // step above zero.
  static std::int32_t BegrenzeSchritt(VarnekObject&, const std::int32_t& v) { return v >= 1 && v <= 59 ? v : 1; }
  // Closing is always accepted; opening takes effect only while the control is enabled.
  static bool BegrenzeOffen(VarnekObject& o, const bool& wert) {
    return wert && o.GetValue(UIElement::IsEnabledProperty);
  }

  // The key permits writing and therefore stays private. It has to be defined before
  // SegmentFokusProperty, which is initialised from it.
  static inline const VarnekPropertyKey<bool> SegmentFokusPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TimePicker>("SegmentFokus", PropertyMetadata<bool>(false));

public:
  // No value is the default and means that no time has been chosen.
  static inline VarnekProperty<OptZeit>* const SelectedTimeProperty = VarnekProperty<OptZeit>::Register<TimePicker>(
      "SelectedTime", PropertyMetadata<OptZeit>(std::nullopt).MitBegrenze(&BegrenzeZeit));
  static inline VarnekProperty<TextBlock::Textzeiger>* const ClockIdentifierProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<TimePicker>(
          "ClockIdentifier", PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitBegrenze(&BegrenzeUhr));
  // The default matches what BegrenzeSchritt substitutes for invalid values.
  static inline VarnekProperty<std::int32_t>* const MinuteIncrementProperty =
      VarnekProperty<std::int32_t>::Register<TimePicker>(
          "MinuteIncrement", PropertyMetadata<std::int32_t>(1).MitBegrenze(&BegrenzeSchritt));
  static inline VarnekProperty<bool>* const UseSecondsProperty =
      VarnekProperty<bool>::Register<TimePicker>("UseSeconds", PropertyMetadata<bool>(false));
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlaceholderTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<TimePicker>("PlaceholderText",
                                                                  PropertyMetadata<TextBlock::Textzeiger>(nullptr));
  static inline VarnekProperty<bool>* const IsDropDownOpenProperty = VarnekProperty<bool>::Register<TimePicker>(
      "IsDropDownOpen", PropertyMetadata<bool>(false).MitBegrenze(&BegrenzeOffen));
  static inline VarnekProperty<std::shared_ptr<const Kalenderformat>>* const KalenderformatProperty =
      VarnekProperty<std::shared_ptr<const Kalenderformat>>::Register<TimePicker>(
          "Kalenderformat", PropertyMetadata<std::shared_ptr<const Kalenderformat>>(nullptr));
  // The public side of the key above, good for reading and observing only.
  static inline VarnekProperty<bool>* const SegmentFokusProperty = SegmentFokusPropertyKey.Eigenschaft();

  TimePicker();

  OptZeit SelectedTime() const { return GetValue(SelectedTimeProperty); }
  // The argument isn't checked here, since the property's coercion does that: after setting 25
  // hours, SelectedTime() returns nullopt.
  void SetSelectedTime(OptZeit t) { SetValue(SelectedTimeProperty, t); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  // On a disabled picker, passing true leaves the drop-down closed.
  void SetIsDropDownOpen(bool v) { SetValue(IsDropDownOpenProperty, v); }
  bool SegmentFokus() const { return GetValue(SegmentFokusProperty); }

  // The closed drop-down around the surface (a plain Border without one), for the template of
  // a TimePicker only.
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche);
  static const std::shared_ptr<ControlTemplate>& Standard();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return Standard(); }
  void OnApplyTemplate() override;

private:
  static void Taste(UIElement& s, KeyEventArgs& e);
  static void Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten);

  // Null until a template has been applied, and replaced with each new one. Shared with the
  // element tree.
  std::shared_ptr<Segmentfeld> segmente_;
  // Holds the subscription to IsEnabled. Its callback captures this, so it must not outlive the
  // picker.
  VarnekObject_Abmeldung freigabeAbo_;
};

}  // namespace varnek::ui

/*
 * Registers the picker's values as static properties, so that the rule attached to a property acts
 * on a written value: an unknown format turns into Long, an overlong pattern into null, and an
 * unknown alignment is refused. The static helpers ahead of the properties supply their defaults
 * and coercions. SegmentFokus has a private key for writing and a public property for reading.
 * StandardVorlage() hands out the shared template from Standard(), and Klappe() builds the
 * drop-down for such a template.
 */
#pragma once
// The date-and-time picker's fixed surface: a value edited in a segmented field, with an
// optional check box, a drop-down button and up/down buttons. Its properties with their checks
// and coercions, the class handlers, the default template and the drop-down builder exist;
// what a picker does per instance is not designed yet.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/more/Popup.h"

namespace varnek::ui {

class Segmentfeld;

enum class DateTimePickerFormat : std::uint8_t { Long = 1, Short = 2, Time = 4, Custom = 8 };

enum class LeftRightAlignment : std::uint8_t { Left = 0, Right = 1 };
// The position in the array is the enumerator's number, so a new alignment needs its name at the
// same index and a higher bound in the check of DropDownAlignProperty.
inline std::span<const std::string_view> Namen(LeftRightAlignment) {
  static constexpr std::string_view namen[] = {"Left", "Right"};
  return namen;
}

class DateTimePicker : public Control {
public:
  VARNEK_TYP(DateTimePicker, Control)

  static constexpr std::size_t HoechstMusterlaenge = 128;
  // Dereferencing the optional is valid because 1 January 1753 passes the checks in
  // DatumZeit::Aus; an impossible date here would be undefined behaviour.
  static DatumZeit Anfang() noexcept { return *DatumZeit::Aus(1753, 1, 1); }
  // This is midnight at the start of 31 December 9998, so a later time on that day already
  // compares greater.
  static DatumZeit Ende() noexcept { return *DatumZeit::Aus(9998, 12, 31); }

private:
  // The enumerators are 1, 2, 4 and 8, so a range check would let gaps through. A cast 3 matches
  // no case and leaves the switch as Long.
  static DateTimePickerFormat BegrenzeFormat(VarnekObject&, const DateTimePickerFormat& f) {
    switch (f) {
      case DateTimePickerFormat::Long:
      case DateTimePickerFormat::Short:
      case DateTimePickerFormat::Time:
      case DateTimePickerFormat::Custom: return f;
    }
    return DateTimePickerFormat::Long;
  }
  // Null passes unchanged, and so does an empty pattern. 128 UTF-16 units are kept, while 129 give
  // null rather than a shortened pattern.
  static TextBlock::Textzeiger BegrenzeMuster(VarnekObject&, const TextBlock::Textzeiger& t) {
    return t && t->size() > HoechstMusterlaenge ? nullptr : t;
  }

  // Must stay ahead of SegmentFokusProperty, which is initialised from this key.
  static inline const VarnekPropertyKey<bool> SegmentFokusPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<DateTimePicker>("SegmentFokus", PropertyMetadata<bool>(false));

public:
  static inline VarnekProperty<DatumZeit>* const ValueProperty =
      VarnekProperty<DatumZeit>::Register<DateTimePicker>("Value", PropertyMetadata<DatumZeit>(Anfang()));
  static inline VarnekProperty<DatumZeit>* const MinDateProperty =
      VarnekProperty<DatumZeit>::Register<DateTimePicker>("MinDate", PropertyMetadata<DatumZeit>(Anfang()));
  static inline VarnekProperty<DatumZeit>* const MaxDateProperty =
      VarnekProperty<DatumZeit>::Register<DateTimePicker>("MaxDate", PropertyMetadata<DatumZeit>(Ende()));
  static inline VarnekProperty<DateTimePickerFormat>* const FormatProperty =
      VarnekProperty<DateTimePickerFormat>::Register<DateTimePicker>(
          "Format", PropertyMetadata<DateTimePickerFormat>(DateTimePickerFormat::Long).MitBegrenze(&BegrenzeFormat));
  static inline VarnekProperty<TextBlock::Textzeiger>* const CustomFormatProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<DateTimePicker>(
          "CustomFormat", PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitBegrenze(&BegrenzeMuster));
  static inline VarnekProperty<bool>* const ShowCheckBoxProperty =
      VarnekProperty<bool>::Register<DateTimePicker>("ShowCheckBox", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const CheckedProperty =
      VarnekProperty<bool>::Register<DateTimePicker>("Checked", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const ErlaubeTagesendeProperty =
      VarnekProperty<bool>::Register<DateTimePicker>("ErlaubeTagesende", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const ShowUpDownProperty =
      VarnekProperty<bool>::Register<DateTimePicker>("ShowUpDown", PropertyMetadata<bool>(false));
  // Unlike Format, a bad value here is refused and not replaced. The cast is unsigned, so the one
  // comparison is enough: 0 and 1 pass, 2 fails.
  static inline VarnekProperty<LeftRightAlignment>* const DropDownAlignProperty =
      VarnekProperty<LeftRightAlignment>::Register<DateTimePicker>(
          "DropDownAlign",
          PropertyMetadata<LeftRightAlignment>(LeftRightAlignment::Left).MitPruefe([](const LeftRightAlignment& a) {
            return static_cast<std::uint8_t>(a) < 2;
          }));
  static inline VarnekProperty<std::shared_ptr<const Kalenderformat>>* const KalenderformatProperty =
      VarnekProperty<std::shared_ptr<const Kalenderformat>>::Register<DateTimePicker>(
          "Kalenderformat", PropertyMetadata<std::shared_ptr<const Kalenderformat>>(nullptr));
  static inline VarnekProperty<bool>* const SegmentFokusProperty = SegmentFokusPropertyKey.Eigenschaft();

  DateTimePicker();

  using VarnekObject::SetValue;
  DatumZeit Value() const { return GetValue(ValueProperty); }
  // This overload would hide the inherited SetValue(property, value) without the using-declaration
  // above.
  void SetValue(DatumZeit d) { VarnekObject::SetValue(ValueProperty, d); }
  DateTimePickerFormat Format() const { return GetValue(FormatProperty); }
  void SetFormat(DateTimePickerFormat f) { VarnekObject::SetValue(FormatProperty, f); }
  bool SegmentFokus() const { return GetValue(SegmentFokusProperty); }

  // The closed calendar drop-down around the surface (a plain Border without one), for the
  // template of a DateTimePicker only.
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche);
  static const std::shared_ptr<ControlTemplate>& Standard();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return Standard(); }
  void OnApplyTemplate() override;

private:
  // The handlers are static because they are registered for the class; the element concerned
  // arrives as s.
  static void Taste(UIElement& s, KeyEventArgs& e);
  static void Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten);

  // A shared_ptr may hold the type while it is merely forward-declared, which spares this header
  // the include of Segmentfeld.h.
  std::shared_ptr<Segmentfeld> segmente_;
};

}  // namespace varnek::ui

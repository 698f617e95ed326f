#pragma once
// The date picker's fixed surface: a date typed into a text box, with a button for a calendar
// drop-down. Its properties with their checks and coercions, the routed event, the class
// handlers, the default template and the drop-down builder exist; what a picker does per
// instance (reading typed text, what the drop-down holds, opening it) is not designed yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Kalenderregeln.h"
#include "ui/controls/more/Popup.h"

namespace varnek::ui {

class TextBox;

enum class DatePickerFormat : std::uint8_t { Long = 0, Short = 1, Custom = 2 };
inline std::span<const std::string_view> Namen(DatePickerFormat) {
  static constexpr std::string_view namen[] = {"Long", "Short", "Custom"};
  return namen;
}

class DatePicker : public Control {
public:
  VARNEK_TYP(DatePicker, Control)

  using Sperre = std::shared_ptr<const std::function<bool(DatumZeit)>>;
  using Format = std::shared_ptr<const Kalenderformat>;

private:
  static OptDatum BegrenzeStart(VarnekObject& o, const OptDatum& wert);
  static OptDatum BegrenzeEnde(VarnekObject& o, const OptDatum& wert);
  static DatumZeit BegrenzeAnzeige(VarnekObject& o, const DatumZeit& wert);
  static bool BegrenzeOffen(VarnekObject& o, const bool& wert);
  static TextBlock::Textzeiger BegrenzeText(VarnekObject&, const TextBlock::Textzeiger& t) {
    return t ? t : TextBlock::LeererText();
  }
  static void AuswahlRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&);
  static void StartRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&);
  static void EndeRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&);
  static void PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu);

  static inline const VarnekPropertyKey<bool> TextfeldFokusPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<DatePicker>("TextfeldFokus", PropertyMetadata<bool>(false));
  static inline const VarnekPropertyKey<TextBlock::Textzeiger> PlatzhalterAnzeigePropertyKey =
      VarnekProperty<TextBlock::Textzeiger>::RegisterReadOnly<DatePicker>(
          "PlatzhalterAnzeige", PropertyMetadata<TextBlock::Textzeiger>(nullptr));

public:
  static RoutedEventVon<RoutedEventArgs>* const SelectedDateChangedEvent;

  static inline VarnekProperty<OptDatum>* const SelectedDateProperty = VarnekProperty<OptDatum>::Register<DatePicker>(
      "SelectedDate", PropertyMetadata<OptDatum>(std::nullopt).MitGeaendert(&AuswahlRueckruf));
  static inline VarnekProperty<DatumZeit>* const DisplayDateProperty = VarnekProperty<DatumZeit>::Register<DatePicker>(
      "DisplayDate", PropertyMetadata<DatumZeit>(DatumZeit{}).MitBegrenze(&BegrenzeAnzeige));
  static inline VarnekProperty<OptDatum>* const DisplayDateStartProperty =
      VarnekProperty<OptDatum>::Register<DatePicker>(
          "DisplayDateStart",
          PropertyMetadata<OptDatum>(std::nullopt).MitBegrenze(&BegrenzeStart).MitGeaendert(&StartRueckruf));
  static inline VarnekProperty<OptDatum>* const DisplayDateEndProperty = VarnekProperty<OptDatum>::Register<DatePicker>(
      "DisplayDateEnd",
      PropertyMetadata<OptDatum>(std::nullopt).MitBegrenze(&BegrenzeEnde).MitGeaendert(&EndeRueckruf));
  static inline VarnekProperty<bool>* const IsDropDownOpenProperty = VarnekProperty<bool>::Register<DatePicker>(
      "IsDropDownOpen", PropertyMetadata<bool>(false).MitBegrenze(&BegrenzeOffen));
  static inline VarnekProperty<bool>* const IsTodayHighlightedProperty =
      VarnekProperty<bool>::Register<DatePicker>("IsTodayHighlighted", PropertyMetadata<bool>(true));
  static inline VarnekProperty<std::optional<std::int32_t>>* const FirstDayOfWeekProperty =
      VarnekProperty<std::optional<std::int32_t>>::Register<DatePicker>(
          "FirstDayOfWeek",
          PropertyMetadata<std::optional<std::int32_t>>(std::nullopt)
              .MitPruefe([](const std::optional<std::int32_t>& t) { return !t || (*t >= 0 && *t <= 6); }));
  static inline VarnekProperty<DatePickerFormat>* const SelectedDateFormatProperty =
      VarnekProperty<DatePickerFormat>::Register<DatePicker>(
          "SelectedDateFormat",
          PropertyMetadata<DatePickerFormat>(DatePickerFormat::Short).MitPruefe([](const DatePickerFormat& f) {
            return static_cast<std::uint8_t>(f) < 3;
          }));
  static inline VarnekProperty<TextBlock::Textzeiger>* const CustomDateFormatProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<DatePicker>("CustomDateFormat",
                                                                  PropertyMetadata<TextBlock::Textzeiger>(nullptr));
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlaceholderTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<DatePicker>(
          "PlaceholderText", PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitGeaendert(&PlatzhalterRueckruf));
  static inline VarnekProperty<TextBlock::Textzeiger>* const TextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<DatePicker>(
          "Text", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText()).MitBegrenze(&BegrenzeText));
  static inline VarnekProperty<Format>* const KalenderformatProperty =
      VarnekProperty<Format>::Register<DatePicker>("Kalenderformat", PropertyMetadata<Format>(nullptr));
  static inline VarnekProperty<Sperre>* const IstGesperrtProperty =
      VarnekProperty<Sperre>::Register<DatePicker>("IstGesperrt", PropertyMetadata<Sperre>(nullptr));
  static inline VarnekProperty<bool>* const TextfeldFokusProperty = TextfeldFokusPropertyKey.Eigenschaft();
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlatzhalterAnzeigeProperty =
      PlatzhalterAnzeigePropertyKey.Eigenschaft();

  DatePicker();

  OptDatum SelectedDate() const { return GetValue(SelectedDateProperty); }
  void SetSelectedDate(OptDatum d) { SetValue(SelectedDateProperty, d); }
  DatumZeit DisplayDate() const { return GetValue(DisplayDateProperty); }
  void SetDisplayDate(DatumZeit d) { SetValue(DisplayDateProperty, d); }
  OptDatum DisplayDateStart() const { return GetValue(DisplayDateStartProperty); }
  void SetDisplayDateStart(OptDatum d) { SetValue(DisplayDateStartProperty, d); }
  OptDatum DisplayDateEnd() const { return GetValue(DisplayDateEndProperty); }
  void SetDisplayDateEnd(OptDatum d) { SetValue(DisplayDateEndProperty, d); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool v) { SetValue(IsDropDownOpenProperty, v); }
  std::u16string Text() const {
    const auto t = GetValue(TextProperty);
    return t ? *t : std::u16string();
  }
  bool TextfeldFokus() const { return GetValue(TextfeldFokusProperty); }
  TextBlock::Textzeiger PlatzhalterAnzeige() const { return GetValue(PlatzhalterAnzeigeProperty); }

  // The placeholder shows while there is one, the text is empty and the text field has no focus.
  bool PlatzhalterSichtbar() const;

  // The closed calendar drop-down around the surface (a plain Border without one), for the
  // template of a DatePicker only.
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche);
  static const std::shared_ptr<ControlTemplate>& Standard();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return Standard(); }
  void OnApplyTemplate() override;

private:
  static void Taste(UIElement& s, KeyEventArgs& e);
  static void Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten);
  static void TextteilGeaendert(UIElement& s, RoutedEventArgs& e);

  std::shared_ptr<TextBox> textteil_;
  VarnekObject_Abmeldung freigabeAbo_;
};

}  // namespace varnek::ui

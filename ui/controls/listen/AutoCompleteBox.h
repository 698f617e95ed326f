/*
 * Declares the box's properties so that each value passes its check or coercion before it counts,
 * whichever way it is set. The accessors only wrap GetValue and SetValue, so a direct SetValue
 * obeys the same rules. Changes of the text, source, selected item, open state, placeholder and
 * length limit all end in one virtual hook without arguments; the other properties report nothing
 * to it. Input events arrive at separate hooks through the class handlers. The text part is shared
 * state between the template step and the length callback.
 */
#pragma once
// The auto-complete box's fixed surface: a text field with a suggestion drop-down. Its
// properties, their checks and coercions, the routed event, the class handlers, the default
// template and the drop-down builder are fixed; filtering, populating, opening and completing
// are not designed yet, so the handlers reach hooks that do nothing so far.
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/DataTemplate.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/controls/base/Objekt.h"
#include "ui/controls/base/Selector.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Popup.h"
#include "ui/core/Dispatcher.h"

namespace varnek::ui {

// A forward declaration is enough here, as the header only keeps a shared pointer; code that calls
// into the text part belongs in the source file.
class TextBox;

// The values run from 0 to 13 without a gap. The name table below is indexed by them and
// FilterModeProperty checks against 13, so a new mode has to be added in all three places.
enum class AutoCompleteFilterMode : std::uint8_t {
  None = 0,
  StartsWith = 1,
  StartsWithCaseSensitive = 2,
  StartsWithOrdinal = 3,
  StartsWithOrdinalCaseSensitive = 4,
  Contains = 5,
  ContainsCaseSensitive = 6,
  ContainsOrdinal = 7,
  ContainsOrdinalCaseSensitive = 8,
  Equals = 9,
  EqualsCaseSensitive = 10,
  EqualsOrdinal = 11,
  EqualsOrdinalCaseSensitive = 12,
  Custom = 13,
};
// The unnamed parameter only selects the overload by type. Position equals value: entry 5 is
// "Contains", as is the enumerator 5. The table is static, so the returned span stays valid.
inline std::span<const std::string_view> Namen(AutoCompleteFilterMode) {
  static constexpr std::string_view namen[] = {"None",
                                               "StartsWith",
                                               "StartsWithCaseSensitive",
                                               "StartsWithOrdinal",
                                               "StartsWithOrdinalCaseSensitive",
                                               "Contains",
                                               "ContainsCaseSensitive",
                                               "ContainsOrdinal",
                                               "ContainsOrdinalCaseSensitive",
                                               "Equals",
                                               "EqualsCaseSensitive",
                                               "EqualsOrdinal",
                                               "EqualsOrdinalCaseSensitive",
                                               "Custom"};
  return namen;
}

class AutoCompleteBox : public Control {
public:
  VARNEK_TYP(AutoCompleteBox, Control)

  static constexpr Zeitspanne HoechsteVerzoegerung{100'000'000};

private:
  // A template, so that one body fits the typed callback of every property. It drops the old and
  // new values; an override of the hook reads the current ones from the box and is not told which
  // property changed.
  template <typename T>
  static void Gemeldet(VarnekObject& o, const T&, const T&) {
    static_cast<AutoCompleteBox&>(o).OnEigenschaftGeaendert();
  }
  // Replaces null by the shared empty text, so setting null clears the text.
  static TextBlock::Textzeiger BegrenzeText(VarnekObject&, const TextBlock::Textzeiger& t) {
    return t ? t : TextBlock::LeererText();
  }
  // Raises anything below -1 to -1: -5 becomes -1, while -1, 0 and 3 stay as they are.
  static std::int32_t BegrenzePraefix(VarnekObject&, const std::int32_t& v) { return v < -1 ? -1 : v; }
  // Limits the delay to the range from zero to HoechsteVerzoegerung, both included, without
  // refusing a value: a negative delay becomes zero.
  static Zeitspanne BegrenzeVerzoegerung(VarnekObject&, const Zeitspanne& v) {
    if (v < Zeitspanne::zero()) return Zeitspanne::zero();
    return v > HoechsteVerzoegerung ? HoechsteVerzoegerung : v;
  }
  // Defined in the source file because it calls SetValue on the text part and needs the complete
  // TextBox type.
  static void LaengeRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu);

public:
  static RoutedEventVon<SelectionChangedEventArgs>* const SelectionChangedEvent;

  static inline VarnekProperty<TextBlock::Textzeiger>* const TextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<AutoCompleteBox>(
          "Text", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                      .MitBegrenze(&BegrenzeText)
                      .MitGeaendert(&Gemeldet<TextBlock::Textzeiger>));
  // The box shares ownership of the source; null, the default, stands for no source.
  static inline VarnekProperty<std::shared_ptr<Elementquelle>>* const ItemsSourceProperty =
      VarnekProperty<std::shared_ptr<Elementquelle>>::Register<AutoCompleteBox>(
          "ItemsSource", PropertyMetadata<std::shared_ptr<Elementquelle>>(nullptr).MitGeaendert(
                             &Gemeldet<std::shared_ptr<Elementquelle>>));
  // Takes any Objekt: no check or coercion ties it to the items source.
  static inline VarnekProperty<Objekt>* const SelectedItemProperty = VarnekProperty<Objekt>::Register<AutoCompleteBox>(
      "SelectedItem", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&Gemeldet<Objekt>));
  // Refuses numbers cast to the enum from outside its range, such as 14. The underlying type is
  // unsigned, so the upper bound is enough.
  static inline VarnekProperty<AutoCompleteFilterMode>* const FilterModeProperty =
      VarnekProperty<AutoCompleteFilterMode>::Register<AutoCompleteBox>(
          "FilterMode",
          PropertyMetadata<AutoCompleteFilterMode>(AutoCompleteFilterMode::StartsWith)
              .MitPruefe([](const AutoCompleteFilterMode& m) { return static_cast<std::uint8_t>(m) <= 13; }));
  static inline VarnekProperty<std::int32_t>* const MinimumPrefixLengthProperty =
      VarnekProperty<std::int32_t>::Register<AutoCompleteBox>(
          "MinimumPrefixLength", PropertyMetadata<std::int32_t>(1).MitBegrenze(&BegrenzePraefix));
  static inline VarnekProperty<Zeitspanne>* const MinimumPopulateDelayProperty =
      VarnekProperty<Zeitspanne>::Register<AutoCompleteBox>(
          "MinimumPopulateDelay", PropertyMetadata<Zeitspanne>(Zeitspanne::zero()).MitBegrenze(&BegrenzeVerzoegerung));
  static inline VarnekProperty<bool>* const IsTextCompletionEnabledProperty =
      VarnekProperty<bool>::Register<AutoCompleteBox>("IsTextCompletionEnabled", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsDropDownOpenProperty = VarnekProperty<bool>::Register<AutoCompleteBox>(
      "IsDropDownOpen", PropertyMetadata<bool>(false).MitGeaendert(&Gemeldet<bool>));
  // Refuses NaN and negative heights but lets infinity through, which leaves the list unlimited.
  // Klappe binds the list's MaxHeight to this property.
  static inline VarnekProperty<double>* const MaxDropDownHeightProperty =
      VarnekProperty<double>::Register<AutoCompleteBox>(
          "MaxDropDownHeight",
          PropertyMetadata<double>(300.0).MitPruefe([](const double& v) { return !std::isnan(v) && v >= 0; }));
  // Has no coercion, unlike the text: null is the default and stays null, so readers must expect
  // it.
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlaceholderTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<AutoCompleteBox>(
          "PlaceholderText",
          PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitGeaendert(&Gemeldet<TextBlock::Textzeiger>));
  // A negative limit is refused here, not raised to a valid one as with the prefix length. Its own
  // callback passes the limit on to the text part before calling the common hook.
  static inline VarnekProperty<std::int32_t>* const MaxLengthProperty =
      VarnekProperty<std::int32_t>::Register<AutoCompleteBox>(
          "MaxLength", PropertyMetadata<std::int32_t>(0)
                           .MitPruefe([](const std::int32_t& v) { return v >= 0; })
                           .MitGeaendert(&LaengeRueckruf));
  // Klappe binds the list's item template to this one, so a change needs no callback here.
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const ItemTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<AutoCompleteBox>(
          "ItemTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr));

  AutoCompleteBox();

  // Returns a copy, which stays valid when the property changes afterwards.
  std::u16string Text() const {
    const auto t = GetValue(TextProperty);
    return t ? *t : std::u16string();
  }
  // Copies the characters into a new immutable string, so the caller's view need not outlive the
  // call.
  void SetText(std::u16string_view t) { SetValue(TextProperty, std::make_shared<const std::u16string>(t)); }
  AutoCompleteFilterMode FilterMode() const { return GetValue(FilterModeProperty); }
  void SetFilterMode(AutoCompleteFilterMode m) { SetValue(FilterModeProperty, m); }
  std::int32_t MinimumPrefixLength() const { return GetValue(MinimumPrefixLengthProperty); }
  // The getter may return something else than was set: after -5 it gives -1. The delay below is
  // limited in the same way.
  void SetMinimumPrefixLength(std::int32_t v) { SetValue(MinimumPrefixLengthProperty, v); }
  Zeitspanne MinimumPopulateDelay() const { return GetValue(MinimumPopulateDelayProperty); }
  void SetMinimumPopulateDelay(Zeitspanne v) { SetValue(MinimumPopulateDelayProperty, v); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool v) { SetValue(IsDropDownOpenProperty, v); }
  double MaxDropDownHeight() const { return GetValue(MaxDropDownHeightProperty); }
  void SetMaxDropDownHeight(double v) { SetValue(MaxDropDownHeightProperty, v); }
  std::int32_t MaxLength() const { return GetValue(MaxLengthProperty); }
  void SetMaxLength(std::int32_t v) { SetValue(MaxLengthProperty, v); }

  // The template's text part "PART_TextBox", once the template is applied.
  TextBox* Textteil() const noexcept { return textteil_.get(); }

  // The suggestion drop-down: a list "PART_SelectingItemsControl" in the given frame (or a
  // bordered one) in a popup "PART_Popup" below the box that a press outside leaves open.
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen);
  static std::shared_ptr<ControlTemplate> Standard();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override { return Standard(); }
  void OnApplyTemplate() override;
  // The box's hooks (they do nothing yet).
  virtual void OnEigenschaftGeaendert() {}
  // Called only for text changes that nobody has marked handled yet.
  virtual void OnTextteilGeaendert(RoutedEventArgs&) {}
  // Sees only keys still unhandled when they reach the box, so a key the text part marks as
  // handled does not get here.
  virtual void OnTaste(KeyEventArgs&) {}
  // The flag is true when focus was gained and false when it was lost. A gain already handled is
  // left out, a loss is not, so an override can see a loss without the matching gain.
  virtual void OnFokus(RoutedEventArgs&, bool /*erhalten*/) {}

  // Null until a template is applied, and null again after one without the part. Sharing ownership
  // keeps the part alive while the box refers to it.
  std::shared_ptr<TextBox> textteil_;
};

}  // namespace varnek::ui

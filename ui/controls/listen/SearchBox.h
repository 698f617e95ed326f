#pragma once
// The search box's fixed surface: an auto-complete box laid out as a search field with a search
// icon, a clear button and a search delay. It knows whether its text field has the focus; the
// rest of its behaviour is not designed yet.
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/listen/AutoCompleteBox.h"

namespace varnek::ui {

class SearchBox : public AutoCompleteBox {
public:
  VARNEK_TYP(SearchBox, AutoCompleteBox)

  static constexpr std::int32_t HoechsteSuchverzoegerung = 10'000;

private:
  static std::int32_t BegrenzeVerzoegerung(VarnekObject&, const std::int32_t& v) {
    return v < 0 ? 0 : (v > HoechsteSuchverzoegerung ? HoechsteSuchverzoegerung : v);
  }

public:
  static inline VarnekProperty<std::int32_t>* const SearchDelayProperty =
      VarnekProperty<std::int32_t>::Register<SearchBox>(
          "SearchDelay", PropertyMetadata<std::int32_t>(150).MitBegrenze(&BegrenzeVerzoegerung));
  static inline const VarnekPropertyKey<bool> FeldFokussiertPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<SearchBox>("FeldFokussiert", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const FeldFokussiertProperty = FeldFokussiertPropertyKey.Eigenschaft();

  using Test = std::function<bool(Control&)>;
  using Pinselrechnung = std::function<TextElement::Pinsel(Control&)>;

  SearchBox();

  std::int32_t SearchDelay() const { return GetValue(SearchDelayProperty); }
  void SetSearchDelay(std::int32_t v) { SetValue(SearchDelayProperty, v); }
  bool FeldFokussiert() const { return GetValue(FeldFokussiertProperty); }

  // The search row: the frame (given, or bordered), a dock panel of the search icon
  // "PART_Suchsymbol", the clear button "PART_Loeschknopf" (shown while there is text) and the
  // text part "PART_TextBox", and the drop-down (given, or the plain one).
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k, std::shared_ptr<Border> rahmen,
                                                Test symbolRechts = nullptr, Pinselrechnung symbolFarbe = nullptr,
                                                std::shared_ptr<Popup> klappe = nullptr);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void FokusWechsel(UIElement& s, RoutedEventArgs& e);
};

}  // namespace varnek::ui

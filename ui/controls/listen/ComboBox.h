#pragma once
// The selector whose items drop down in the overlay layer. While open, keys move a highlight
// and Enter or a click selects; while closed, keys and type-ahead select at once. In editable
// mode a text field takes the selection box's place: its text selects the item with that
// exact text, and typing at the end completes from the first item that starts with it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "basis/Ereignis.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Popup.h"

namespace varnek::ui {

class ItemCollection;
class TextBox;

// The text operations the box searches with.
namespace Textergaenzung {
using Textfunktion = std::function<std::optional<std::u16string>(const Objekt&)>;
// A content control's content, else the item; then its text form; none for null. A failing text
// form is reported; handled, it reads as none.
std::optional<std::u16string> TextVon(const Objekt& element);
// The first of the first min(count, limit) items whose text starts with the text; -1 for an
// empty text or none.
std::int32_t Suche(const ItemCollection& items, std::u16string_view text, bool grossKlein, std::int32_t grenze,
                   const Textfunktion& textVon);
// The first of the first min(count, limit) items whose text equals the text unit for unit.
std::int32_t SucheGleich(const ItemCollection& items, std::u16string_view text, std::int32_t grenze,
                         const Textfunktion& textVon);
// Whether the text starts with the prefix, ordinally or by the simple case mapping.
bool BeginntMit(std::u16string_view text, std::u16string_view praefix, bool grossKlein);
}  // namespace Textergaenzung

class ComboBox : public Selector {
public:
  VARNEK_TYP(ComboBox, Selector)

  static constexpr std::int32_t Suchgrenze = 100'000;
  static constexpr std::int64_t Tipppause = 1000;
  static constexpr std::size_t HoechsterPraefix = 64;
  static constexpr std::int32_t HoechsteSchritte = 1024;

private:
  static void OffenRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    static_cast<ComboBox&>(o).OffenGeaendert(neu);
  }
  static void EditierbarRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    static_cast<ComboBox&>(o).EditierbarGeaendert(neu);
  }
  static void SchreibschutzRueckruf(VarnekObject& o, const bool&, const bool& neu);
  static void PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu);
  static TextBlock::Textzeiger BegrenzeText(VarnekObject&, const TextBlock::Textzeiger& t) {
    return t ? t : TextBlock::LeererText();
  }
  static void TextRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
    static_cast<ComboBox&>(o).TextGesetzt(neu);
  }

public:
  static inline VarnekProperty<bool>* const IsDropDownOpenProperty = VarnekProperty<bool>::Register<ComboBox>(
      "IsDropDownOpen", PropertyMetadata<bool>(false).MitGeaendert(&OffenRueckruf));
  static inline VarnekProperty<double>* const MaxDropDownHeightProperty = VarnekProperty<double>::Register<ComboBox>(
      "MaxDropDownHeight",
      PropertyMetadata<double>(300.0).MitPruefe([](const double& v) { return !std::isnan(v) && v >= 0; }));
  static inline const VarnekPropertyKey<Objekt> SelectionBoxItemPropertyKey =
      VarnekProperty<Objekt>::RegisterReadOnly<ComboBox>("SelectionBoxItem", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const SelectionBoxItemProperty = SelectionBoxItemPropertyKey.Eigenschaft();
  static inline VarnekProperty<bool>* const IsEditableProperty = VarnekProperty<bool>::Register<ComboBox>(
      "IsEditable", PropertyMetadata<bool>(false).MitGeaendert(&EditierbarRueckruf));
  static inline VarnekProperty<bool>* const IsReadOnlyProperty = VarnekProperty<bool>::Register<ComboBox>(
      "IsReadOnly", PropertyMetadata<bool>(false).MitGeaendert(&SchreibschutzRueckruf));
  static inline VarnekProperty<bool>* const StaysOpenOnEditProperty =
      VarnekProperty<bool>::Register<ComboBox>("StaysOpenOnEdit", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsTextSearchEnabledProperty =
      VarnekProperty<bool>::Register<ComboBox>("IsTextSearchEnabled", PropertyMetadata<bool>(true));
  static inline VarnekProperty<bool>* const IsTextSearchCaseSensitiveProperty =
      VarnekProperty<bool>::Register<ComboBox>("IsTextSearchCaseSensitive", PropertyMetadata<bool>(false));
  static inline VarnekProperty<TextBlock::Textzeiger>* const TextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<ComboBox>(
          "Text", PropertyMetadata<TextBlock::Textzeiger>(TextBlock::LeererText())
                      .MitBegrenze(&BegrenzeText)
                      .MitGeaendert(&TextRueckruf));
  static inline VarnekProperty<TextBlock::Textzeiger>* const PlaceholderTextProperty =
      VarnekProperty<TextBlock::Textzeiger>::Register<ComboBox>(
          "PlaceholderText", PropertyMetadata<TextBlock::Textzeiger>(nullptr).MitGeaendert(&PlatzhalterRueckruf));

  ComboBox();
  ~ComboBox() override;

  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool v) { SetValue(IsDropDownOpenProperty, v); }
  double MaxDropDownHeight() const { return GetValue(MaxDropDownHeightProperty); }
  void SetMaxDropDownHeight(double v) { SetValue(MaxDropDownHeightProperty, v); }
  Objekt SelectionBoxItem() const { return GetValue(SelectionBoxItemProperty); }
  bool IsEditable() const { return GetValue(IsEditableProperty); }
  void SetIsEditable(bool v) { SetValue(IsEditableProperty, v); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool v) { SetValue(IsReadOnlyProperty, v); }
  bool StaysOpenOnEdit() const { return GetValue(StaysOpenOnEditProperty); }
  void SetStaysOpenOnEdit(bool v) { SetValue(StaysOpenOnEditProperty, v); }
  bool IsTextSearchEnabled() const { return GetValue(IsTextSearchEnabledProperty); }
  void SetIsTextSearchEnabled(bool v) { SetValue(IsTextSearchEnabledProperty, v); }
  bool IsTextSearchCaseSensitive() const { return GetValue(IsTextSearchCaseSensitiveProperty); }
  void SetIsTextSearchCaseSensitive(bool v) { SetValue(IsTextSearchCaseSensitiveProperty, v); }
  std::u16string Text() const {
    const auto t = GetValue(TextProperty);
    return t ? *t : std::u16string();
  }
  void SetText(std::u16string_view text) { SetValue(TextProperty, std::make_shared<const std::u16string>(text)); }
  TextBlock::Textzeiger PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(TextBlock::Textzeiger t) { SetValue(PlaceholderTextProperty, std::move(t)); }

  basis::Ereignis<ComboBox&>& DropDownOpened() noexcept { return geoeffnet_; }
  basis::Ereignis<ComboBox&>& DropDownClosed() noexcept { return geschlossen_; }

  std::int32_t Hervorgehoben() const noexcept { return hebe_; }
  const std::u16string& Praefix() const noexcept { return praefix_; }
  std::int64_t LetzteEingabe() const noexcept { return letzteZeit_; }
  // The edit field while editable, else none.
  TextBox* Textfeld() const noexcept;
  Popup* Klappfenster() const noexcept { return popup_.get(); }
  Border* EditierHost() const noexcept { return host_.get(); }

  // The selection box: the presenter "PART_Anzeige" inside the edit host "PART_EditierHost".
  // Without `hostMalt` the host paints nothing, whatever the theme (for templates whose own
  // surface lies under it).
  static std::shared_ptr<Border> Box(VorlagenKontext* k, bool hostMalt = true);
  // The drop-down: a popup "PART_Popup" holding the frame "PART_Liste" around a scroll viewer
  // with the items host; a bordered frame when none is given.
  static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen);

  void Hebe(std::int32_t index);
  void Gehe(std::int32_t index);
  void TasteRunter(KeyEventArgs& e);
  void Getippt(TextInputEventArgs& e);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;
  bool IsItemItsOwnContainerOverride(const Objekt& element) override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;
  Size ArrangeOverride(Size endgroesse) override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  class Bearbeitungsfeld;

  void OffenGeaendert(bool offen);
  void EditierbarGeaendert(bool editierbar);
  void TextGesetzt(const TextBlock::Textzeiger& neu);
  void TextfeldGeaendert();
  void AuswahlZumText();
  void WaehleVomText(std::int32_t index);
  void SetzeTextfeld();
  void LoeseTextfeld();
  void Melde(basis::Ereignis<ComboBox&>& ereignis);
  bool FokusBeiUns() const;
  std::int32_t Aktuell() const { return IsDropDownOpen() ? hebe_ : SelectedIndex(); }
  void SetzeFlagge(AutomationZustand flagge, bool an);

  static void ZeigerGedrueckt(UIElement& s, PointerEventArgs& e);
  static void VorDruck(UIElement& s, PointerEventArgs& e);
  static void TasteRunterKlasse(UIElement& s, KeyEventArgs& e);
  static void TextKlasse(UIElement& s, TextInputEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
  static void FokusVerloren(UIElement& s, RoutedEventArgs& e);

  std::int32_t hebe_ = -1;
  std::u16string praefix_;
  std::int64_t letzteZeit_ = std::numeric_limits<std::int64_t>::min();
  std::shared_ptr<Popup> popup_;
  std::shared_ptr<FrameworkElement> liste_;
  std::shared_ptr<Border> host_;
  std::shared_ptr<Bearbeitungsfeld> feld_;
  std::shared_ptr<UIElement> alterInhalt_;
  bool boxSchreibtFeld_ = false;
  bool feldSchreibtText_ = false;
  bool auswahlSchreibtText_ = false;
  bool textSchreibtIndex_ = false;
  bool fokusAusstehend_ = false;
  basis::Ereignis<ComboBox&> geoeffnet_;
  basis::Ereignis<ComboBox&> geschlossen_;
  basis::Abo zu_;
};

// The container of a combo box: a list row that knows whether the drop-down highlights it.
class ComboBoxItem : public ListBoxItem {
public:
  VARNEK_TYP(ComboBoxItem, ListBoxItem)

  static inline const VarnekPropertyKey<bool> IsHighlightedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<ComboBoxItem>("IsHighlighted", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsHighlightedProperty = IsHighlightedPropertyKey.Eigenschaft();

  ComboBoxItem();
  bool IsHighlighted() const { return GetValue(IsHighlightedProperty); }

private:
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
};

}  // namespace varnek::ui

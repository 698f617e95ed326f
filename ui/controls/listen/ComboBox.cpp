#include "ui/controls/listen/ComboBox.h"

#include <algorithm>
#include <exception>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Utf.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/ItemCollection.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/SelectorAutomationPeer.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBoxAutomationPeer.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

namespace {

// Sets a guard for a scope and puts the old value back on every way out.
struct Waechter {
  bool& flagge;
  bool alt;
  explicit Waechter(bool& f) : flagge(f), alt(f) { flagge = true; }
  ~Waechter() { flagge = alt; }
  Waechter(const Waechter&) = delete;
  Waechter& operator=(const Waechter&) = delete;
};

const std::shared_ptr<ItemsPanelTemplate>& StandardPanel() {
  static const auto vorlage = std::make_shared<ItemsPanelTemplate>(
      [] { return std::static_pointer_cast<Panel>(std::make_shared<VirtualizingStackPanel>()); });
  return vorlage;
}

// The element or one of its ancestors is the container.
bool Innen(const Visual* element, const Visual* container) {
  if (!container) return false;
  const Visual* v = element;
  for (std::int32_t n = 0; v && n < ComboBox::HoechsteSchritte; ++n, v = v->RoutenEltern())
    if (v == container) return true;
  return false;
}

TextBlock::Textzeiger Zeiger(std::u16string_view text) { return std::make_shared<const std::u16string>(text); }

}  // namespace

// --- text operations ------------------------------------------------------------------------

std::optional<std::u16string> Textergaenzung::TextVon(const Objekt& element) {
  try {
    Objekt wert = element;
    if (auto* inhalt = dynamic_cast<ContentControl*>(element.Element())) wert = inhalt->Content();
    if (wert.IstNull()) return std::nullopt;
    if (const std::u16string* t = wert.Text()) return *t;
    return wert.Textform();
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception())) return std::nullopt;
    throw;
  }
}

bool Textergaenzung::BeginntMit(std::u16string_view text, std::u16string_view praefix, bool grossKlein) {
  if (grossKlein) return text.substr(0, praefix.size()) == praefix;
  std::size_t i = 0;
  std::size_t j = 0;
  while (j < praefix.size()) {
    if (i >= text.size()) return false;
    const char32_t a = basis::LiesUtf16(text, i);
    const char32_t b = basis::LiesUtf16(praefix, j);
    if (a != b && basis::Grossbuchstabe(a) != basis::Grossbuchstabe(b)) return false;
  }
  return true;
}

std::int32_t Textergaenzung::Suche(const ItemCollection& items, std::u16string_view text, bool grossKlein,
                                   std::int32_t grenze, const Textfunktion& textVon) {
  if (text.empty()) return -1;
  const std::int32_t n = std::min(items.Count(), grenze);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto t = textVon(items[i]);
    if (t && BeginntMit(*t, text, grossKlein)) return i;
  }
  return -1;
}

std::int32_t Textergaenzung::SucheGleich(const ItemCollection& items, std::u16string_view text, std::int32_t grenze,
                                         const Textfunktion& textVon) {
  const std::int32_t n = std::min(items.Count(), grenze);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto t = textVon(items[i]);
    if (t && *t == text) return i;
  }
  return -1;
}

// --- the edit field -------------------------------------------------------------------------

class ComboBox::Bearbeitungsfeld final : public TextBox {
public:
  VARNEK_TYP(Bearbeitungsfeld, TextBox)

  explicit Bearbeitungsfeld(ComboBox* besitzer) : besitzer_(besitzer) {
    SetValue(Control::TemplateProperty, TextBoxBase::PlatzhalterVorlage(), Vorrang::Lokal);
    SetValue(Control::BackgroundProperty, TextElement::Pinsel{}, Vorrang::Lokal);
    SetValue(Control::BorderThicknessProperty, Thickness{}, Vorrang::Lokal);
    SetValue(Control::PaddingProperty, Thickness{}, Vorrang::Lokal);
    SetValue(FrameworkElement::MinHeightProperty, 0.0, Vorrang::Lokal);
  }

  ComboBox* besitzer_;
  bool ausstehend_ = false;
  Textaenderungsart art_ = Textaenderungsart::VonAussen;

protected:
  void OnTextGeaendert() override {
    TextBox::OnTextGeaendert();
    if (besitzer_)
      besitzer_->TextfeldGeaendert();
    else
      ausstehend_ = false;
  }
  bool PruefeAenderung(const Textaenderung& aenderung) override {
    ausstehend_ = true;
    art_ = aenderung.Art;
    return true;
  }
};

// --- the box --------------------------------------------------------------------------------

void ComboBox::SchreibschutzRueckruf(VarnekObject& o, const bool&, const bool& neu) {
  auto& b = static_cast<ComboBox&>(o);
  if (b.feld_) b.feld_->SetValue(TextBoxBase::IsReadOnlyProperty, neu, Vorrang::Lokal);
}

void ComboBox::PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
  auto& b = static_cast<ComboBox&>(o);
  if (b.feld_) b.feld_->SetValue(TextBoxBase::PlaceholderTextProperty, neu, Vorrang::Lokal);
}

ComboBox::ComboBox() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &ZeigerGedrueckt);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteRunterKlasse);
    EventManager::RegisterClassHandler<TextInputEventArgs>(typ, UIElement::TextInputEvent, &TextKlasse);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusErhalten);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusVerloren, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerPressedEvent, &VorDruck, true);
    SelectorItemAutomationPeer::ErlaubeListe(*typ);
    return true;
  }();
  (void)einmal;
  SetValue(ItemsPanelProperty, StandardPanel(), Vorrang::Theme);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kombinationsfeld);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::AufZuklappen | AutomationAktionen::Auswaehlen);
}

std::unique_ptr<AutomationPeer> ComboBox::OnCreateAutomationPeer() {
  return std::make_unique<ComboBoxAutomationPeer>(this);
}

ComboBox::~ComboBox() {
  zu_.Kuendigen();
  if (feld_) feld_->besitzer_ = nullptr;
}

TextBox* ComboBox::Textfeld() const noexcept { return feld_.get(); }

void ComboBox::SetzeFlagge(AutomationZustand flagge, bool an) {
  auto z = static_cast<std::uint16_t>(Automation().Zustand());
  const auto bit = static_cast<std::uint16_t>(flagge);
  z = static_cast<std::uint16_t>(an ? (z | bit) : (z & ~bit));
  Automation().Setze(AutomationFeld::Zustand, static_cast<AutomationZustand>(z));
}

std::shared_ptr<Border> ComboBox::Box(VorlagenKontext* k, bool hostMalt) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto anzeige = k->Teil(u"PART_Anzeige", FrameworkElement::Neu<ContentPresenter>());
  k->Binde(anzeige.get(), ContentPresenter::ContentProperty, SelectionBoxItemProperty);
  k->Binde(anzeige.get(), ContentPresenter::ContentTemplateProperty, ItemsControl::ItemTemplateProperty);
  k->Binde(anzeige.get(), FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde(anzeige.get(), FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
  k->Binde(anzeige.get(), FrameworkElement::HorizontalAlignmentProperty, Control::HorizontalContentAlignmentProperty);
  auto host = k->Teil(u"PART_EditierHost", FrameworkElement::Neu<Border>());
  if (hostMalt) k->Binde(host.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(host.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(host.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(host.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  host->SetChild(anzeige);
  return host;
}

std::shared_ptr<Popup> ComboBox::Klappe(VorlagenKontext* k, std::shared_ptr<Border> rahmen) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto bildlauf = FrameworkElement::Neu<ScrollViewer>();
  bildlauf->SetContent(ItemsControl::ElementPanel(k));
  k->Binde(bildlauf.get(), FrameworkElement::MaxHeightProperty, MaxDropDownHeightProperty);
  if (!rahmen) {
    rahmen = FrameworkElement::Neu<Border>();
    k->Binde(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  }
  rahmen->SetChild(bildlauf);
  k->Teil(u"PART_Liste", rahmen);
  auto popup = FrameworkElement::Neu<Popup>(rahmen);
  popup->SetValue(Popup::StaysOpenProperty, false, Vorrang::Lokal);
  popup->SetValue(Popup::PlacementTargetProperty, static_cast<UIElement*>(&k->Besitzer()), Vorrang::Lokal);
  return k->Teil(u"PART_Popup", popup);
}

std::shared_ptr<ControlTemplate> ComboBox::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto raster = FrameworkElement::Neu<Grid>();
        raster->Children().Add(Box(&k));
        raster->Children().Add(Klappe(&k, nullptr));
        return raster;
      });
  return vorlage;
}

void ComboBox::OnApplyTemplate() {
  zu_.Kuendigen();
  LoeseTextfeld();
  popup_ = GetTemplateChild<Popup>(u"PART_Popup", false);
  liste_ = GetTemplateChild<FrameworkElement>(u"PART_Liste", false);
  host_ = GetTemplateChild<Border>(u"PART_EditierHost", false);
  SetzeTextfeld();
  if (popup_) {
    zu_ = popup_->Closed().Abonniere([this](Popup&) {
      if (IsDropDownOpen()) SetIsDropDownOpen(false);
    });
    popup_->SetIsOpen(IsDropDownOpen());
  }
}

bool ComboBox::IsItemItsOwnContainerOverride(const Objekt& element) {
  return dynamic_cast<ComboBoxItem*>(element.Element()) != nullptr;
}

std::shared_ptr<UIElement> ComboBox::GetContainerForItemOverride() {
  auto zeile = FrameworkElement::Neu<ComboBoxItem>();
  zeile->SetValue(UIElement::FocusableProperty, false, Vorrang::Theme);
  return zeile;
}

void ComboBox::PrepareContainerForItemOverride(UIElement& container, const Objekt& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  if (auto* zeile = dynamic_cast<ComboBoxItem*>(&container))
    zeile->SetValue(ComboBoxItem::IsHighlightedPropertyKey, hebe_ >= 0 && BereiteterIndex() == hebe_);
}

Size ComboBox::ArrangeOverride(Size endgroesse) {
  const Size s = Selector::ArrangeOverride(endgroesse);
  if (fokusAusstehend_) {
    fokusAusstehend_ = false;
    if (feld_ && FokusBeiUns()) feld_->Focus();
  }
  return s;
}

bool ComboBox::FokusBeiUns() const {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v) return false;
  const UIElement* f = v->Fokus();
  return f && (f == this || f == feld_.get());
}

void ComboBox::Melde(basis::Ereignis<ComboBox&>& ereignis) {
  try {
    ereignis.Ausloesen(*this);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
}

void ComboBox::OffenGeaendert(bool offen) {
  SetzeFlagge(AutomationZustand::Aufgeklappt, offen);
  if (!offen) {
    Hebe(-1);
  } else {
    if (liste_) liste_->SetValue(FrameworkElement::MinWidthProperty, Lage().Width, Vorrang::Lokal);
    Hebe(SelectedIndex());
  }
  if (popup_) {
    if (const auto& eintrag = popup_->Eintrag()) {
      if (offen && StaysOpenOnEdit() && IsEditable() && feld_)
        eintrag->SetDurchlass(feld_);
      else
        eintrag->SetDurchlass(nullptr);
    }
    if (popup_->IsOpen() != offen) popup_->SetIsOpen(offen);
  }
  Melde(offen ? geoeffnet_ : geschlossen_);
}

void ComboBox::Hebe(std::int32_t index) {
  hebe_ = index;
  if (Panel* host = ElementHost()) {
    for (std::int32_t i = 0; i < host->KinderZahl(); ++i)
      if (auto* zeile = dynamic_cast<ComboBoxItem*>(host->GetVisualChild(i)))
        zeile->SetValue(ComboBoxItem::IsHighlightedPropertyKey,
                        index >= 0 && Generator().IndexFromContainer(zeile) == index);
  }
  if (index >= 0) BringIndexIntoView(index);
}

void ComboBox::Gehe(std::int32_t index) {
  if (IsDropDownOpen())
    Hebe(index);
  else
    Modell().Waehle(Items()[index], index);
}

// --- pointer and focus ----------------------------------------------------------------------

void ComboBox::ZeigerGedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& box = static_cast<ComboBox&>(s);
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  if (box.popup_ && Innen(e.Source(), box.popup_->Kind().get())) return;
  e.SetHandled(true);
  const bool offen = box.IsDropDownOpen();
  if (box.IsEditable() && box.feld_ && EingabeVerwaltung::Von(box.feld_.get()))
    box.feld_->Focus();
  else
    box.Focus();
  box.SetIsDropDownOpen(!offen);
}

void ComboBox::VorDruck(UIElement& s, PointerEventArgs& e) {
  auto& box = static_cast<ComboBox&>(s);
  if (box.IsDropDownOpen() && !box.StaysOpenOnEdit() && box.feld_ && Innen(e.Source(), box.feld_.get()))
    box.SetIsDropDownOpen(false);
}

void ComboBox::FokusVerloren(UIElement& s, RoutedEventArgs& e) {
  auto& box = static_cast<ComboBox&>(s);
  if (e.Source() == &box && box.IsDropDownOpen()) box.SetIsDropDownOpen(false);
}

void ComboBox::FokusErhalten(UIElement& s, RoutedEventArgs& e) {
  auto& box = static_cast<ComboBox&>(s);
  if (e.Source() == &box && box.IsEditable() && box.feld_ && EingabeVerwaltung::Von(box.feld_.get()))
    box.feld_->Focus();
}

// --- keys and type-ahead --------------------------------------------------------------------

void ComboBox::TasteRunterKlasse(UIElement& s, KeyEventArgs& e) {
  if (!e.Handled()) static_cast<ComboBox&>(s).TasteRunter(e);
}

void ComboBox::TasteRunter(KeyEventArgs& e) {
  const Key taste = e.Key();
  const bool alt = (e.Modifikatoren() & ModifierKeys::Alt) == ModifierKeys::Alt;
  if (taste == Key::F4 || (alt && (taste == Key::Up || taste == Key::Down))) {
    SetIsDropDownOpen(!IsDropDownOpen());
    e.SetHandled(true);
    return;
  }
  const std::int32_t n = Items().Count();
  if (IsDropDownOpen()) {
    if (taste == Key::Enter) {
      if (hebe_ >= 0 && hebe_ < n) Modell().Waehle(Items()[hebe_], hebe_);
      SetIsDropDownOpen(false);
      e.SetHandled(true);
      return;
    }
    if (taste == Key::Escape) {
      SetIsDropDownOpen(false);
      e.SetHandled(true);
      return;
    }
    if (taste == Key::Tab) {
      SetIsDropDownOpen(false);
      return;
    }
  }
  if (n <= 0) return;
  const std::int32_t aktuell = Aktuell();
  std::int32_t ziel;
  switch (taste) {
    case Key::Home: ziel = 0; break;
    case Key::End: ziel = n - 1; break;
    case Key::Up: ziel = std::max(aktuell - 1, 0); break;
    case Key::Down: ziel = std::min(aktuell + 1, n - 1); break;
    default: return;
  }
  e.SetHandled(true);
  Gehe(ziel);
}

void ComboBox::TextKlasse(UIElement& s, TextInputEventArgs& e) {
  if (!e.Handled()) static_cast<ComboBox&>(s).Getippt(e);
}

void ComboBox::Getippt(TextInputEventArgs& e) {
  if (IsEditable()) return;
  const std::int32_t z = e.Zeichen();
  if (z < 0x20 || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return;
  const std::int32_t n = Items().Count();
  if (n <= 0) return;
  std::u16string zeichen;
  basis::HaengeUtf16An(zeichen, static_cast<char32_t>(z));

  // Unsigned, so that neither the first time (the smallest value) nor a clock going back
  // overflows.
  const std::int64_t t = e.Zeit();
  const bool neu =
      t < letzteZeit_ || static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(letzteZeit_) > Tipppause;
  if (neu)
    praefix_ = zeichen;
  else if (praefix_.size() + zeichen.size() <= HoechsterPraefix)
    praefix_ += zeichen;
  letzteZeit_ = t;

  const std::u16string_view erstes(praefix_.data(), std::min(praefix_.size(), zeichen.size()));
  bool wiederholt = praefix_.size() > erstes.size() && praefix_.size() % erstes.size() == 0;
  for (std::size_t i = 0; wiederholt && i < praefix_.size(); i += erstes.size())
    wiederholt = std::u16string_view(praefix_).substr(i, erstes.size()) == erstes;
  const std::u16string_view suche = wiederholt ? std::u16string_view(zeichen) : std::u16string_view(praefix_);

  const std::int32_t aktuell = Aktuell();
  const std::int64_t start = (neu || wiederholt) ? std::int64_t{aktuell} + 1 : std::max(aktuell, 0);
  const std::int32_t besuche = std::min(n, Suchgrenze);
  for (std::int32_t k = 0; k < besuche; ++k) {
    const auto i = static_cast<std::int32_t>((start + k) % n);
    const auto text = Textergaenzung::TextVon(Items()[i]);
    if (Textergaenzung::BeginntMit(text ? std::u16string_view(*text) : std::u16string_view(), suche, false)) {
      Gehe(i);
      e.SetHandled(true);
      return;
    }
  }
}

// --- text and selection ---------------------------------------------------------------------

void ComboBox::OnSelectionChanged(SelectionChangedEventArgs&) {
  const Objekt gewaehlt = SelectedItem();
  Objekt anzeige = gewaehlt;
  if (UIElement* element = gewaehlt.Element()) {
    anzeige = Objekt{};
    if (auto* inhalt = dynamic_cast<ContentControl*>(element)) {
      anzeige = inhalt->Content();
      if (anzeige.IstElement()) anzeige = Objekt{};
    }
  }
  SetValue(SelectionBoxItemPropertyKey, anzeige);
  if (!textSchreibtIndex_) AuswahlZumText();
}

void ComboBox::AuswahlZumText() {
  const Objekt gewaehlt = SelectedItem();
  if (gewaehlt.IstNull() && IsEditable()) return;
  std::optional<std::u16string> text;
  if (!gewaehlt.IstNull()) text = Textergaenzung::TextVon(gewaehlt);
  {
    Waechter w(auswahlSchreibtText_);
    SetValue(TextProperty, Zeiger(text ? *text : std::u16string()), Vorrang::Lokal);
  }
  if (feld_) {
    Waechter w(boxSchreibtFeld_);
    const std::u16string jetzt = Text();
    if (feld_->Text() == nullptr || *feld_->Text() != jetzt) feld_->SetText(jetzt);
    feld_->SelectAll();
  }
}

void ComboBox::TextGesetzt(const TextBlock::Textzeiger& neu) {
  if (feldSchreibtText_ || auswahlSchreibtText_) return;
  const std::u16string_view s = neu ? std::u16string_view(*neu) : std::u16string_view();
  if (feld_ && !feld_->PasstZumPuffer(neu)) {
    Waechter w(boxSchreibtFeld_);
    feld_->SetText(s);
  }
  std::int32_t index = -1;
  if (IsTextSearchEnabled()) index = Textergaenzung::SucheGleich(Items(), s, Suchgrenze, &Textergaenzung::TextVon);
  WaehleVomText(index);
}

void ComboBox::WaehleVomText(std::int32_t index) {
  if (index == SelectedIndex()) return;
  {
    Waechter w(textSchreibtIndex_);
    SetValue(SelectedIndexProperty, index, Vorrang::Lokal);
  }
  if (IsDropDownOpen()) Hebe(index);
}

void ComboBox::TextfeldGeaendert() {
  if (boxSchreibtFeld_ || !feld_) return;
  const auto feldtext = feld_->Text();
  std::u16string s = feldtext ? *feldtext : std::u16string();
  const bool ausstehend = feld_->ausstehend_;
  const Textaenderungsart art = feld_->art_;
  feld_->ausstehend_ = false;
  feld_->art_ = Textaenderungsart::VonAussen;

  std::int32_t index = -1;
  if (IsTextSearchEnabled())
    index = Textergaenzung::Suche(Items(), s, IsTextSearchCaseSensitive(), Suchgrenze, &Textergaenzung::TextVon);
  const auto laenge = static_cast<std::int32_t>(s.size());
  if (index >= 0 && ausstehend && art == Textaenderungsart::Getippt && feld_->SelectionLength() == 0 &&
      feld_->SelectionStart() == laenge) {
    const auto voll = Textergaenzung::TextVon(Items()[index]);
    if (voll && voll->size() > s.size()) {
      Waechter w(boxSchreibtFeld_);
      feld_->SetText(*voll);
      feld_->Select(laenge, static_cast<std::int32_t>(voll->size()) - laenge);
      s = *voll;
    }
  }
  {
    Waechter w(feldSchreibtText_);
    SetValue(TextProperty, Zeiger(s), Vorrang::Lokal);
  }
  WaehleVomText(index);
}

// --- editable mode --------------------------------------------------------------------------

void ComboBox::EditierbarGeaendert(bool editierbar) {
  const bool fokus = FokusBeiUns();
  if (editierbar) {
    if (feld_) return;
    feld_ = FrameworkElement::Neu<Bearbeitungsfeld>(this);
    feld_->SetValue(TextBoxBase::IsReadOnlyProperty, IsReadOnly(), Vorrang::Lokal);
    feld_->SetValue(TextBoxBase::PlaceholderTextProperty, PlaceholderText(), Vorrang::Lokal);
    {
      Waechter w(boxSchreibtFeld_);
      feld_->SetText(Text());
    }
    SetzeTextfeld();
    SetValue(UIElement::IsTabStopProperty, false, Vorrang::Theme);
    SetzeFlagge(AutomationZustand::Editierbar, true);
    if (fokus && !feld_->Focus()) {
      fokusAusstehend_ = true;
      InvalidateArrange();
    }
    return;
  }
  if (feld_) {
    if (fokus) Focus();
    feld_->besitzer_ = nullptr;
    LoeseTextfeld();
    feld_.reset();
  }
  ClearValue(UIElement::IsTabStopProperty, Vorrang::Theme);
  SetzeFlagge(AutomationZustand::Editierbar, false);
}

void ComboBox::SetzeTextfeld() {
  if (!host_ || !feld_ || host_->Child() == feld_) return;
  alterInhalt_ = host_->Child();
  feld_->SetValue(FrameworkElement::MarginProperty, Padding(), Vorrang::Lokal);
  feld_->SetValue(FrameworkElement::VerticalAlignmentProperty, GetValue(Control::VerticalContentAlignmentProperty),
                  Vorrang::Lokal);
  host_->SetChild(feld_);
}

void ComboBox::LoeseTextfeld() {
  if (!host_ || !feld_ || host_->Child() != feld_) return;
  host_->SetChild(alterInhalt_);
  alterInhalt_.reset();
}

// --- the item -------------------------------------------------------------------------------

ComboBoxItem::ComboBoxItem() {
  static const bool einmal = [] {
    EventManager::RegisterClassHandler<PointerEventArgs>(&KlassenTyp(), UIElement::PointerPressedEvent, &Gedrueckt);
    return true;
  }();
  (void)einmal;
}

void ComboBoxItem::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  auto* box = dynamic_cast<ComboBox*>(ItemsControl::ItemsControlFromItemContainer(&s));
  if (!box) return;
  e.SetHandled(true);
  const std::int32_t index = box->Generator().IndexFromContainer(&s);
  if (index < 0) return;
  box->Modell().Waehle(box->Items()[index], index);
  box->SetIsDropDownOpen(false);
  box->Focus();
}

}  // namespace varnek::ui

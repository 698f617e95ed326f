#include "ui/controls/editing/DatePicker.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/editing/Datumsklappe.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const DatePicker::SelectedDateChangedEvent =
    EventManager::Register<RoutedEventArgs, DatePicker>("SelectedDateChanged", RoutingStrategy::Bubble);

namespace {

const bool klassen = [] {
  const Typ* typ = &DatePicker::KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  return true;
}();

}  // namespace

OptDatum DatePicker::BegrenzeStart(VarnekObject& o, const OptDatum& wert) {
  return Kalenderregeln::KoerziereStart(wert, o.GetValue(SelectedDateProperty));
}

OptDatum DatePicker::BegrenzeEnde(VarnekObject& o, const OptDatum& wert) {
  return Kalenderregeln::KoerziereEnde(wert, o.GetValue(DisplayDateStartProperty), o.GetValue(SelectedDateProperty));
}

DatumZeit DatePicker::BegrenzeAnzeige(VarnekObject& o, const DatumZeit& wert) {
  if (wert.Ticks() == 0) return wert;
  return Kalenderregeln::KoerziereAnzeige(wert, o.GetValue(DisplayDateStartProperty),
                                          o.GetValue(DisplayDateEndProperty));
}

bool DatePicker::BegrenzeOffen(VarnekObject& o, const bool& wert) {
  return wert && o.GetValue(UIElement::IsEnabledProperty);
}

void DatePicker::AuswahlRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&) {
  o.CoerceValue(DisplayDateStartProperty);
  o.CoerceValue(DisplayDateEndProperty);
}

void DatePicker::StartRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&) {
  o.CoerceValue(DisplayDateEndProperty);
  o.CoerceValue(DisplayDateProperty);
}

void DatePicker::EndeRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&) { o.CoerceValue(DisplayDateProperty); }

void DatePicker::PlatzhalterRueckruf(VarnekObject& o, const TextBlock::Textzeiger&, const TextBlock::Textzeiger& neu) {
  o.SetValue(PlatzhalterAnzeigePropertyKey, neu);
}

DatePicker::DatePicker() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::PreviewKeyDownEvent, &Taste);
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::GotFocusEvent, [](UIElement& s, RoutedEventArgs& e) { Fokus(s, e, true); }, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::LostFocusEvent, [](UIElement& s, RoutedEventArgs& e) { Fokus(s, e, false); }, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, TextBoxBase::TextChangedEvent, &TextteilGeaendert, true);
    return true;
  }();
  (void)einmal;
  (void)klassen;
  freigabeAbo_ = Abonniere(IsEnabledProperty, [this] { CoerceValue(IsDropDownOpenProperty); });
}

bool DatePicker::PlatzhalterSichtbar() const {
  const auto platzhalter = PlatzhalterAnzeige();
  const auto text = GetValue(TextProperty);
  return platzhalter && !platzhalter->empty() && (!text || text->empty()) && !TextfeldFokus();
}

// Keys and the inner text are the picker's own reactions, which are not designed yet.
void DatePicker::Taste(UIElement&, KeyEventArgs&) {}
void DatePicker::TextteilGeaendert(UIElement&, RoutedEventArgs&) {}

void DatePicker::Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten) {
  auto& p = static_cast<DatePicker&>(s);
  if (!Datumsklappe::Innerhalb(e.Source(), p.textteil_.get())) return;
  if (p.TextfeldFokus() != erhalten) p.SetValue(TextfeldFokusPropertyKey, erhalten);
}

void DatePicker::OnApplyTemplate() {
  textteil_ = GetTemplateChild<TextBox>(u"PART_Text", false);
  if (TextfeldFokus()) SetValue(TextfeldFokusPropertyKey, false);
}

std::shared_ptr<Popup> DatePicker::Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!k->Besitzer().ObjektTyp().IstOderErbtVon(KlassenTyp()))
    throw basis::OperationFehler("Die Klappe baut sich nur in der Vorlage eines DatePicker.");
  return Datumsklappe::Baue(*k, std::move(flaeche));
}

const std::shared_ptr<ControlTemplate>& DatePicker::Standard() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<DatePicker>([](DatePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto text = k.Teil(u"PART_Text", FrameworkElement::Neu<TextBox>());
        k.Binde(text.get(), Control::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(text.get(), Control::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(text.get(), Control::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(text.get(), Control::PaddingProperty, Control::PaddingProperty);

        auto platzhalter = k.Teil(u"PART_Platzhalter", FrameworkElement::Neu<TextBlock>());
        platzhalter->SetIsHitTestVisible(false);
        platzhalter->SetVerticalAlignment(ui::VerticalAlignment::Center);
        platzhalter->SetMargin({6, 0, 6, 0});
        k.Binde(platzhalter.get(), TextBlock::TextProperty, PlatzhalterAnzeigeProperty);
        k.Binde<ui::Visibility>(platzhalter.get(), Visual::VisibilityProperty,
                                [](Control& c) {
                                  return static_cast<DatePicker&>(c).PlatzhalterSichtbar() ? ui::Visibility::Visible
                                                                                           : ui::Visibility::Hidden;
                                },
                                {TextProperty, TextfeldFokusProperty, PlatzhalterAnzeigeProperty});

        auto knopf = k.Teil(u"PART_Knopf", FrameworkElement::Neu<Button>());
        knopf->SetFocusable(false);
        knopf->SetWidth(28);
        auto symbol = FrameworkElement::Neu<PathIcon>();
        symbol->SetWidth(16);
        symbol->SetHeight(16);
        symbol->SetData(Symbole::Kalender());
        knopf->SetContent(Objekt(std::shared_ptr<UIElement>(symbol)));
        knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right);

        auto raster = FrameworkElement::Neu<Grid>();
        raster->Children().Add(text);
        raster->Children().Add(platzhalter);
        auto wurzel = FrameworkElement::Neu<DockPanel>();
        wurzel->Children().Add(knopf);
        wurzel->Children().Add(raster);
        raster->Children().Add(Klappe(&k, nullptr));
        return wurzel;
      });
  return vorlage;
}

}  // namespace varnek::ui

#include "ui/controls/editing/DateTimePicker.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/editing/Datumsklappe.h"
#include "ui/controls/editing/Segmentfeld.h"

namespace varnek::ui {

namespace {

const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&DateTimePicker::KlassenTyp(), false);
  return true;
}();

std::shared_ptr<RepeatButton> Drehknopf(const char16_t* zeichen) {
  auto knopf = FrameworkElement::Neu<RepeatButton>();
  knopf->SetFocusable(false);
  knopf->SetWidth(22);
  knopf->SetContent(Objekt(zeichen));
  knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right);
  return knopf;
}

}  // namespace

DateTimePicker::DateTimePicker() {
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::PreviewKeyDownEvent, &Taste);
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::GotFocusEvent, [](UIElement& s, RoutedEventArgs& e) { Fokus(s, e, true); }, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::LostFocusEvent, [](UIElement& s, RoutedEventArgs& e) { Fokus(s, e, false); }, true);
    return true;
  }();
  (void)einmal;
  (void)klassen;
}

// Keys are the picker's own reaction, which is not designed yet.
void DateTimePicker::Taste(UIElement&, KeyEventArgs&) {}

void DateTimePicker::Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten) {
  auto& p = static_cast<DateTimePicker&>(s);
  if (!Datumsklappe::Innerhalb(e.Source(), p.segmente_.get())) return;
  if (p.SegmentFokus() != erhalten) p.SetValue(SegmentFokusPropertyKey, erhalten);
}

void DateTimePicker::OnApplyTemplate() {
  segmente_ = GetTemplateChild<Segmentfeld>(u"PART_Segmente", false);
  if (SegmentFokus()) SetValue(SegmentFokusPropertyKey, false);
}

std::shared_ptr<Popup> DateTimePicker::Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!k->Besitzer().ObjektTyp().IstOderErbtVon(KlassenTyp()))
    throw basis::OperationFehler("Die Klappe baut sich nur in der Vorlage eines DateTimePicker.");
  return Datumsklappe::Baue(*k, std::move(flaeche));
}

const std::shared_ptr<ControlTemplate>& DateTimePicker::Standard() {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<DateTimePicker>(
      [](DateTimePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rahmen = FrameworkElement::Neu<Border>();
        k.Binde(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);

        auto haken = k.Teil(u"PART_Haken", FrameworkElement::Neu<CheckBox>());
        haken->Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Kontrollkaestchen);
        haken->SetVerticalAlignment(ui::VerticalAlignment::Center);
        haken->SetMargin({4, 0, 0, 0});
        haken->SetValue(DockPanel::DockProperty, ui::Dock::Left);

        auto knopf = k.Teil(u"PART_Knopf", FrameworkElement::Neu<Button>());
        knopf->SetFocusable(false);
        knopf->SetWidth(28);
        auto symbol = FrameworkElement::Neu<PathIcon>();
        symbol->SetWidth(16);
        symbol->SetHeight(16);
        symbol->SetData(Symbole::Kalender());
        knopf->SetContent(Objekt(std::shared_ptr<UIElement>(symbol)));
        knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right);

        auto hoch = k.Teil(u"PART_Hoch", Drehknopf(u"\u25B2"));
        auto runter = k.Teil(u"PART_Runter", Drehknopf(u"\u25BC"));

        auto segmente = k.Teil(u"PART_Segmente", Segmentfeld::Neu());
        segmente->SetVerticalAlignment(ui::VerticalAlignment::Center);
        segmente->SetMargin({6, 0, 6, 0});

        auto leiste = FrameworkElement::Neu<DockPanel>();
        leiste->Children().Add(haken);
        leiste->Children().Add(knopf);
        leiste->Children().Add(runter);
        leiste->Children().Add(hoch);
        leiste->Children().Add(segmente);
        rahmen->SetChild(leiste);

        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->Children().Add(rahmen);
        wurzel->Children().Add(Klappe(&k, nullptr));
        return wurzel;
      });
  return vorlage;
}

}  // namespace varnek::ui

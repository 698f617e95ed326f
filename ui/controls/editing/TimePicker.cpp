/*
 * Checks times, tracks focus inside the segment field and builds the default look of the time
 * picker. The first instance registers the class handlers, which then serve every picker. The
 * template creates the segment field under a part name, OnApplyTemplate fetches it by that name,
 * and the focus handler compares event sources with it to maintain the read-only SegmentFokus. The
 * part name therefore has to be the same in both places.
 */
#include "ui/controls/editing/TimePicker.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Datumsklappe.h"
#include "ui/controls/editing/Segmentfeld.h"

namespace varnek::ui {

namespace {

// The picker itself is not focusable by default; focus belongs to the parts inside it.
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&TimePicker::KlassenTyp(), false);
  return true;
}();

}  // namespace

// Half-open range: 0 is valid, the last tick before midnight is valid, and exactly one full day is
// not.
bool TimePicker::Gilt(Zeitspanne wert) noexcept { return wert.count() >= 0 && wert.count() < DatumZeit::TicksProTag; }

TimePicker::TimePicker() {
  // A function-local static runs its initialiser once, even with several threads. Registering per
  // instance would add the handlers again with each picker and run them repeatedly.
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
  // Whether the drop-down may be open depends on IsEnabled, so its value must be coerced again
  // when that changes. Disabling an open picker closes it this way.
  freigabeAbo_ = Abonniere(IsEnabledProperty, [this] { CoerceValue(IsDropDownOpenProperty); });
}

// Keys are the picker's own reaction, which is not designed yet.
void TimePicker::Taste(UIElement&, KeyEventArgs&) {}

// Focus events from other elements in the picker arrive here too, so only sources inside the
// segment field count. The value is written only when it really changes.
void TimePicker::Fokus(UIElement& s, RoutedEventArgs& e, bool erhalten) {
  auto& p = static_cast<TimePicker&>(s);
  if (!Datumsklappe::Innerhalb(e.Source(), p.segmente_.get())) return;
  if (p.SegmentFokus() != erhalten) p.SetValue(SegmentFokusPropertyKey, erhalten);
}

void TimePicker::OnApplyTemplate() {
  segmente_ = GetTemplateChild<Segmentfeld>(u"PART_Segmente", false);
  // A new template brings a new segment field. A later loss of focus in the old one would no
  // longer match segmente_, so the flag is cleared here instead of staying true.
  if (SegmentFokus()) SetValue(SegmentFokusPropertyKey, false);
}

std::shared_ptr<Popup> TimePicker::Klappe(VorlagenKontext* k, std::shared_ptr<Border> flaeche) {
  if (!k) throw basis::ArgumentNullFehler("k");
  // Types derived from TimePicker are accepted as well.
  if (!k->Besitzer().ObjektTyp().IstOderErbtVon(KlassenTyp()))
    throw basis::OperationFehler("Die Klappe baut sich nur in der Vorlage eines TimePicker.");
  return Datumsklappe::Baue(*k, std::move(flaeche));
}

const std::shared_ptr<ControlTemplate>& TimePicker::Standard() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<TimePicker>([](TimePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rahmen = FrameworkElement::Neu<Border>();
        // The bindings make brushes and thickness set on the picker show up on its border.
        k.Binde(rahmen.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);

        auto knopf = k.Teil(u"PART_Knopf", FrameworkElement::Neu<Button>());
        // A click on the button must not take the focus away from the segments.
        knopf->SetFocusable(false);
        knopf->SetWidth(28);
        auto symbol = FrameworkElement::Neu<PathIcon>();
        symbol->SetWidth(16);
        symbol->SetHeight(16);
        symbol->SetData(Symbole::Uhr());
        knopf->SetContent(Objekt(std::shared_ptr<UIElement>(symbol)));
        knopf->SetValue(DockPanel::DockProperty, ui::Dock::Right);

        auto segmente = k.Teil(u"PART_Segmente", Segmentfeld::Neu());
        segmente->SetVerticalAlignment(ui::VerticalAlignment::Center);
        segmente->SetMargin({6, 0, 6, 0});

        auto leiste = FrameworkElement::Neu<DockPanel>();
        // Children are docked in order: the button takes its place at the right edge first, and
        // the segments get what is left.
        leiste->Children().Add(knopf);
        leiste->Children().Add(segmente);
        rahmen->SetChild(leiste);

        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->Children().Add(rahmen);
        // The grid defines no rows or columns, so the drop-down shares the border's cell.
        wurzel->Children().Add(Klappe(&k, nullptr));
        return wurzel;
      });
  return vorlage;
}

}  // namespace varnek::ui

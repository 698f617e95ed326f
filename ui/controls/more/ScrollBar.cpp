#include "ui/controls/more/ScrollBar.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"

namespace varnek::ui {

namespace {
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&ScrollBar::KlassenTyp(), false);
  return true;
}();

bool Senkrecht(const Control& c) { return static_cast<const ScrollBar&>(c).Orientation() == Orientation::Vertical; }
}  // namespace

const std::shared_ptr<const Brush>& ScrollBar::Durchsichtig() {
  static const std::shared_ptr<const Brush> pinsel = std::make_shared<SolidColorBrush>(Color{0, 0, 0, 0});
  return pinsel;
}

const std::shared_ptr<const Brush>& ScrollBar::Daumengrau() {
  static const std::shared_ptr<const Brush> pinsel = std::make_shared<SolidColorBrush>(Color{255, 0x8A, 0x8A, 0x8A});
  return pinsel;
}

ScrollBar::ScrollBar() : RangeBase(KlassenTyp()) {
  (void)klassen;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Bildlaufleiste);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::WertSetzen | AutomationAktionen::Blaettern);
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, ButtonBase::ClickEvent, &Geklickt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragStartedEvent, &ZiehenBeginnt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragDeltaEvent, &Gezogen);
    return true;
  }();
  (void)handler;
}

void ScrollBar::RichtungGeaendert(VarnekObject& o, const ui::Orientation&, const ui::Orientation&) {
  auto& s = static_cast<ScrollBar&>(o);
  s.InvalidateMeasure();
  s.BenenneKnoepfe();
}

std::shared_ptr<RepeatButton> ScrollBar::Schaltflaeche() {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto b = std::make_shared<Border>();
        k.Binde(b.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        return b;
      });
  auto knopf = FrameworkElement::Neu<RepeatButton>();
  knopf->SetTemplate(vorlage);
  knopf->SetBackground(Durchsichtig());
  knopf->SetFocusable(false);
  knopf->SetMinWidth(0);
  knopf->SetMinHeight(0);
  knopf->SetPadding(Thickness{});
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  knopf->SetVerticalAlignment(VerticalAlignment::Stretch);
  return knopf;
}

std::shared_ptr<Track> ScrollBar::Bahn(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("kontext");
  auto daumen = FrameworkElement::Neu<Thumb>();
  k->Binde<std::shared_ptr<const Brush>>(daumen.get(), Control::BackgroundProperty,
                                         [](Control& c) {
                                           std::shared_ptr<const Brush> vorne = c.GetValue(Control::ForegroundProperty);
                                           return vorne ? vorne : Daumengrau();
                                         },
                                         {Control::ForegroundProperty});
  k->Binde(daumen.get(), Control::CornerRadiusProperty, Control::CornerRadiusProperty);
  auto track = k->Teil(u"PART_Track", FrameworkElement::Neu<Track>());
  track->Tausche(Track::Teil::Daumen, daumen);
  track->Tausche(Track::Teil::SeiteZurueck, Schaltflaeche());
  track->Tausche(Track::Teil::SeiteVor, Schaltflaeche());
  k->Binde(track.get(), Track::OrientationProperty, OrientationProperty);
  k->Binde(track.get(), Track::MinimumProperty, MinimumProperty);
  k->Binde(track.get(), Track::MaximumProperty, MaximumProperty);
  k->Binde(track.get(), Track::ValueProperty, ValueProperty);
  k->Binde(track.get(), Track::ViewportSizeProperty, ViewportSizeProperty);
  return track;
}

std::shared_ptr<ControlTemplate> ScrollBar::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ScrollBar>([](ScrollBar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto wurzel = FrameworkElement::Neu<DockPanel>();
        k.Binde(wurzel.get(), Panel::BackgroundProperty, Control::BackgroundProperty);
        auto zurueck = k.Teil(u"PART_ZeileZurueck", Schaltflaeche());
        auto vor = k.Teil(u"PART_ZeileVor", Schaltflaeche());
        const auto nan = std::numeric_limits<double>::quiet_NaN();
        k.Binde<Dock>(zurueck.get(), DockPanel::DockProperty,
                      [](Control& c) { return Senkrecht(c) ? Dock::Top : Dock::Left; }, {OrientationProperty});
        k.Binde<Dock>(vor.get(), DockPanel::DockProperty,
                      [](Control& c) { return Senkrecht(c) ? Dock::Bottom : Dock::Right; }, {OrientationProperty});
        for (FrameworkElement* knopf :
             {static_cast<FrameworkElement*>(zurueck.get()), static_cast<FrameworkElement*>(vor.get())}) {
          k.Binde<double>(knopf, FrameworkElement::WidthProperty,
                          [nan](Control& c) { return Senkrecht(c) ? nan : Dicke; }, {OrientationProperty});
          k.Binde<double>(knopf, FrameworkElement::HeightProperty,
                          [nan](Control& c) { return Senkrecht(c) ? Dicke : nan; }, {OrientationProperty});
        }
        k.Binde<double>(wurzel.get(), FrameworkElement::WidthProperty,
                        [nan](Control& c) { return Senkrecht(c) ? Dicke : nan; }, {OrientationProperty});
        k.Binde<double>(wurzel.get(), FrameworkElement::HeightProperty,
                        [nan](Control& c) { return Senkrecht(c) ? nan : Dicke; }, {OrientationProperty});
        wurzel->FuegeHinzu(zurueck);
        wurzel->FuegeHinzu(vor);
        wurzel->FuegeHinzu(Bahn(&k));
        return wurzel;
      });
  return vorlage;
}

void ScrollBar::OnApplyTemplate() {
  track_ = GetTemplateChild<Track>(u"PART_Track", true);
  zurueck_ = GetTemplateChild<ButtonBase>(u"PART_ZeileZurueck", false);
  vor_ = GetTemplateChild<ButtonBase>(u"PART_ZeileVor", false);
  BenenneKnoepfe();
}

void ScrollBar::BenenneKnoepfe() {
  const bool senkrecht = Orientation() == ui::Orientation::Vertical;
  auto nenne = [](UIElement* knopf, const char16_t* name) {
    if (knopf) knopf->Automation().Setze(AutomationFeld::Name, std::u16string(name));
  };
  nenne(zurueck_.get(), senkrecht ? u"Zeile nach oben" : u"Spalte nach links");
  nenne(vor_.get(), senkrecht ? u"Zeile nach unten" : u"Spalte nach rechts");
  if (track_) {
    nenne(track_->SeiteZurueck(), senkrecht ? u"Seite nach oben" : u"Seite nach links");
    nenne(track_->SeiteVor(), senkrecht ? u"Seite nach unten" : u"Seite nach rechts");
  }
}

void ScrollBar::Schreibe(double wert) {
  const double min = Minimum(), max = Maximum();
  SetValue(std::clamp(wert, min, std::max(min, max)));
}

void ScrollBar::Geklickt(UIElement& s, RoutedEventArgs& e) {
  auto& b = static_cast<ScrollBar&>(s);
  UIElement* quelle = e.Source();
  if (!quelle) return;
  double schritt;
  if (quelle == b.zurueck_.get())
    schritt = -b.SmallChange();
  else if (quelle == b.vor_.get())
    schritt = b.SmallChange();
  else if (b.track_ && quelle == b.track_->SeiteZurueck())
    schritt = -b.LargeChange();
  else if (b.track_ && quelle == b.track_->SeiteVor())
    schritt = b.LargeChange();
  else
    return;
  e.SetHandled(true);
  b.Schreibe(b.Value() + schritt);
}

void ScrollBar::ZiehenBeginnt(UIElement& s, ZiehArgs& e) {
  auto& b = static_cast<ScrollBar&>(s);
  if (!b.track_ || !e.Source() || e.Source() != b.track_->Thumb()) return;
  e.SetHandled(true);
  b.startwert_ = b.Value();
}

void ScrollBar::Gezogen(UIElement& s, ZiehArgs& e) {
  auto& b = static_cast<ScrollBar&>(s);
  if (!b.track_ || !e.Source() || e.Source() != b.track_->Thumb()) return;
  e.SetHandled(true);
  b.Schreibe(b.startwert_ + b.track_->WertFuerVerschiebung(e.HorizontalChange, e.VerticalChange));
}

}  // namespace varnek::ui

/*
 * Builds the default look of Expander and GroupBox and handles the expander's input. A left press
 * on the header, Enter or Space, and the automation action all end in Umschalten, which only flips
 * IsExpanded. The template follows through bindings: the chevron and the content's visibility
 * depend on that property, while Gewechselt updates the automation state and raises the routed
 * event. GroupBox uses the same header and content presenters but has no behaviour of its own.
 */
#include "ui/controls/more/Expander.h"

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DockPanel.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/more/ExpanderAutomationPeer.h"

namespace varnek::ui {

// Both events bubble, so a handler on an outer expander also sees those of expanders nested in its
// content and must compare the source.
RoutedEventVon<RoutedEventArgs>* const Expander::ExpandedEvent =
    EventManager::Register<RoutedEventArgs, Expander>("Expanded", RoutingStrategy::Bubble);
RoutedEventVon<RoutedEventArgs>* const Expander::CollapsedEvent =
    EventManager::Register<RoutedEventArgs, Expander>("Collapsed", RoutingStrategy::Bubble);

namespace {

// Writes the property and nothing else; the automation state and the events are left to
// Gewechselt.
void Umschalten(Expander& e) { e.SetValue(Expander::IsExpandedProperty, !e.IsExpanded(), Vorrang::Lokal); }

// The built-in chevrons stand in for the theme's glyph forms here, the theme's glyph element
// living in a library above the controls.
PathIcon::Geometrie Chevron(GlyphenForm form) {
  switch (form) {
    case GlyphenForm::PfeilOben: return Symbole::ChevronOben();
    case GlyphenForm::PfeilUnten: return Symbole::ChevronUnten();
    case GlyphenForm::PfeilLinks: return Symbole::ChevronLinks();
    case GlyphenForm::PfeilRechts: return Symbole::ChevronRechts();
    // Not reached from Zeichen, which returns only the four arrows above; any other form gives an
    // empty geometry.
    default: return nullptr;
  }
}

}  // namespace

Expander::Expander() {
  // Class handlers belong to the type, not the instance. The local static registers them once,
  // when the first expander is built, however many follow.
  static const bool handler = [] {
    EventManager::RegisterClassHandler<PointerEventArgs>(&KlassenTyp(), UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<KeyEventArgs>(&KlassenTyp(), UIElement::KeyDownEvent, &Taste);
    return true;
  }();
  (void)handler;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Gruppe);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::AufZuklappen);
  // Takes the same toggle as pointer and keys, so assistive tools cause the same changes and
  // events.
  Automation().SetAktion([this](AutomationAktionen a) {
    if (a == AutomationAktionen::AufZuklappen) Umschalten(*this);
  });
}

// The arrow points the way the content will move next. For Down, handled by the default case, it
// points down while collapsed and up while expanded.
GlyphenForm Expander::Zeichen(const Expander& e) {
  const bool auf = e.IsExpanded();
  switch (e.ExpandDirection()) {
    case ExpandDirection::Up: return auf ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
    case ExpandDirection::Left: return auf ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
    case ExpandDirection::Right: return auf ? GlyphenForm::PfeilLinks : GlyphenForm::PfeilRechts;
    default: return auf ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
  }
}

void Expander::Gewechselt(Expander& e, bool expanded) {
  // Clears just the expanded bit and keeps the other state bits. This happens before the event is
  // raised, so handlers already read the new state.
  AutomationZustand z = e.Automation().Zustand() & ~AutomationZustand::Aufgeklappt;
  if (expanded) z = z | AutomationZustand::Aufgeklappt;
  e.Automation().Setze(AutomationFeld::Zustand, z);
  RoutedEventArgs args(expanded ? ExpandedEvent : CollapsedEvent);
  e.RaiseEvent(args);
}

// Climbs the visual parents from the pressed element. A press on the chevron passes the row and
// meets the header border: true. A press in the content reaches the expander first: false. A
// source that is not a Visual gives false, and the step limit ends an overlong chain the same way.
bool Expander::ImKopf(Expander& e, const VarnekObject* element) {
  auto kopf = e.GetTemplateChild<FrameworkElement>(u"PART_Kopfzeile", false);
  // A template without the named part has no header to aim at, so the whole control toggles.
  if (!kopf) return true;
  const auto* v = dynamic_cast<const Visual*>(element);
  for (std::int32_t n = 0; v && n < HoechsteSchritte; ++n, v = v->VisualParent()) {
    if (v == kopf.get()) return true;
    if (v == &e) return false;
  }
  return false;
}

void Expander::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  // Skips presses already taken by something inside the header, such as a button, and buttons
  // other than the left one.
  if (e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  auto& x = static_cast<Expander&>(s);
  if (!ImKopf(x, e.Source())) return;
  // Marked before toggling, so an enclosing expander that gets the same event returns at its
  // Handled check.
  e.SetHandled(true);
  Umschalten(x);
}

void Expander::Taste(UIElement& s, KeyEventArgs& e) {
  // Only keys aimed at the expander itself count. Without the source check, a space typed into a
  // text box in the content would collapse it.
  if (e.Handled() || e.Source() != &s || e.Modifikatoren() != ModifierKeys::None) return;
  if (e.Key() != Key::Enter && e.Key() != Key::Space) return;
  e.SetHandled(true);
  // A held key toggles once: the repeats are swallowed, not acted on.
  if (e.Wiederholung()) return;
  Umschalten(static_cast<Expander&>(s));
}

// The caller supplies the glyph, so another template can reuse this layout with a different arrow;
// Aufbau places it but does not bind it to the state.
std::shared_ptr<FrameworkElement> Expander::Aufbau(VorlagenKontext* k, std::shared_ptr<FrameworkElement> zeichen) {
  if (!k) throw basis::ArgumentNullFehler("k");
  if (!zeichen) throw basis::ArgumentNullFehler("zeichen");
  auto reihe = FrameworkElement::Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(8);
  reihe->FuegeHinzu(zeichen);
  reihe->FuegeHinzu(HeaderedContentControl::Kopfdarsteller(k));

  auto kopf = k->Teil(u"PART_Kopfzeile", FrameworkElement::Neu<Border>());
  kopf->SetChild(reihe);
  // Stands in when the control has no background: alpha 0 paints nothing, yet the header still has
  // a brush. Being static, it is shared by all expanders and usable in the lambda without a
  // capture.
  static const std::shared_ptr<const Brush> durchsichtig = std::make_shared<SolidColorBrush>(Color{0, 255, 255, 255});
  k->Binde<std::shared_ptr<const Brush>>(kopf.get(), Border::BackgroundProperty,
                                         [](Control& c) -> std::shared_ptr<const Brush> {
                                           auto b = c.Background();
                                           return b ? b : durchsichtig;
                                         },
                                         {Control::BackgroundProperty});
  k->Binde(kopf.get(), Border::PaddingProperty, Control::PaddingProperty);
  // The header docks on the side opposite to the expansion: content that opens upwards needs it at
  // the bottom. The property list names what the lambda reads, so a change of direction evaluates
  // it again.
  k->Binde<Dock>(kopf.get(), DockPanel::DockProperty,
                 [](Control& c) {
                   switch (static_cast<Expander&>(c).ExpandDirection()) {
                     case ExpandDirection::Up: return Dock::Bottom;
                     case ExpandDirection::Left: return Dock::Right;
                     case ExpandDirection::Right: return Dock::Left;
                     default: return Dock::Top;
                   }
                 },
                 {ExpandDirectionProperty});

  auto inhalt = ContentControl::Darsteller(k);
  // Collapsing hides the content but leaves its presenter in the tree, so expanding again does not
  // rebuild it.
  k->Binde<ui::Visibility>(inhalt.get(), UIElement::VisibilityProperty,
                           [](Control& c) {
                             return static_cast<Expander&>(c).IsExpanded() ? ui::Visibility::Visible
                                                                           : ui::Visibility::Collapsed;
                           },
                           {IsExpandedProperty});

  auto wurzel = FrameworkElement::Neu<DockPanel>();
  // The header goes in first to claim its edge; the content follows without a Dock of its own.
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(inhalt);
  return wurzel;
}

std::shared_ptr<ControlTemplate> Expander::StandardVorlage() const {
  // One template serves all expanders. The lambda runs with the context of the control being
  // built, so it must not keep anything belonging to a single instance.
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto zeichen = FrameworkElement::Neu<PathIcon>();
        zeichen->SetWidth(12);
        zeichen->SetHeight(12);
        // Zeichen reads both the state and the direction, so both are listed; leaving one out
        // would let the arrow go stale.
        k.Binde<PathIcon::Geometrie>(zeichen.get(), PathIcon::DataProperty,
                                     [](Control& c) { return Chevron(Zeichen(static_cast<Expander&>(c))); },
                                     {IsExpandedProperty, ExpandDirectionProperty});
        k.Binde(zeichen.get(), PathIcon::ForegroundProperty, Control::ForegroundProperty);
        return Aufbau(&k, zeichen);
      });
  return vorlage;
}

std::unique_ptr<AutomationPeer> Expander::OnCreateAutomationPeer() {
  return std::make_unique<ExpanderAutomationPeer>(this);
}

namespace {
// Runs during static initialization and changes the defaults for GroupBox alone, so the frame
// takes no focus and is no tab stop.
const bool gruppenKlassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&GroupBox::KlassenTyp(), false);
  UIElement::IsTabStopProperty->OverrideMetadata(&GroupBox::KlassenTyp(), false);
  return true;
}();
}  // namespace

// Only marks the constant as used; the overrides do not run from here.
GroupBox::GroupBox() { (void)gruppenKlassen; }

// Background, border and corners are bound to the inner border, so the frame surrounds the content
// only and the header stands above it.
std::shared_ptr<FrameworkElement> GroupBox::Aufbau(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto kopf = HeaderedContentControl::Kopfdarsteller(k);
  kopf->SetMargin(Thickness{0, 0, 0, 4});
  // Set once and not bound, because unlike the expander's header this one has a fixed side.
  DockPanel::SetDock(kopf.get(), Dock::Top);
  auto rand = FrameworkElement::Neu<Border>();
  k->Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  rand->SetChild(ContentControl::Darsteller(k));
  auto wurzel = FrameworkElement::Neu<DockPanel>();
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(rand);
  return wurzel;
}

std::shared_ptr<ControlTemplate> GroupBox::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<GroupBox>(
      [](GroupBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Aufbau(&k); });
  return vorlage;
}

}  // namespace varnek::ui

/*
 * Moves the boundary between the splitter and the element before it by changing that element's
 * width or height. Drag and key handlers both end in Verschiebe, which finds the target, picks the
 * axis and applies the limits. A drag first stores the target's length in start_; later drag
 * events, and the restoring of a cancelled drag, depend on that value. The layout then places the
 * splitter next to the resized element.
 */
#include "ui/controls/more/Splitter.h"

#include <algorithm>

#include "ui/controls/base/DockPanel.h"
#include "ui/core/Cursor.h"

namespace varnek::ui {

namespace {
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&Splitter::KlassenTyp(), true);
  return true;
}();
// The length set last, which the layout may not have reached yet; else the arranged one.
double Laenge(const FrameworkElement& e, bool seitwaerts) {
  // Preferring the set length lets changes add up between two layout passes: two key presses from
  // 100 give 110 and then 120, where the arranged width would still say 100.
  const double gesetzt = seitwaerts ? e.Width() : e.Height();
  return std::isfinite(gesetzt) ? gesetzt : (seitwaerts ? e.Lage().Width : e.Lage().Height);
}
}  // namespace

Splitter::Splitter() {
  (void)klassen;
  // Class handlers serve all instances of the type, so the static makes the first constructor
  // register them and later ones skip it; a second registration would be in addition to the first.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragStartedEvent, &ZiehenBeginnt);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragDeltaEvent, &Gezogen);
    EventManager::RegisterClassHandler<ZiehArgs>(typ, Thumb::DragCompletedEvent, &ZiehenEndet);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteGedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerEnteredEvent, &ZeigerTrittEin);
    return true;
  }();
  (void)handler;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Teiler);
}

// In a dock panel the docked side decides. Elsewhere the arranged shape does, and a square or not
// yet arranged splitter counts as moving sideways.
bool Splitter::Seitwaerts() const {
  if (dynamic_cast<DockPanel*>(VisualParent())) {
    const Dock d = DockPanel::GetDock(this);
    return d == Dock::Left || d == Dock::Right;
  }
  return Lage().Height >= Lage().Width;
}

// Remembers the latest visible candidate until it meets the splitter itself. Collapsed siblings
// are passed over, since resizing them would show nothing; a splitter that comes first has no
// target.
FrameworkElement* Splitter::Ziel() const {
  Visual* eltern = VisualParent();
  if (!eltern) return nullptr;
  FrameworkElement* vorher = nullptr;
  for (std::int32_t i = 0; i < eltern->KinderZahl(); ++i) {
    Visual* kind = eltern->GetVisualChild(i);
    if (kind == this) return vorher;
    auto* fe = dynamic_cast<FrameworkElement*>(kind);
    if (fe && fe->Visibility() != Visibility::Collapsed) vorher = fe;
  }
  return nullptr;
}

bool Splitter::Verschiebe(double betrag) {
  FrameworkElement* ziel = Ziel();
  auto* eltern = dynamic_cast<FrameworkElement*>(VisualParent());
  if (!ziel || !eltern || !std::isfinite(betrag)) return false;
  const bool seitwaerts = Seitwaerts();
  const double jetzt = Laenge(*ziel, seitwaerts);
  const double anfang = seitwaerts ? ziel->Lage().X : ziel->Lage().Y;
  const double gesamt = seitwaerts ? eltern->Lage().Width : eltern->Lage().Height;
  // std::clamp requires the lower bound not to exceed the upper. In a parent only 40 wide the room
  // is 40 - 0 - 3 - 25 = 12, so the maximum lifts it to MinSize, 25, and MinSize wins over
  // MinExtra.
  const double hoechst = std::max(MinSize(), gesamt - anfang - SplitterWidth() - MinExtra());
  const double neu = std::clamp(jetzt + betrag, MinSize(), hoechst);
  if (neu == jetzt) return false;
  if (seitwaerts)
    ziel->SetWidth(neu);
  else
    ziel->SetHeight(neu);
  return true;
}

// Fixes the size along the moving axis to SplitterWidth and leaves the cross size to the base
// class.
Size Splitter::MeasureOverride(Size verfuegbar) {
  const Size innen = Thumb::MeasureOverride(verfuegbar);
  return Seitwaerts() ? Size{SplitterWidth(), innen.Height} : Size{innen.Width, SplitterWidth()};
}

void Splitter::ZiehenBeginnt(UIElement& s, ZiehArgs&) {
  auto& t = static_cast<Splitter&>(s);
  FrameworkElement* ziel = t.Ziel();
  t.start_ = ziel ? Laenge(*ziel, t.Seitwaerts()) : 0;
}

void Splitter::Gezogen(UIElement& s, ZiehArgs& e) {
  auto& t = static_cast<Splitter&>(s);
  // The change counts from the start of the drag.
  FrameworkElement* ziel = t.Ziel();
  if (!ziel) return;
  const bool seitwaerts = t.Seitwaerts();
  const double jetzt = Laenge(*ziel, seitwaerts);
  // Verschiebe expects a step, while the event carries the total. With start 110, change 30 and a
  // current length of 125, the step is 110 + 30 - 125 = 15. A drag beyond a limit therefore picks
  // up correctly when the pointer comes back.
  t.Verschiebe(t.start_ + (seitwaerts ? e.HorizontalChange : e.VerticalChange) - jetzt);
  e.SetHandled(true);
}

void Splitter::ZiehenEndet(UIElement& s, ZiehArgs& e) {
  auto& t = static_cast<Splitter&>(s);
  FrameworkElement* ziel = t.Ziel();
  // A cancelled drag puts the boundary back.
  if (e.Canceled && ziel) {
    if (t.Seitwaerts())
      ziel->SetWidth(t.start_);
    else
      ziel->SetHeight(t.start_);
  }
}

void Splitter::TasteGedrueckt(UIElement& s, KeyEventArgs& e) {
  auto& t = static_cast<Splitter&>(s);
  if (e.Handled()) return;
  const bool seitwaerts = t.Seitwaerts();
  double richtung = 0;
  switch (e.Key()) {
    case Key::Left: richtung = seitwaerts ? -1 : 0; break;
    case Key::Right: richtung = seitwaerts ? 1 : 0; break;
    case Key::Up: richtung = seitwaerts ? 0 : -1; break;
    case Key::Down: richtung = seitwaerts ? 0 : 1; break;
    default: return;
  }
  // Arrow keys across the axis stay unhandled, so other elements can still react to them.
  if (richtung == 0) return;
  t.Verschiebe(richtung * t.KeyboardIncrement());
  // Marked handled even if a limit kept the boundary in place, so the key does not start acting
  // elsewhere at the end of the range.
  e.SetHandled(true);
}

void Splitter::ZeigerTrittEin(UIElement& s, PointerEventArgs&) {
  auto& t = static_cast<Splitter&>(s);
  static const std::shared_ptr<const ui::Cursor> we = std::make_shared<ui::Cursor>(CursorArt::SizeWE);
  static const std::shared_ptr<const ui::Cursor> ns = std::make_shared<ui::Cursor>(CursorArt::SizeNS);
  // Chosen anew on entry, because docking or shape may have changed the axis since the last time.
  t.SetValue(UIElement::CursorProperty, t.Seitwaerts() ? we : ns, Vorrang::Theme);
}

}  // namespace varnek::ui

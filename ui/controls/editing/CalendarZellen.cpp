/*
 * Wires the cells, rows, headings and buttons of a calendar to the calendar that made them, and
 * creates their accessibility peers. The calendar's data comes in through Setze, which stores the
 * date and writes only the states that changed. Input goes back out: the day cell's preview
 * handlers hand over the modifier keys first, then OnClick hands over the cell itself. The owner
 * pointer can be cleared between any two events, so each handler tests it before use.
 */
#include "ui/controls/editing/CalendarZellen.h"

#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/CalendarAutomationPeer.h"

namespace varnek::ui {

namespace {

// Both cell kinds keep the returned pointer as well as setting it as content, so a refill changes
// the text in place instead of building a new element.
std::shared_ptr<Zelltext> Zellinhalt() {
  auto t = FrameworkElement::Neu<Zelltext>();
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Center);
  return t;
}

// Compares with what GetValue reports now, so a refill with the same value never reaches SetValue.
template <typename T>
void WennAnders(UIElement& e, const VarnekProperty<T>* p, const T& wert) {
  if (!(e.GetValue(p) == wert)) e.SetValue(p, wert);
}

// Drops every modifier but Control and Shift. Betreten tests this result against the literal 4 for
// Shift, so the two must stay in step.
std::uint8_t Bits(ModifierKeys m) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(m) & (static_cast<std::uint8_t>(ModifierKeys::Control) |
                                                                   static_cast<std::uint8_t>(ModifierKeys::Shift)));
}

}  // namespace

CalendarDayButton::CalendarDayButton(Calendar* besitzer, std::int32_t block, std::int32_t zelle)
    : besitzer_(besitzer), text_(Zellinhalt()), block_(block), zelle_(zelle) {
  // The static local runs the registration once, when the first day cell is built. Class handlers
  // serve the whole type, so registering per instance would run each handler once for every cell
  // made.
  static const bool handler = [] {
    const Typ* typ = &CalendarDayButton::KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PreviewPointerPressedEvent, &Vorschau, true);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::PreviewKeyDownEvent, &VorschauTaste, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerEnteredEvent, &Betreten, true);
    // Moves share the handler with entering, so pressing or letting go of Shift over a cell takes
    // effect at the next move.
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Betreten, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerExitedEvent, &Verlassen, true);
    return true;
  }();
  (void)handler;
  SetContent(text_);
  SetFocusable(true);
  SetIsTabStop(false);
}

// OnClick passes on only the cell, so the modifiers have to be stored with the calendar at the
// press, before the click arrives.
void CalendarDayButton::Vorschau(UIElement& s, PointerEventArgs& e) {
  auto& z = static_cast<CalendarDayButton&>(s);
  if (z.besitzer_) z.besitzer_->MerkeTasten(Bits(e.Modifikatoren()));
}

void CalendarDayButton::VorschauTaste(UIElement& s, KeyEventArgs& e) {
  auto& z = static_cast<CalendarDayButton&>(s);
  // Repeats of a held key are skipped, so the modifiers of the first press stay in force.
  if (z.besitzer_ && (e.Key() == Key::Space || e.Key() == Key::Enter) && !e.Wiederholung())
    z.besitzer_->MerkeTasten(Bits(e.Modifikatoren()));
}

// In the range modes a hover with Shift held shows what the click would select.
void CalendarDayButton::Betreten(UIElement& s, PointerEventArgs& e) {
  auto& z = static_cast<CalendarDayButton&>(s);
  Calendar* k = z.besitzer_;
  if (!k || !z.hatDatum_) return;
  const auto m = k->SelectionMode();
  const bool bereich = m == CalendarSelectionMode::SingleRange || m == CalendarSelectionMode::MultipleRange;
  if (bereich && (Bits(e.Modifikatoren()) & 4) != 0) {
    // Without an anchor the range starts at the focus date. The ends are not sorted: with the
    // anchor on the 9th and the pointer on the 3rd, the call passes 9th, 3rd.
    k->Vorschau(k->Anker().value_or(k->Fokusdatum()), z.datum_);
  } else {
    // Two empty ends clear an earlier preview, for instance once Shift is no longer held.
    k->Vorschau(std::nullopt, std::nullopt);
  }
}

void CalendarDayButton::Verlassen(UIElement& s, PointerEventArgs&) {
  auto& z = static_cast<CalendarDayButton&>(s);
  if (z.besitzer_) z.besitzer_->Vorschau(std::nullopt, std::nullopt);
}

// Refills the cell for another date. No date leaves it disabled and hidden; a null text leaves the
// old text standing.
void CalendarDayButton::Setze(OptDatum datum, const std::u16string* text, bool heute, bool gewaehlt, bool inaktiv,
                              bool gesperrt, bool hervorgehoben, bool fett) {
  hatDatum_ = datum.has_value();
  datum_ = datum.value_or(DatumZeit{});
  if (text) text_->SetzeText(*text);
  if (IsToday() != heute) SetValue(IsTodayPropertyKey, heute);
  if (IsSelected() != gewaehlt) SetValue(IsSelectedPropertyKey, gewaehlt);
  if (IsInactive() != inaktiv) SetValue(IsInactivePropertyKey, inaktiv);
  if (IsBlackedOut() != gesperrt) SetValue(IsBlackedOutPropertyKey, gesperrt);
  if (IsHighlighted() != hervorgehoben) SetValue(IsHighlightedPropertyKey, hervorgehoben);
  if (IsBolded() != fett) SetValue(IsBoldedPropertyKey, fett);
  WennAnders(*this, UIElement::IsEnabledProperty, hatDatum_);
  WennAnders(*this, Visual::VisibilityProperty, hatDatum_ ? ui::Visibility::Visible : ui::Visibility::Hidden);
}

std::unique_ptr<AutomationPeer> CalendarDayButton::OnCreateAutomationPeer() {
  return std::make_unique<CalendarDayButtonAutomationPeer>(this);
}

void CalendarDayButton::OnClick() {
  if (!besitzer_) return;
  Button::OnClick();
  // Button::OnClick may run code that releases this cell, so the owner is tested a second time.
  if (besitzer_) besitzer_->TagGeklickt(*this);
}

CalendarButton::CalendarButton(Calendar* besitzer, std::int32_t index)
    : besitzer_(besitzer), text_(Zellinhalt()), index_(index) {
  SetContent(text_);
  SetFocusable(true);
  SetIsTabStop(false);
}

void CalendarButton::Setze(OptDatum datum, std::u16string_view text, bool inaktiv, bool hatAuswahl, bool aktiv) {
  hatDatum_ = datum.has_value();
  datum_ = datum.value_or(DatumZeit{});
  text_->SetzeText(text);
  if (IsInactive() != inaktiv) SetValue(IsInactivePropertyKey, inaktiv);
  if (HasSelectedDays() != hatAuswahl) SetValue(HasSelectedDaysPropertyKey, hatAuswahl);
  // A dated cell with aktiv false stays visible but disabled; one without a date is disabled
  // whatever aktiv says.
  WennAnders(*this, UIElement::IsEnabledProperty, aktiv && hatDatum_);
  WennAnders(*this, Visual::VisibilityProperty, hatDatum_ ? ui::Visibility::Visible : ui::Visibility::Hidden);
}

std::unique_ptr<AutomationPeer> CalendarButton::OnCreateAutomationPeer() {
  return std::make_unique<CalendarButtonAutomationPeer>(this);
}

void CalendarButton::OnClick() {
  if (!besitzer_) return;
  Button::OnClick();
  // Tested again for the same reason as in the day cell: the base call may have released this
  // button.
  if (besitzer_) besitzer_->ButtonGeklickt(*this);
}

std::unique_ptr<AutomationPeer> Kalendergitter::OnCreateAutomationPeer() {
  return std::make_unique<KalendergitterPeer>(this);
}

// Shares the peer type with Kalendergitter; both answer for their owner through IKalendertabelle.
std::unique_ptr<AutomationPeer> Kalenderraster::OnCreateAutomationPeer() {
  return std::make_unique<KalendergitterPeer>(this);
}

Kalenderzeile::Kalenderzeile(std::int32_t zeile) : zeile_(zeile) {
  // One row, so the children lie side by side.
  SetRows(1);
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Tabellenzeile);
}

Kalenderkopf::Kalenderkopf(Calendar* besitzer, std::int32_t spalte) : besitzer_(besitzer), spalte_(spalte) {
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Spaltenkopf);
}

std::unique_ptr<AutomationPeer> Kalenderzeile::OnCreateAutomationPeer() {
  return std::make_unique<KalenderzeilePeer>(this);
}

std::unique_ptr<AutomationPeer> Kalenderkopf::OnCreateAutomationPeer() {
  return std::make_unique<KalenderkopfPeer>(this);
}

std::unique_ptr<AutomationPeer> Kalenderknopf::OnCreateAutomationPeer() {
  return std::make_unique<KalenderknopfPeer>(this);
}

Kalendermonat::Kalendermonat(Calendar* besitzer, std::int32_t index) : besitzer_(besitzer), index_(index) {
  // The month block takes no focus itself; the day cells are the focusable elements.
  SetFocusable(false);
  SetIsTabStop(false);
}

void Kalendermonat::OnApplyTemplate() {
  if (besitzer_) besitzer_->MonatsvorlageAngewendet(*this);
}

}  // namespace varnek::ui

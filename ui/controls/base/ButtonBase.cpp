/*
 * Turns pointer, key, focus and automation input into a pressed state and clicks, and ties the
 * enabled state to a command. Class handlers registered once serve every instance: the pointer
 * handlers share gefangen_ and zeiger_, the key handlers leertaste_, and both groups meet in
 * SetzeGedrueckt and OnClick. A new command gets an observer whose notification leads to
 * PruefeCommand, which stores the answer that IsEnabledCore returns. Held state is updated before
 * OnClick runs, because click handlers and commands may call back into the button.
 */
#include "ui/controls/base/ButtonBase.h"

#include <cmath>

#include "ui/controls/base/ButtonBaseAutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const ButtonBase::ClickEvent =
    EventManager::Register<RoutedEventArgs, ButtonBase>("Click", RoutingStrategy::Bubble);

// --- the command observer -------------------------------------------------------------------

ButtonBase::BefehlsBeobachter::BefehlsBeobachter(ButtonBase& knopf, std::shared_ptr<ICommand> befehl)
    : knopf_(&knopf), befehl_(std::move(befehl)), zelle_(std::make_shared<BefehlsBeobachter*>(this)) {
  // Checked before anything is subscribed, so a null command leaves no handler behind.
  if (!befehl_) throw basis::ArgumentNullFehler("befehl");
  handler_ = std::make_shared<const std::function<void()>>([zelle = zelle_] {
    if (BefehlsBeobachter* b = *zelle) b->Geaendert();
  });
  // The same handler object is kept in handler_, so that Loese can hand the command the identical
  // pointer for removal.
  befehl_->AddCanExecuteChanged(handler_);
}

ButtonBase::BefehlsBeobachter::~BefehlsBeobachter() {
  try {
    Loese();
  } catch (...) {
    // A command that fails to let go keeps a handler that reaches nobody.
  }
}

void ButtonBase::BefehlsBeobachter::Geaendert() {
  if (knopf_)
    knopf_->PruefeCommand();
  else
    Loese();
}

// May be called repeatedly; later calls stop at the empty handler_. Everything is cleared before
// the command is called, so a command that throws or calls back finds the observer already
// detached. The local copy keeps the handler alive during the removal.
void ButtonBase::BefehlsBeobachter::Loese() {
  knopf_ = nullptr;
  if (!handler_) return;
  *zelle_ = nullptr;
  const ICommand::Handler handler = std::move(handler_);
  handler_ = nullptr;
  befehl_->RemoveCanExecuteChanged(handler);
}

// --- the button -----------------------------------------------------------------------------

ButtonBase::ButtonBase() {
  RegistriereKlassenHandler();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Schaltflaeche);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Ausloesen);
  Automation().SetAktion([this](AutomationAktionen a) {
    // The enabled state is asked at the time of the action, and the virtual OnClick lets a derived
    // button's click run too.
    if (a == AutomationAktionen::Ausloesen && IsEnabled()) OnClick();
  });
}

std::unique_ptr<AutomationPeer> ButtonBase::OnCreateAutomationPeer() {
  return std::make_unique<ButtonBaseAutomationPeer>(this);
}

ButtonBase::~ButtonBase() {
  if (beobachter_) beobachter_->Loese();
}

void ButtonBase::RegistriereKlassenHandler() {
  // The initialiser of a local static runs once, so the first button built registers the handlers
  // and later ones skip this. Registration is for this type, which is what makes the casts to
  // ButtonBase in the handlers valid.
  static const bool einmal = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerPressedEvent, &Gedrueckt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerMovedEvent, &Bewegt);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerReleasedEvent, &Losgelassen);
    EventManager::RegisterClassHandler<PointerEventArgs>(typ, UIElement::PointerCaptureLostEvent, &FangVerloren);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent, &TasteRunter);
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyUpEvent, &TasteHoch);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &Abbrechen);
    return true;
  }();
  (void)einmal;
}

void ButtonBase::CommandRueckruf(VarnekObject& o, const std::shared_ptr<ICommand>&,
                                 const std::shared_ptr<ICommand>& neu) {
  static_cast<ButtonBase&>(o).CommandGewechselt(neu);
}

void ButtonBase::ParameterRueckruf(VarnekObject& o, const Objekt&, const Objekt&) {
  // CanExecute receives the parameter, so a new parameter can change its answer even though the
  // command stays the same.
  static_cast<ButtonBase&>(o).PruefeCommand();
}

void ButtonBase::CommandGewechselt(const std::shared_ptr<ICommand>& neu) {
  // The old observer is detached before the new one subscribes, so the two never report to the
  // button together.
  auto alt = std::move(beobachter_);
  beobachter_ = nullptr;
  if (alt) alt->Loese();
  if (neu) beobachter_ = std::make_unique<BefehlsBeobachter>(*this, neu);
  PruefeCommand();
}

void ButtonBase::PruefeCommand() {
  const std::shared_ptr<ICommand> befehl = Command();
  // No command counts as executable: removing one that refused turns false into true and enables
  // the button again.
  const bool kann = !befehl || befehl->CanExecute(CommandParameter());
  if (kann == kannAusfuehren_) return;
  // Must be stored before the update, since IsEnabledCore answers from this field.
  kannAusfuehren_ = kann;
  AktualisiereIsEnabled();
}

// Both edges are included: on a 20 by 10 button (20, 10) is still over it and (20.1, 5) is not.
// The pointer kind is ignored here but available to overrides.
bool ButtonBase::ImKlickbereich(Point punkt, ZeigerArt) const {
  // Written so that NaN compares false on every side.
  return punkt.X >= 0 && punkt.Y >= 0 && punkt.X <= Lage().Width && punkt.Y <= Lage().Height;
}

void ButtonBase::SetzeGedrueckt(bool an) {
  if (IsPressed() == an) return;
  SetValue(IsPressedPropertyKey, an);
  // Asked again because code reacting to the write may already have set the value back; the hook
  // then stays silent.
  if (IsPressed() == an) OnIsPressedChanged(an);
}

void ButtonBase::OnClick() {
  std::shared_ptr<RoutedEventArgs> e;
  // A click raised from within a Click handler gets its own record, since the outer event is still
  // travelling with klick_.
  if (meldet_) {
    e = std::make_shared<RoutedEventArgs>(ClickEvent);
  } else {
    if (!klick_) klick_ = std::make_shared<RoutedEventArgs>(ClickEvent);
    e = klick_;
    // The record still carries the last click's source and handled mark; left in place, a handled
    // click would make the next one start as handled.
    e->SetSource(nullptr);
    e->SetHandled(false);
  }
  // The previous value is restored, not false: when a nested click ends, the outer one is still
  // being raised.
  const bool vorher = meldet_;
  meldet_ = true;
  try {
    RaiseEvent(*e);
  } catch (...) {
    meldet_ = vorher;
    throw;
  }
  meldet_ = vorher;
  // Read after the event, so a handler that swaps the command or parameter affects this very
  // click. CanExecute is asked afresh, and a handler that throws prevents the execution.
  if (const std::shared_ptr<ICommand> befehl = Command()) {
    const Objekt parameter = CommandParameter();
    if (befehl->CanExecute(parameter)) befehl->Execute(parameter);
  }
}

// --- input ----------------------------------------------------------------------------------

void ButtonBase::Gedrueckt(UIElement& s, PointerEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  if (e.GeaenderteTaste() != ZeigerTasten::Links || k.Gefangen()) return;
  e.SetHandled(true);
  k.PruefeZugriff();
  EingabeVerwaltung* m = EingabeVerwaltung::Von(&k);
  // Without a capture the button stays unpressed, because it could miss the release; the event
  // remains handled all the same.
  if (!m || !m->Fange(&k, e.ZeigerId())) return;
  k.gefangen_ = 1;
  k.zeiger_ = e.ZeigerId();
  k.SetzeGedrueckt(true);
  if (k.ClickMode() == ClickMode::Press && k.IsEnabled()) k.OnClick();
}

void ButtonBase::Bewegt(UIElement& s, PointerEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  if (!k.Gefangen() || e.ZeigerId() != k.zeiger_) return;
  // Dragging off the button clears the pressed state and dragging back restores it, so the place
  // of release decides about the click.
  k.SetzeGedrueckt(k.ImKlickbereich(e.PositionIn(&k), e.ZeigerArt()));
  e.SetHandled(true);
}

void ButtonBase::Losgelassen(UIElement& s, PointerEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  if (!k.Gefangen() || e.ZeigerId() != k.zeiger_ || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  e.SetHandled(true);
  // Decided before the state is cleared below, as IsPressed would then be false. The pointer id is
  // saved for the same reason, and LoeseFang precedes GibFrei so that a capture-lost notice finds
  // nothing left to undo.
  const bool klick =
      k.IsPressed() && k.ClickMode() == ClickMode::Release && k.ImKlickbereich(e.PositionIn(&k), e.ZeigerArt());
  const std::uint32_t zeiger = k.zeiger_;
  k.LoeseFang();
  k.SetzeGedrueckt(false);
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&k)) m->GibFrei(&k, zeiger);
  if (klick && k.IsEnabled()) k.OnClick();
}

void ButtonBase::FangVerloren(UIElement& s, PointerEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  if (!k.Gefangen() || e.ZeigerId() != k.zeiger_) return;
  k.LoeseFang();
  // Losing the capture never clicks; a held Space keeps the button pressed.
  if (!k.leertaste_) k.SetzeGedrueckt(false);
}

void ButtonBase::TasteRunter(UIElement& s, KeyEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  // Keys bubbling up from an element inside the button are left alone, so Space typed into the
  // content does not press it.
  if (e.Handled() || e.Source() != &k || e.Modifikatoren() != ModifierKeys::None) return;
  if (e.Key() == Key::Space) {
    e.SetHandled(true);
    // Auto-repeat of a held Space is swallowed without a second press. Enter has no such check and
    // clicks at key down in either ClickMode.
    if (e.Wiederholung()) return;
    k.leertaste_ = true;
    k.SetzeGedrueckt(true);
    if (k.ClickMode() == ClickMode::Press && k.IsEnabled()) k.OnClick();
  } else if (e.Key() == Key::Enter) {
    e.SetHandled(true);
    if (k.IsEnabled()) k.OnClick();
  }
}

void ButtonBase::TasteHoch(UIElement& s, KeyEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  // A Space whose key down went elsewhere does nothing here.
  if (e.Key() != Key::Space || !k.leertaste_) return;
  e.SetHandled(true);
  k.leertaste_ = false;
  const bool klick = k.IsPressed() && k.ClickMode() == ClickMode::Release;
  // While a pointer is still captured, the pressed state is left to the pointer handlers.
  if (!k.Gefangen()) k.SetzeGedrueckt(false);
  if (klick && k.IsEnabled()) k.OnClick();
}

void ButtonBase::Abbrechen(UIElement& s, RoutedEventArgs& e) {
  auto& k = static_cast<ButtonBase&>(s);
  // A focus loss bubbling up from the content does not cancel the press. For the button's own,
  // both kinds of press end without a click, and a later key up finds leertaste_ false.
  if (e.Source() != &k) return;
  k.leertaste_ = false;
  if (k.Gefangen()) {
    const std::uint32_t zeiger = k.zeiger_;
    k.LoeseFang();
    if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&k)) m->GibFrei(&k, zeiger);
  }
  k.LoeseFang();
  k.SetzeGedrueckt(false);
}

}  // namespace varnek::ui

/*
 * Lets an automation client press, toggle and choose buttons by mapping a pattern request to the
 * peer itself and an operation to the button it stands for. GetPattern picks the interface;
 * Invoke, Toggle and Select first refuse an inactive button by exception, then run the button's
 * own step. A derived peer inherits the interfaces of its base, so its GetPattern decides which of
 * them a client gets to see.
 */
#include "ui/controls/base/ButtonBaseAutomationPeer.h"

#include <optional>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/RadioButton.h"

namespace varnek::ui {

ButtonBaseAutomationPeer::ButtonBaseAutomationPeer(ButtonBase* owner) : UIElementAutomationPeer(owner) {}

// The cast is unchecked; it holds because the constructor accepts only a ButtonBase.
ButtonBase& ButtonBaseAutomationPeer::Knopf() const noexcept { return static_cast<ButtonBase&>(Owner()); }

IAutomationProvider* ButtonBaseAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::Invoke) return static_cast<IInvokeProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

void ButtonBaseAutomationPeer::Invoke() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Ausloesen);
  if (Owner().IsEnabled()) Knopf().OnClick();
}

ToggleButtonAutomationPeer::ToggleButtonAutomationPeer(ToggleButton* owner) : ButtonBaseAutomationPeer(owner) {}

ToggleButton& ToggleButtonAutomationPeer::Schalter() const noexcept { return static_cast<ToggleButton&>(Owner()); }

IAutomationProvider* ToggleButtonAutomationPeer::GetPattern(PatternInterface muster) {
  // The inherited IInvokeProvider stays reachable by a cast; null here only withholds it from
  // pattern requests.
  if (muster == PatternInterface::Invoke) return nullptr;
  if (muster == PatternInterface::Toggle) return static_cast<IToggleProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

ToggleState ToggleButtonAutomationPeer::ToggleState() const {
  const std::optional<bool> an = Schalter().IsChecked();
  // An empty optional has to be handled before the dereference below.
  if (!an) return ui::ToggleState::Indeterminate;
  return *an ? ui::ToggleState::On : ui::ToggleState::Off;
}

void ToggleButtonAutomationPeer::Toggle() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Umschalten);
  if (Owner().IsEnabled()) Schalter().OnToggle();
}

RadioButtonAutomationPeer::RadioButtonAutomationPeer(RadioButton* owner) : ToggleButtonAutomationPeer(owner) {}

IAutomationProvider* RadioButtonAutomationPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::Invoke:
    case PatternInterface::Toggle: return nullptr;
    case PatternInterface::SelectionItem: return static_cast<ISelectionItemProvider*>(this);
    default: return UIElementAutomationPeer::GetPattern(muster);
  }
}

// The third state, an empty optional, counts as not selected.
bool RadioButtonAutomationPeer::IsSelected() const { return Schalter().IsChecked() == std::optional<bool>(true); }

void RadioButtonAutomationPeer::Select() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Waehlen);
  // Writes true instead of stepping the state, so selecting a chosen option leaves it chosen.
  Schalter().SetValue(ToggleButton::IsCheckedProperty, std::optional<bool>(true), Vorrang::Lokal);
}

void RadioButtonAutomationPeer::AddToSelection() {
  if (IsSelected()) return;
  throw basis::OperationFehler("Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
}

void RadioButtonAutomationPeer::RemoveFromSelection() {
  if (!IsSelected()) return;
  throw basis::OperationFehler("Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen.");
}

}  // namespace varnek::ui

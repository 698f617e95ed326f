/*
 * Moves a button through its checked states and reports each change. A click, from input or the
 * accessibility action, runs OnToggle, which sets IsChecked; the property's callback then updates
 * the accessibility bits, calls the virtual hook and raises the matching event. The base class
 * handles the click after that. Setting IsChecked from code takes the same path from the callback
 * on, without a click.
 */
#include "ui/controls/base/ToggleButton.h"

#include <exception>

#include "ui/controls/base/ButtonBaseAutomationPeer.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const ToggleButton::CheckedEvent =
    EventManager::Register<RoutedEventArgs, ToggleButton>("Checked", RoutingStrategy::Bubble);
RoutedEventVon<RoutedEventArgs>* const ToggleButton::UncheckedEvent =
    EventManager::Register<RoutedEventArgs, ToggleButton>("Unchecked", RoutingStrategy::Bubble);
RoutedEventVon<RoutedEventArgs>* const ToggleButton::IndeterminateEvent =
    EventManager::Register<RoutedEventArgs, ToggleButton>("Indeterminate", RoutingStrategy::Bubble);

ToggleButton::ToggleButton() {
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Umschaltflaeche);
  Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Umschalten);
  Automation().SetAktion([this](AutomationAktionen a) {
    // Goes through OnClick and not OnToggle, so the action raises Click as well; a disabled button
    // ignores it.
    if (a == AutomationAktionen::Umschalten && IsEnabled()) OnClick();
  });
}

std::unique_ptr<AutomationPeer> ToggleButton::OnCreateAutomationPeer() {
  return std::make_unique<ToggleButtonAutomationPeer>(this);
}

bool ToggleButton::IstAn(const UIElement* element) {
  const auto* t = dynamic_cast<const ToggleButton*>(element);
  // A null element or another type fails the cast and counts as off, as does the indeterminate
  // state.
  return t && t->IsChecked() == std::optional<bool>(true);
}

void ToggleButton::ZustandRueckruf(VarnekObject& o, const std::optional<bool>&, const std::optional<bool>& neu) {
  static_cast<ToggleButton&>(o).ZustandGeaendert(neu);
}

void ToggleButton::OnClick() {
  OnToggle();
  ButtonBase::OnClick();
}

void ToggleButton::OnToggle() {
  const std::optional<bool> jetzt = IsChecked();
  if (!jetzt.has_value())
    SetIsChecked(false);
  else if (!*jetzt)
    SetIsChecked(true);
  else if (IsThreeState())
    SetIsChecked(std::nullopt);
  else
    SetIsChecked(false);
}

void ToggleButton::ZustandGeaendert(const std::optional<bool>& neu) {
  const auto bits = static_cast<std::uint16_t>(AutomationZustand::Angekreuzt) |
                    static_cast<std::uint16_t>(AutomationZustand::Unbestimmt);
  // Clears both bits before setting at most one, so checked and indeterminate never stand
  // together; other state bits are kept.
  auto zustand = static_cast<std::uint16_t>(static_cast<std::uint16_t>(Automation().Zustand()) & ~bits);
  if (!neu)
    zustand |= static_cast<std::uint16_t>(AutomationZustand::Unbestimmt);
  else if (*neu)
    zustand |= static_cast<std::uint16_t>(AutomationZustand::Angekreuzt);
  Automation().Setze(AutomationFeld::Zustand, static_cast<AutomationZustand>(zustand));
  std::exception_ptr gehalten;
  try {
    OnIsCheckedChanged(neu);
  } catch (...) {
    // Held back so that the event is still raised when the hook throws; the caller gets the error
    // afterwards.
    gehalten = std::current_exception();
  }
  RoutedEventArgs e(!neu ? IndeterminateEvent : *neu ? CheckedEvent : UncheckedEvent);
  RaiseEvent(e);
  if (gehalten) std::rethrow_exception(gehalten);
}

}  // namespace varnek::ui

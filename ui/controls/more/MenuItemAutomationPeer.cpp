/*
 * Translates accessibility requests into operations on a menu entry. Sub-items and check state are
 * read from the entry on each call, so the answers follow its changes. Each operation checks the
 * enabled state first; invoking and expanding then go through Betaetige, while toggling and
 * collapsing write the entry's property.
 */
#include "ui/controls/more/MenuItemAutomationPeer.h"

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/more/MenuItem.h"

namespace varnek::ui {

MenuItemAutomationPeer::MenuItemAutomationPeer(MenuItem* owner) : UIElementAutomationPeer(owner) {}

// The downcast holds because the constructor accepts nothing but a MenuItem.
MenuItem& MenuItemAutomationPeer::Eintrag() const noexcept { return static_cast<MenuItem&>(Owner()); }

IAutomationProvider* MenuItemAutomationPeer::GetPattern(PatternInterface muster) {
  const bool untermenue = Eintrag().HasItems();
  switch (muster) {
    case PatternInterface::Invoke:
      if (!untermenue) return static_cast<IInvokeProvider*>(this);
      break;
    case PatternInterface::ExpandCollapse:
      if (untermenue) return static_cast<IExpandCollapseProvider*>(this);
      break;
    case PatternInterface::Toggle:
      if (Eintrag().IsCheckable() && !untermenue) return static_cast<IToggleProvider*>(this);
      break;
    default: break;
  }
  // A pattern that does not fit, such as Toggle on a leaf that is not checkable, is still offered
  // to the base class.
  return UIElementAutomationPeer::GetPattern(muster);
}

AutomationZustand MenuItemAutomationPeer::GetZustand() {
  const AutomationZustand z = UIElementAutomationPeer::GetZustand();
  return Eintrag().HasItems() ? z | AutomationZustand::HatPopup : z;
}

void MenuItemAutomationPeer::Invoke() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Ausloesen);
  MenuItem::Betaetige(Eintrag(), false);
}

ToggleState MenuItemAutomationPeer::ToggleState() const {
  return Eintrag().IsChecked() ? ui::ToggleState::On : ui::ToggleState::Off;
}

void MenuItemAutomationPeer::Toggle() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Umschalten);
  // Writes the property directly, so unlike Invoke it does not go through the click.
  Eintrag().SetValue(MenuItem::IsCheckedProperty, !Eintrag().IsChecked(), Vorrang::Lokal);
}

ExpandCollapseState MenuItemAutomationPeer::ExpandCollapseState() const {
  // Sub-items are checked before the open flag, so an entry without any is a leaf even if the flag
  // is set.
  if (!Eintrag().HasItems()) return ui::ExpandCollapseState::LeafNode;
  return Eintrag().IsSubmenuOpen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void MenuItemAutomationPeer::Expand() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Aufklappen);
  // Comes after the enabled check, so an inactive leaf is reported as inactive.
  if (!Eintrag().HasItems()) throw basis::OperationFehler("Der Eintrag hat kein Untermenü.");
  MenuItem::Betaetige(Eintrag(), true);
}

void MenuItemAutomationPeer::Collapse() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Zuklappen);
  Eintrag().SetIsSubmenuOpen(false);
}

}  // namespace varnek::ui

/*
 * Lets accessibility clients read and operate an expander through calls that go straight to the
 * owning control, so the peer holds no state that could go stale.
 */
#include "ui/controls/more/ExpanderAutomationPeer.h"

#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/Objektname.h"
#include "ui/controls/more/Expander.h"

namespace varnek::ui {

ExpanderAutomationPeer::ExpanderAutomationPeer(Expander* owner) : UIElementAutomationPeer(owner) {}

// The cast is unchecked; it holds because the constructor takes an Expander and nothing else.
Expander& ExpanderAutomationPeer::Klappe() const noexcept { return static_cast<Expander&>(Owner()); }

std::u16string ExpanderAutomationPeer::GetName() {
  std::u16string name = UIElementAutomationPeer::GetName();
  if (!name.empty()) return name;
  return Objektname(Klappe().Header());
}

IAutomationProvider* ExpanderAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::ExpandCollapse) return static_cast<IExpandCollapseProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

ExpandCollapseState ExpanderAutomationPeer::ExpandCollapseState() const {
  return Klappe().IsExpanded() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void ExpanderAutomationPeer::Expand() {
  // The check comes before the write and ignores the current state, so a disabled expander refuses
  // even a call that would change nothing. The local level then outranks a style value.
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Aufklappen);
  Klappe().SetValue(Expander::IsExpandedProperty, true, Vorrang::Lokal);
}

void ExpanderAutomationPeer::Collapse() {
  ElementNotEnabledException::WennInaktiv(&Owner(), Aktionsname::Zuklappen);
  Klappe().SetValue(Expander::IsExpandedProperty, false, Vorrang::Lokal);
}

}  // namespace varnek::ui

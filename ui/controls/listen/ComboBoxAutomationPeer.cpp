/*
 * Exposes a box to assistive clients without keeping any state of its own beyond the reference to
 * it, so each query reads the box's current properties. Value and ExpandCollapse are answered by
 * this object itself, and other patterns go to the selector peer. The writing methods first throw
 * on a forbidden state and then use the box's ordinary setters, so a client's change runs the same
 * property callbacks as one made by the program.
 */
#include "ui/controls/listen/ComboBoxAutomationPeer.h"

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/editing/TextBox.h"
#include "ui/controls/listen/ComboBox.h"

namespace varnek::ui {

ComboBoxAutomationPeer::ComboBoxAutomationPeer(ComboBox* owner) : SelectorAutomationPeer(owner), box_(*owner) {}

AutomationZustand ComboBoxAutomationPeer::GetZustand() {
  const AutomationZustand z = SelectorAutomationPeer::GetZustand() | AutomationZustand::HatPopup;
  return box_.IsEditable() ? z | AutomationZustand::Editierbar : z;
}

bool ComboBoxAutomationPeer::SetFocus() {
  // A null edit field falls through to the box, so the call is not left without a target.
  if (TextBox* feld = box_.IsEditable() ? box_.Textfeld() : nullptr) return feld->Focus();
  return box_.Focus();
}

IAutomationProvider* ComboBoxAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::Value) return static_cast<IValueProvider*>(this);
  if (muster == PatternInterface::ExpandCollapse) return static_cast<IExpandCollapseProvider*>(this);
  return SelectorAutomationPeer::GetPattern(muster);
}

std::u16string ComboBoxAutomationPeer::Value() const {
  if (box_.IsEditable()) return box_.Text();
  const Objekt gezeigt = box_.SelectionBoxItem();
  if (gezeigt.IstNull()) return u"";
  // An element has no plain text here, so its own peer supplies the name.
  if (UIElement* element = gezeigt.Element()) return UIElementAutomationPeer::CreatePeerForElement(element)->GetName();
  return gezeigt.Textform();
}

// A box that is not editable reports read-only too, which matches SetValue refusing it.
bool ComboBoxAutomationPeer::IsReadOnly() const { return !box_.IsEditable() || box_.IsReadOnly(); }

void ComboBoxAutomationPeer::SetValue(const std::u16string& value) {
  if (!box_.IsEditable()) throw basis::OperationFehler("Das Klappfeld ist nicht editierbar; einen Eintrag wählen.");
  // The disabled check comes before the read-only one, so a box that is both reports being
  // disabled.
  ElementNotEnabledException::WennInaktiv(&box_, Aktionsname::WertSetzen);
  if (box_.IsReadOnly())
    throw ElementNotEnabledException("Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
  box_.SetText(value);
}

ExpandCollapseState ComboBoxAutomationPeer::ExpandCollapseState() const {
  return box_.IsDropDownOpen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void ComboBoxAutomationPeer::Expand() {
  ElementNotEnabledException::WennInaktiv(&box_, Aktionsname::Aufklappen);
  box_.SetIsDropDownOpen(true);
}

void ComboBoxAutomationPeer::Collapse() {
  ElementNotEnabledException::WennInaktiv(&box_, Aktionsname::Zuklappen);
  box_.SetIsDropDownOpen(false);
}

}  // namespace varnek::ui

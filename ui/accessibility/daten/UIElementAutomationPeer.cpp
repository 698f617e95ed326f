/*
 * Obtains and caches the peer of an element and carries out the declared actions. A client gets
 * the peer from CreatePeerForElement, the pattern object from GetPattern, and its operations end
 * in Fuehre, which calls the handler in the owner's record. State is read from that record on each
 * call, so nothing here goes stale when the declaration changes.
 */
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

AutomationPeer* UIElementAutomationPeer::CreatePeerForElement(UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  // Checked before the cache is read, so a foreign thread is refused even when a peer already
  // exists.
  element->PruefeZugriff();
  if (element->peer_) return element->peer_.get();
  std::unique_ptr<AutomationPeer> peer = element->OnCreateAutomationPeer();
  if (!peer) peer = std::make_unique<UIElementAutomationPeer>(element);
  // Compared before the peer is stored: on a mismatch the unique_ptr destroys it and the element
  // stays without a peer.
  if (&peer->Owner() != element)
    throw basis::OperationFehler("OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
  element->peer_ = std::move(peer);
  return element->peer_.get();
}

IAutomationProvider* UIElementAutomationPeer::GetPattern(PatternInterface muster) {
  const AutomationDaten& d = Owner().Automation();
  if (!d.Aktion()) return nullptr;
  AutomationAktionen noetig = AutomationAktionen::Keine;
  switch (muster) {
    case PatternInterface::Invoke: noetig = AutomationAktionen::Ausloesen; break;
    case PatternInterface::ExpandCollapse: noetig = AutomationAktionen::AufZuklappen; break;
    case PatternInterface::Toggle: noetig = AutomationAktionen::Umschalten; break;
    default: return nullptr;
  }
  if (!Hat(d.Aktionen(), noetig)) return nullptr;
  // One object serves all three patterns and outlives a later withdrawal of the action, which is
  // why Fuehre checks the record again.
  if (!muster_) muster_ = std::make_unique<DatenMuster>(Owner());
  return muster_.get();
}

void UIElementAutomationPeer::DatenMuster::Invoke() { Fuehre(Aktionsname::Ausloesen, AutomationAktionen::Ausloesen); }

ToggleState UIElementAutomationPeer::DatenMuster::ToggleState() const {
  const AutomationZustand z = owner_.Automation().Zustand();
  // Checked wins when both bits are declared.
  if (Hat(z, AutomationZustand::Angekreuzt)) return ui::ToggleState::On;
  if (Hat(z, AutomationZustand::Unbestimmt)) return ui::ToggleState::Indeterminate;
  return ui::ToggleState::Off;
}

void UIElementAutomationPeer::DatenMuster::Toggle() { Fuehre(Aktionsname::Umschalten, AutomationAktionen::Umschalten); }

ExpandCollapseState UIElementAutomationPeer::DatenMuster::ExpandCollapseState() const {
  return Hat(owner_.Automation().Zustand(), AutomationZustand::Aufgeklappt) ? ui::ExpandCollapseState::Expanded
                                                                            : ui::ExpandCollapseState::Collapsed;
}

void UIElementAutomationPeer::DatenMuster::Expand() {
  // Already in the wanted state: return without the handler, and without the enabled check in
  // Fuehre.
  if (ExpandCollapseState() == ui::ExpandCollapseState::Expanded) return;
  Fuehre(Aktionsname::Aufklappen, AutomationAktionen::AufZuklappen);
}

void UIElementAutomationPeer::DatenMuster::Collapse() {
  if (ExpandCollapseState() != ui::ExpandCollapseState::Expanded) return;
  Fuehre(Aktionsname::Zuklappen, AutomationAktionen::AufZuklappen);
}

void UIElementAutomationPeer::DatenMuster::Fuehre(std::string_view aktion, AutomationAktionen flagge) {
  // Comes first so that a disabled element is reported as such even if its action is gone too.
  ElementNotEnabledException::WennInaktiv(&owner_, aktion);
  const AutomationDaten& d = owner_.Automation();
  if (!Hat(d.Aktionen(), flagge) || !d.Aktion())
    throw basis::OperationFehler("Das Element bietet diese Aktion nicht mehr an.");
  // A copy: the handler may replace itself while it runs.
  const AutomationDaten::Handler handler = d.Aktion();
  handler(flagge);
}

}  // namespace varnek::ui

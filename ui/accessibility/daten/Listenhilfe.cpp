/*
 * Copies a header text or asks the element's peer for its name, which creates and caches that peer
 * on the element's own thread.
 */
#include "ui/accessibility/daten/Listenhilfe.h"

#include "ui/accessibility/daten/UIElementAutomationPeer.h"
#include "ui/core/UIElement.h"

namespace varnek::ui::Listenhilfe {

std::u16string Kopfname(std::u16string_view text) { return std::u16string(text); }

std::u16string Kopfname(UIElement* element) {
  if (!element) return u"";
  return UIElementAutomationPeer::CreatePeerForElement(element)->GetName();
}

}  // namespace varnek::ui::Listenhilfe

/*
 * Answers the tree's questions about an element from its accessibility record and its live state,
 * with neutral defaults that derived peers override. A missing help text falls back to the
 * tooltip, read through a process-wide reader that can be exchanged at run time.
 */
#include "ui/accessibility/daten/AutomationPeer.h"

#include <atomic>

#include "basis/Fehler.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

namespace {

// Built on first use, so it is ready even for a call during static initialisation.
std::atomic<std::shared_ptr<const QuickInfoLeser>>& Leserplatz() {
  static std::atomic<std::shared_ptr<const QuickInfoLeser>> platz;
  return platz;
}

constexpr auto NiedrigeBits =
    AutomationZustand::Aktiv | AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert;

}  // namespace

// The owner is checked before the id is drawn, so a null owner uses up no id.
AutomationPeer::AutomationPeer(UIElement* owner) : owner_(basis::NichtNull(owner, "owner")), id_(NimmId()) {}

AutomationRolle AutomationPeer::GetRolle() { return owner_.Automation().Rolle(); }

std::u16string AutomationPeer::GetName() { return owner_.Automation().Name(); }

std::u16string AutomationPeer::GetHelpText() {
  const std::u16string& erklaert = owner_.Automation().HelpText();
  return erklaert.empty() ? QuickInfoText() : erklaert;
}

AutomationOrientation AutomationPeer::GetOrientation() { return AutomationOrientation::None; }

AutomationZustand AutomationPeer::GetZustand() {
  // Declared low bits are dropped first: a declared Angekreuzt | Fokussiert (20) becomes 16, and
  // an element that is merely enabled then yields 17.
  AutomationZustand z = owner_.Automation().Zustand() & ~NiedrigeBits;
  if (owner_.IsEnabled()) z = z | AutomationZustand::Aktiv;
  if (owner_.Focusable()) z = z | AutomationZustand::Fokussierbar;
  if (owner_.HatTastaturfokus()) z = z | AutomationZustand::Fokussiert;
  return z;
}

bool AutomationPeer::IsPassword() { return false; }

std::int32_t AutomationPeer::GetPositionInSet() { return 0; }

std::int32_t AutomationPeer::GetSizeOfSet() { return 0; }

bool AutomationPeer::SetFocus() { return owner_.Focus(); }

AutomationPeer* AutomationPeer::GetFokusNachfahre() { return nullptr; }

AutomationLiveSetting AutomationPeer::GetLiveSetting() const { return owner_.Automation().LiveSetting(); }

std::u16string AutomationPeer::QuickInfoText() const {
  // The local pointer keeps the reader alive through both calls, even if another thread replaces
  // it meanwhile.
  const std::shared_ptr<const QuickInfoLeser> leser = Leserplatz().load(std::memory_order_acquire);
  if (!leser || !leser->ToolTipVon) return u"";
  QuickInfoWert t = leser->ToolTipVon(owner_);
  switch (t.Art) {
    case QuickInfoArt::Text:
    case QuickInfoArt::TextBlock: return std::move(t.Text);
    case QuickInfoArt::ToolTip: {
      if (!t.ToolTip || !leser->InhaltVon) return u"";
      // Only one level is followed: content that is itself a ToolTip gives the empty text.
      QuickInfoWert inhalt = leser->InhaltVon(*t.ToolTip);
      if (inhalt.Art == QuickInfoArt::Text || inhalt.Art == QuickInfoArt::TextBlock) return std::move(inhalt.Text);
      return u"";
    }
    case QuickInfoArt::Sonstiges: break;
  }
  return u"";
}

// The release store pairs with the acquire load in QuickInfoText, so a reader filled before this
// call is seen complete; null switches the fallback off.
void AutomationPeer::SetzeQuickInfoLeser(std::shared_ptr<const QuickInfoLeser> leser) {
  Leserplatz().store(std::move(leser), std::memory_order_release);
}

}  // namespace varnek::ui

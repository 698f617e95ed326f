#include "ui/controls/base/SelectorAutomationPeer.h"

#include <algorithm>
#include <mutex>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/ScrollViewer.h"
#include "ui/controls/base/ScrollViewerAutomationPeer.h"
#include "ui/controls/base/Selector.h"

namespace varnek::ui {

namespace {

std::mutex listenSperre;
std::vector<const Typ*>& Listentypen() {
  static std::vector<const Typ*> typen{&ListBox::KlassenTyp()};
  return typen;
}

}  // namespace

IScrollProvider* Listenhilfe::Bildlauf(ItemsControl* liste) {
  Panel* host = liste ? liste->ElementHost() : nullptr;
  if (!host) return nullptr;
  Visual* eltern = host->VisualParent();
  if (!eltern || &eltern->ObjektTyp() != &ScrollViewer::KlassenTyp()) return nullptr;
  IAutomationProvider* muster = UIElementAutomationPeer::CreatePeerForElement(static_cast<ScrollViewer*>(eltern))
                                    ->GetPattern(PatternInterface::Scroll);
  return dynamic_cast<ScrollViewerAutomationPeer*>(muster);
}

SelectorAutomationPeer::SelectorAutomationPeer(Selector* owner) : UIElementAutomationPeer(owner), auswahl_(*owner) {}

AutomationZustand SelectorAutomationPeer::GetZustand() {
  const AutomationZustand z = UIElementAutomationPeer::GetZustand();
  return CanSelectMultiple() ? z | AutomationZustand::Mehrfachauswahl : z;
}

IAutomationProvider* SelectorAutomationPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::Selection: return static_cast<ISelectionProvider*>(this);
    case PatternInterface::Grid: return static_cast<IGridProvider*>(this);
    case PatternInterface::Scroll: return Listenhilfe::Bildlauf(&auswahl_);
    default: return UIElementAutomationPeer::GetPattern(muster);
  }
}

bool SelectorAutomationPeer::CanSelectMultiple() const {
  const auto* box = dynamic_cast<const ListBox*>(&auswahl_);
  return box && box->SelectionMode() != SelectionMode::Single;
}

std::vector<UIElement*> SelectorAutomationPeer::GetSelection() const {
  std::vector<UIElement*> gewaehlt;
  Panel* host = auswahl_.ElementHost();
  if (!host) return gewaehlt;
  const UIElementCollection& kinder = host->Children();
  for (std::int32_t i = 0; i < kinder.Count(); ++i) {
    UIElement* kind = kinder[i];
    if (kind && Selector::GetIsSelected(kind) && auswahl_.Generator().IndexFromContainer(kind) >= 0)
      gewaehlt.push_back(kind);
  }
  return gewaehlt;
}

std::int32_t SelectorAutomationPeer::RowCount() const { return auswahl_.Items().Count(); }

SelectorItemAutomationPeer::SelectorItemAutomationPeer(ListBoxItem* owner)
    : UIElementAutomationPeer(owner), zeile_(*owner) {}

void SelectorItemAutomationPeer::ErlaubeListe(const Typ& typ) {
  std::lock_guard sperre(listenSperre);
  auto& typen = Listentypen();
  if (std::find(typen.begin(), typen.end(), &typ) == typen.end()) typen.push_back(&typ);
}

Selector* SelectorItemAutomationPeer::Liste() const {
  auto* liste = dynamic_cast<Selector*>(ItemsControl::ItemsControlFromItemContainer(&zeile_));
  if (!liste) return nullptr;
  std::lock_guard sperre(listenSperre);
  const auto& typen = Listentypen();
  return std::find(typen.begin(), typen.end(), &liste->ObjektTyp()) != typen.end() ? liste : nullptr;
}

std::int32_t SelectorItemAutomationPeer::Row() const {
  Selector* liste = Liste();
  return liste ? liste->Generator().IndexFromContainer(&zeile_) : -1;
}

std::int32_t SelectorItemAutomationPeer::GetPositionInSet() { return Liste() ? Row() + 1 : 0; }

std::int32_t SelectorItemAutomationPeer::GetSizeOfSet() {
  Selector* liste = Liste();
  return liste ? liste->Items().Count() : 0;
}

IAutomationProvider* SelectorItemAutomationPeer::GetPattern(PatternInterface muster) {
  switch (muster) {
    case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
    case PatternInterface::SelectionItem: return static_cast<ISelectionItemProvider*>(this);
    case PatternInterface::ScrollItem: return static_cast<IScrollItemProvider*>(this);
    default: return UIElementAutomationPeer::GetPattern(muster);
  }
}

UIElement* SelectorItemAutomationPeer::ContainingGrid() const { return Liste(); }
UIElement* SelectorItemAutomationPeer::SelectionContainer() const { return Liste(); }

bool SelectorItemAutomationPeer::IsSelected() const { return Selector::GetIsSelected(&zeile_); }

Selector& SelectorItemAutomationPeer::Gehoert(std::string_view aktion) const {
  ElementNotEnabledException::WennInaktiv(&zeile_, aktion);
  Selector* liste = Liste();
  if (!liste) throw basis::OperationFehler("Der Eintrag gehört zu keiner Liste.");
  return *liste;
}

void SelectorItemAutomationPeer::Select() { Gehoert(Aktionsname::Waehlen).WaehleNur(&zeile_); }

void SelectorItemAutomationPeer::AddToSelection() {
  Selector& liste = Gehoert(Aktionsname::ZurAuswahlHinzufuegen);
  if (!IsSelected()) {
    Auswahlmodell& modell = liste.Modell();
    modell.Pruefe();
    modell.Verdichte();
    auto* peer = dynamic_cast<SelectorAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(&liste));
    if (modell.Zahl() != 0 && !(peer && peer->CanSelectMultiple()))
      throw basis::OperationFehler("Die Liste erlaubt nur eine Auswahl.");
  }
  Selector::SetIsSelected(&zeile_, true);
}

void SelectorItemAutomationPeer::RemoveFromSelection() {
  Gehoert(Aktionsname::AusDerAuswahlEntfernen);
  Selector::SetIsSelected(&zeile_, false);
}

void SelectorItemAutomationPeer::ScrollIntoView() {
  Selector* liste = Liste();
  if (!liste) return;
  const std::int32_t zeile = liste->Generator().IndexFromContainer(&zeile_);
  if (zeile >= 0) liste->BringIndexIntoView(zeile);
}

}  // namespace varnek::ui

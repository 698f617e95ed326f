/*
 * Hands out containers for single items and takes them back for reuse. Realisiere prefers an item
 * that is its own container, then a pooled container, then a new one, and has the owner prepare
 * it; Gib clears it and returns it to the pool. Pool entries are raw pointers to children of the
 * panel, so KindEntfernt must drop an entry when its child goes.
 */
#include "ui/controls/base/VirtualizingPanel.h"

#include <algorithm>

#include "basis/Fehler.h"

namespace varnek::ui {

UIElement* VirtualizingPanel::Realisiere(std::int32_t index) {
  IElementeBesitzer* besitzer = besitzer_;
  if (!besitzer) throw basis::OperationFehler("Das Panel gehört zu keinem ItemsControl.");
  Objekt element = besitzer->LiesElement(index);
  if (besitzer->IsItemItsOwnContainerOverride(element) && element.IstElement()) {
    UIElement* selbst = element.Element();
    Visual* eltern = selbst->VisualParent();
    // An element that already sits under another parent cannot be added here, so it falls through
    // and gets a generated container.
    if (!eltern || eltern == this) {
      if (!eltern) AddVisualChild(element.ElementZeiger());
      selbst->SetVisibility(Visibility::Visible);
      besitzer->Bereite(*selbst, element, index);
      return selbst;
    }
  }
  UIElement* container;
  if (!vorrat_.empty()) {
    container = vorrat_.back();
    vorrat_.pop_back();
    container->SetVisibility(Visibility::Visible);
  } else {
    std::shared_ptr<UIElement> neu = besitzer->NeuerContainer();
    if (!neu) throw basis::OperationFehler("GetContainerForItemOverride hat keinen Container geliefert.");
    container = neu.get();
    AddVisualChild(std::move(neu));
  }
  besitzer->Bereite(*container, element, index);
  return container;
}

void VirtualizingPanel::Gib(UIElement* container) {
  if (!container) throw basis::ArgumentNullFehler("container");
  IElementeBesitzer* besitzer = besitzer_;
  bool erzeugt = true;
  if (besitzer) {
    // Read before clearing: clearing drops the link to the item.
    const Objekt element = besitzer->ElementDesContainers(*container);
    // An item that is its own container cannot show another item, so it is removed below instead
    // of pooled. Without an owner the container counts as generated.
    erzeugt = element.Element() != container;
    besitzer->Raeume(*container);
  }
  if (erzeugt) {
    container->SetVisibility(Visibility::Collapsed);
    vorrat_.push_back(container);
  } else if (container->VisualParent() == this) {
    RemoveVisualChild(container);
  }
}

void VirtualizingPanel::LeereVorrat() {
  while (!vorrat_.empty()) {
    UIElement* c = vorrat_.back();
    vorrat_.pop_back();
    Entferne(c);
  }
}

void VirtualizingPanel::BeschneideVorrat(std::int32_t n) {
  const std::size_t bleiben = static_cast<std::size_t>(std::max(n, 0));
  while (vorrat_.size() > bleiben) {
    UIElement* c = vorrat_.back();
    // Taken off the list first, because removing the child calls KindEntfernt, which edits the
    // same list.
    vorrat_.pop_back();
    RemoveVisualChild(c);
  }
}

void VirtualizingPanel::KindEntfernt(Visual& kind) {
  // A child that is no UIElement casts to null and matches no entry.
  std::erase(vorrat_, static_cast<UIElement*>(dynamic_cast<UIElement*>(&kind)));
  Panel::KindEntfernt(kind);
}

}  // namespace varnek::ui

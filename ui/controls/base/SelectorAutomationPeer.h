#pragma once
// Selectors and their rows for assistive clients: the list as a one-column grid with a
// selection, the rows as its grid items. Selection changes go through the selector's own rules,
// so that events and the model are those of a click.
#include <vector>

#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class IScrollProvider;
class ItemsControl;
class ListBoxItem;
class Selector;
class Typ;

namespace Listenhilfe {
// The scroll pattern of the scroll viewer that directly holds the items host; none without.
IScrollProvider* Bildlauf(ItemsControl* liste);
}  // namespace Listenhilfe

class SelectorAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider, public IGridProvider {
public:
  explicit SelectorAutomationPeer(Selector* owner);

  // With Mehrfachauswahl while more than one row may be selected.
  AutomationZustand GetZustand() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // Only a list box that is not in single mode.
  bool CanSelectMultiple() const override;
  // The realised, selected containers of the items host, in panel order.
  std::vector<UIElement*> GetSelection() const override;

  std::int32_t RowCount() const override;
  std::int32_t ColumnCount() const override { return 1; }

protected:
  Selector& Auswahl() const noexcept { return auswahl_; }

private:
  Selector& auswahl_;
};

class SelectorItemAutomationPeer : public UIElementAutomationPeer,
                                   public IGridItemProvider,
                                   public ISelectionItemProvider,
                                   public IScrollItemProvider {
public:
  explicit SelectorItemAutomationPeer(ListBoxItem* owner);

  // The row + 1 and the list's item count; 0 without a list.
  std::int32_t GetPositionInSet() override;
  std::int32_t GetSizeOfSet() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  // -1 without a list.
  std::int32_t Row() const override;
  std::int32_t Column() const override { return 0; }
  UIElement* ContainingGrid() const override;

  bool IsSelected() const override;
  void Select() override;
  // Allowed while the row is selected, nothing is selected or the list takes several.
  void AddToSelection() override;
  void RemoveFromSelection() override;
  UIElement* SelectionContainer() const override;

  void ScrollIntoView() override;

  // The selector that generated the row, when its type is exactly a list box or one of the
  // types allowed here (the combo box registers itself: it lives above this folder).
  Selector* Liste() const;
  static void ErlaubeListe(const Typ& typ);

private:
  Selector& Gehoert(std::string_view aktion) const;

  ListBoxItem& zeile_;
};

}  // namespace varnek::ui

#pragma once
// The items control with a selection. It owns one Auswahlmodell over its Items and keeps three
// views of it in step: SelectedIndex, SelectedItem and the attached IsSelected of every
// generated container. Changes may start at any view; they pass through the model, whose
// change event writes all three back and raises SelectionChanged.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/base/Auswahlmodell.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/core/RoutedEvent.h"

namespace varnek::ui {

class SelectionChangedEventArgs : public RoutedEventArgs {
public:
  using Liste = std::vector<Objekt>;
  SelectionChangedEventArgs(const ui::RoutedEvent* ereignis, const Liste* addedItems, const Liste* removedItems);
  const Liste& AddedItems() const noexcept { return hinzu_; }
  const Liste& RemovedItems() const noexcept { return weg_; }

private:
  Liste hinzu_;
  Liste weg_;
};

class Selector : public ItemsControl {
public:
  VARNEK_TYP(Selector, ItemsControl)

  static RoutedEventVon<SelectionChangedEventArgs>* const SelectionChangedEvent;

private:
  static void IndexRueckruf(VarnekObject& o, const std::int32_t&, const std::int32_t& neu) {
    static_cast<Selector&>(o).IndexGesetzt(neu);
  }
  static void ElementRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
    static_cast<Selector&>(o).ElementGesetzt(neu);
  }
  static void GewaehltRueckruf(VarnekObject& o, const bool&, const bool& neu);

public:
  static inline VarnekProperty<std::int32_t>* const SelectedIndexProperty =
      VarnekProperty<std::int32_t>::Register<Selector>("SelectedIndex",
                                                       PropertyMetadata<std::int32_t>(-1)
                                                           .MitPruefe([](const std::int32_t& v) { return v >= -1; })
                                                           .MitGeaendert(&IndexRueckruf));
  static inline VarnekProperty<Objekt>* const SelectedItemProperty = VarnekProperty<Objekt>::Register<Selector>(
      "SelectedItem", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&ElementRueckruf));
  static inline VarnekProperty<bool>* const IsSelectedProperty = VarnekProperty<bool>::RegisterAttached<Selector>(
      "IsSelected", PropertyMetadata<bool>(false).MitGeaendert(&GewaehltRueckruf));

  Selector();

  std::int32_t SelectedIndex() const { return GetValue(SelectedIndexProperty); }
  void SetSelectedIndex(std::int32_t v) { SetValue(SelectedIndexProperty, v); }
  Objekt SelectedItem() const { return GetValue(SelectedItemProperty); }
  void SetSelectedItem(Objekt v) { SetValue(SelectedItemProperty, std::move(v)); }

  static bool GetIsSelected(const UIElement* container);
  static void SetIsSelected(UIElement* container, bool gewaehlt);

  Auswahlmodell& Modell() noexcept { return modell_; }
  const Auswahlmodell& Modell() const noexcept { return modell_; }
  // Selects only the item the container shows.
  void WaehleNur(UIElement* container);
  // Writes the model back into the three views.
  void Uebernimm();
  bool SchreibtSelbst() const noexcept { return selbst_; }

protected:
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void ClearContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& e) override;
  virtual void OnSelectionChanged(SelectionChangedEventArgs& e);
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  void AuswahlGeaendert(const Auswahlmodell::Liste& hinzu, const Auswahlmodell::Liste& weg);
  void IndexGesetzt(std::int32_t index);
  void ElementGesetzt(const Objekt& element);
  void UngueltigGesetzt();
  void ContainerGeaendert(UIElement& element, bool gewaehlt);
  void Markiere(UIElement& container, bool gewaehlt);
  void BereinigeAlles();
  bool NochDa(const Objekt& element) const { return Items().IndexOf(element) >= 0; }

  bool selbst_ = false;
  Auswahlmodell modell_;
  basis::Abo abo_;
};

}  // namespace varnek::ui

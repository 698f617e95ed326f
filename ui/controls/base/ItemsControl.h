#pragma once
// The control that shows a list of items. Every item gets a container (an item that is an
// element without a parent serves as its own), prepared for its item and placed in the items
// host, a panel built from ItemsPanel inside the template. A virtualising host asks for
// containers row by row through IElementeBesitzer; any other panel receives a container for
// every item, up to Deckel. Both kinds of host see the same container contract.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/DataTemplate.h"
#include "ui/controls/base/IElementeBesitzer.h"
#include "ui/controls/base/ItemCollection.h"
#include "ui/controls/base/Panel.h"

namespace varnek::ui {

class VirtualizingStackPanel;
class ItemsControl;

// The factory of an items host.
class ItemsPanelTemplate {
public:
  explicit ItemsPanelTemplate(std::function<std::shared_ptr<Panel>()> baue);
  std::shared_ptr<Panel> Baue() const;

private:
  std::function<std::shared_ptr<Panel>()> baue_;
};

// Maps between item indexes, items and containers; every answer comes from the items host.
class ItemContainerGenerator {
public:
  explicit ItemContainerGenerator(ItemsControl& besitzer) noexcept : besitzer_(besitzer) {}
  UIElement* ContainerFromIndex(std::int32_t index) const;
  std::int32_t IndexFromContainer(const UIElement* container) const;
  Objekt ItemFromContainer(const UIElement* container) const;

private:
  ItemsControl& besitzer_;
};

class ItemsControl : public Control, public IElementeBesitzer {
public:
  VARNEK_TYP(ItemsControl, Control)

  static constexpr std::int32_t Deckel = 100'000;
  static constexpr std::int32_t HoechsteNeubauten = 8;

private:
  static void QuelleRueckruf(VarnekObject& o, const std::shared_ptr<Elementquelle>&,
                             const std::shared_ptr<Elementquelle>& neu);
  template <typename T>
  static void AllesNeu(VarnekObject& o, const T&, const T&) {
    static_cast<ItemsControl&>(o).AlleNeu();
  }
  static void PanelRueckruf(VarnekObject& o, const std::shared_ptr<ItemsPanelTemplate>&,
                            const std::shared_ptr<ItemsPanelTemplate>&);
  static void UmordnenRueckruf(VarnekObject& o, const bool&, const bool& neu);

public:
  static inline VarnekProperty<bool>* const CanReorderItemsProperty = VarnekProperty<bool>::Register<ItemsControl>(
      "CanReorderItems", PropertyMetadata<bool>(false).MitGeaendert(&UmordnenRueckruf));
  static inline VarnekProperty<std::shared_ptr<Elementquelle>>* const ItemsSourceProperty =
      VarnekProperty<std::shared_ptr<Elementquelle>>::Register<ItemsControl>(
          "ItemsSource", PropertyMetadata<std::shared_ptr<Elementquelle>>(nullptr).MitGeaendert(&QuelleRueckruf));
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const ItemTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<ItemsControl>(
          "ItemTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr).MitGeaendert(
                              &AllesNeu<std::shared_ptr<DataTemplate>>));
  static inline VarnekProperty<std::shared_ptr<DataTemplateSelector>>* const ItemTemplateSelectorProperty =
      VarnekProperty<std::shared_ptr<DataTemplateSelector>>::Register<ItemsControl>(
          "ItemTemplateSelector", PropertyMetadata<std::shared_ptr<DataTemplateSelector>>(nullptr).MitGeaendert(
                                      &AllesNeu<std::shared_ptr<DataTemplateSelector>>));
  static inline VarnekProperty<std::shared_ptr<ui::Style>>* const ItemContainerStyleProperty =
      VarnekProperty<std::shared_ptr<ui::Style>>::Register<ItemsControl>(
          "ItemContainerStyle",
          PropertyMetadata<std::shared_ptr<ui::Style>>(nullptr).MitGeaendert(&AllesNeu<std::shared_ptr<ui::Style>>));
  static inline VarnekProperty<std::shared_ptr<ItemsPanelTemplate>>* const ItemsPanelProperty =
      VarnekProperty<std::shared_ptr<ItemsPanelTemplate>>::Register<ItemsControl>(
          "ItemsPanel", PropertyMetadata<std::shared_ptr<ItemsPanelTemplate>>(nullptr).MitGeaendert(&PanelRueckruf));
  static inline const VarnekPropertyKey<bool> HasItemsPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<ItemsControl>("HasItems", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasItemsProperty = HasItemsPropertyKey.Eigenschaft();
  static inline VarnekProperty<std::optional<std::u16string>>* const ItemStringFormatProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<ItemsControl>(
          "ItemStringFormat", PropertyMetadata<std::optional<std::u16string>>(std::nullopt)
                                  .MitGeaendert(&AllesNeu<std::optional<std::u16string>>));
  // On an items host: the control it hosts items for.
  static inline VarnekProperty<ItemsControl*>* const ItemsOwnerProperty =
      VarnekProperty<ItemsControl*>::RegisterAttached<ItemsControl>("ItemsOwner",
                                                                    PropertyMetadata<ItemsControl*>(nullptr));
  // On a generated container: its item.
  static inline VarnekProperty<Objekt>* const ElementDesContainersProperty =
      VarnekProperty<Objekt>::RegisterAttached<ItemsControl>("ElementDesContainers",
                                                             PropertyMetadata<Objekt>(Objekt{}));

  ItemsControl();
  ~ItemsControl() override;

  bool CanReorderItems() const { return GetValue(CanReorderItemsProperty); }
  void SetCanReorderItems(bool v) { SetValue(CanReorderItemsProperty, v); }
  std::shared_ptr<Elementquelle> ItemsSource() const { return GetValue(ItemsSourceProperty); }
  // Refused over local items before the property changes, so that nothing changes.
  void SetItemsSource(std::shared_ptr<Elementquelle> q);
  std::shared_ptr<DataTemplate> ItemTemplate() const { return GetValue(ItemTemplateProperty); }
  void SetItemTemplate(std::shared_ptr<DataTemplate> v) { SetValue(ItemTemplateProperty, std::move(v)); }
  std::shared_ptr<DataTemplateSelector> ItemTemplateSelector() const { return GetValue(ItemTemplateSelectorProperty); }
  void SetItemTemplateSelector(std::shared_ptr<DataTemplateSelector> v) {
    SetValue(ItemTemplateSelectorProperty, std::move(v));
  }
  std::shared_ptr<ui::Style> ItemContainerStyle() const { return GetValue(ItemContainerStyleProperty); }
  void SetItemContainerStyle(std::shared_ptr<ui::Style> v) { SetValue(ItemContainerStyleProperty, std::move(v)); }
  std::shared_ptr<ItemsPanelTemplate> ItemsPanel() const { return GetValue(ItemsPanelProperty); }
  void SetItemsPanel(std::shared_ptr<ItemsPanelTemplate> v) { SetValue(ItemsPanelProperty, std::move(v)); }
  bool HasItems() const { return GetValue(HasItemsProperty); }
  std::optional<std::u16string> ItemStringFormat() const { return GetValue(ItemStringFormatProperty); }
  void SetItemStringFormat(std::optional<std::u16string> v) { SetValue(ItemStringFormatProperty, std::move(v)); }

  ItemCollection& Items() noexcept { return *items_; }
  const ItemCollection& Items() const noexcept { return *items_; }
  // The items as a source for another control.
  const std::shared_ptr<ItemCollection>& ItemsQuelle() const noexcept { return items_; }
  ItemContainerGenerator& Generator() noexcept { return generator_; }
  const ItemContainerGenerator& Generator() const noexcept { return generator_; }
  Panel* ElementHost() const noexcept { return host_.get(); }
  VirtualizingStackPanel* VirtualisierenderHost() const noexcept { return virtuell_; }

  // The owner operations (the virtualising panel's too).
  std::int32_t AnzeigeAnzahl() const override;
  Objekt LiesElement(std::int32_t index) override;
  bool IsItemItsOwnContainerOverride(const Objekt& element) override;
  std::shared_ptr<UIElement> NeuerContainer() override;
  void Bereite(UIElement& container, const Objekt& element, std::int32_t index) override;
  void Raeume(UIElement& container) override;
  Objekt ElementDesContainers(UIElement& container) const override;

  std::int32_t IndexInAnzeige(const Objekt& element) const { return items_->IndexOf(element); }
  // A container prepared for the item at the index: the item itself when it is an element
  // without a parent, else a new one.
  std::shared_ptr<UIElement> Container(std::int32_t index);
  void BringIndexIntoView(std::int32_t index);
  double ZeilenHoehe(std::int32_t index) const;
  // The index of the item whose container is being prepared, -1 outside preparation.
  std::int32_t BereiteterIndex() const noexcept { return bereitet_; }

  // For templates: the items host of the templated items control.
  static std::shared_ptr<Panel> ElementPanel(VorlagenKontext* k);
  std::shared_ptr<Panel> ErzeugeHost();
  void LoeseHost();
  void AlleNeu();

  static ItemsControl* GetItemsOwner(const UIElement* element);
  static ItemsControl* ItemsControlFromItemContainer(const UIElement* container);

  // The owner notification of Items.
  void ElementeGeaendert(const NotifyCollectionChangedEventArgs& e);

  static const NotifyCollectionChangedEventArgs& ResetRecord();
  // Whether the cap was reported (once in the control's life).
  bool DeckelGemeldet() const noexcept { return deckelGemeldet_; }

protected:
  virtual std::shared_ptr<UIElement> GetContainerForItemOverride();
  virtual void PrepareContainerForItemOverride(UIElement& container, const Objekt& element);
  virtual void ClearContainerForItemOverride(UIElement& container, const Objekt& element);
  virtual void OnItemsChanged(const NotifyCollectionChangedEventArgs& e);

  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  Size MeasureOverride(Size verfuegbar) override;

private:
  void NachfuehrenGeschuetzt(const NotifyCollectionChangedEventArgs& e);
  void Nachfuehren(const NotifyCollectionChangedEventArgs& e);
  bool NachfuehrenEinzeln(const NotifyCollectionChangedEventArgs& e);
  void FuelleAlle();
  void Leere();
  void MeldeDeckel(std::int32_t anzahl);
  std::shared_ptr<UIElement> HolKind(std::int32_t index) const;

  bool deckelGemeldet_ = false;
  bool aktualisiert_ = false;
  bool nochmal_ = false;
  bool hostGebaut_ = false;
  std::int32_t bereitet_ = -1;
  std::shared_ptr<ItemCollection> items_;
  ItemContainerGenerator generator_;
  std::shared_ptr<Panel> host_;
  VirtualizingStackPanel* virtuell_ = nullptr;
};

// Adds a header; a text header names the element.
class HeaderedItemsControl : public ItemsControl {
public:
  VARNEK_TYP(HeaderedItemsControl, ItemsControl)

private:
  static void KopfRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
    static_cast<HeaderedItemsControl&>(o).OnHeaderChanged(neu);
  }

public:
  static inline VarnekProperty<Objekt>* const HeaderProperty = VarnekProperty<Objekt>::Register<HeaderedItemsControl>(
      "Header", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&KopfRueckruf));
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const HeaderTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<HeaderedItemsControl>(
          "HeaderTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr));
  static inline VarnekProperty<std::optional<std::u16string>>* const HeaderStringFormatProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<HeaderedItemsControl>(
          "HeaderStringFormat", PropertyMetadata<std::optional<std::u16string>>(std::nullopt));

  Objekt Header() const { return GetValue(HeaderProperty); }
  void SetHeader(Objekt v) { SetValue(HeaderProperty, std::move(v)); }

protected:
  virtual void OnHeaderChanged(const Objekt& neu);
};

}  // namespace varnek::ui

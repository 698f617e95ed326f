#pragma once
// The selector that shows its items as a vertical, virtualised list of ListBoxItem rows in a
// scroll viewer. Pointer presses on rows and keys become gestures of the selection model;
// exactly one row (the current item's) is a tab stop; keyboard focus follows the current item
// and waits for its row to be realised.
#include <cstdint>
#include <memory>

#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Listenziehen.h"
#include "ui/controls/base/Selector.h"
#include "ui/core/Eingabeargumente.h"

namespace varnek::ui {

class ListBoxItem;

class ListBox : public Selector {
public:
  VARNEK_TYP(ListBox, Selector)

  static constexpr std::int32_t GroessteSeite = 2'147'483'646;

private:
  static void ModusRueckruf(VarnekObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
    static_cast<ListBox&>(o).Modell().SetModus(neu);
  }

public:
  static inline VarnekProperty<ui::SelectionMode>* const SelectionModeProperty =
      VarnekProperty<ui::SelectionMode>::Register<ListBox>(
          "SelectionMode", PropertyMetadata<ui::SelectionMode>(ui::SelectionMode::Single)
                               .MitPruefe([](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) <= 2; })
                               .MitGeaendert(&ModusRueckruf));
  static inline VarnekProperty<bool>* const CanDragItemsProperty =
      VarnekProperty<bool>::Register<ListBox>("CanDragItems", PropertyMetadata<bool>(false));

  ListBox();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode m) { SetValue(SelectionModeProperty, m); }
  bool CanDragItems() const { return GetValue(CanDragItemsProperty); }
  void SetCanDragItems(bool v) { SetValue(CanDragItemsProperty, v); }

  void ScrollIntoView(const Objekt& element);
  std::int32_t FokusIndex() const;
  std::int32_t Seite() const;
  std::int32_t AusstehenderFokus() const noexcept { return fokusAusstehend_; }
  std::int32_t AufgeschobenerKlick() const noexcept { return aufgeschoben_; }

  void TabHalte();
  void ContainerFokussiert(ListBoxItem& zeile);
  void Geklickt(ListBoxItem& zeile, const PointerEventArgs& e);

  // The default template: a border around the scroll viewer "PART_ScrollViewer" that holds
  // the items host.
  static std::shared_ptr<FrameworkElement> Rahmen(ListBox&, VorlagenKontext* k) { return Rahmen(k); }
  // The same frame for any items control's template (the tree view's too).
  static std::shared_ptr<FrameworkElement> Rahmen(VorlagenKontext* k);

  // Dragging and dropping rows.
  struct Stelle {
    std::int32_t Index;
    double Y;
  };
  Stelle Einfuegestelle(const DragEventArgs& e);
  ListBoxItem* ContainerVon(UIElement* element);
  Ziehbeginn& Ziehstart() noexcept { return ziehbeginn_; }
  Ablagemarke& Marke() noexcept { return marke_; }

protected:
  bool IsItemItsOwnContainerOverride(const Objekt& element) override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  static void TasteRunter(UIElement& s, KeyEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
  static void ZiehLos(UIElement& s, PointerEventArgs& e);
  static void ZiehDruck(UIElement& s, PointerEventArgs& e);
  static void Darueber(UIElement& s, DragEventArgs& e);
  static void Verlassen(UIElement& s, DragEventArgs& e);
  static void Abgelegt(UIElement& s, DragEventArgs& e);
  void ZiehBewegt(PointerEventArgs& e);

  Ziehbeginn ziehbeginn_;
  Ablagemarke marke_;
  Handlerzeiger bewegt_;
  void FokusWeiterreichen();
  void FokussiereWennDa(std::int32_t index);

  std::int32_t fokusAusstehend_ = -1;
  std::int32_t aufgeschoben_ = -1;
};

// The container of a list box.
class ListBoxItem : public ContentControl {
public:
  VARNEK_TYP(ListBoxItem, ContentControl)

  ListBoxItem();
  bool IsSelected() const { return GetValue(Selector::IsSelectedProperty); }
  void SetIsSelected(bool v) { SetValue(Selector::IsSelectedProperty, v); }

  // The default template: a border with the item's background around the content presenter;
  // without `mitFlaeche` the border paints nothing (for templates that paint the row under it).
  static std::shared_ptr<FrameworkElement> Zeile(ListBoxItem& zeile, VorlagenKontext& k, bool mitFlaeche = true);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);

  VarnekObject::Abmeldung abo_;
};

// The default context menu's operations of a list box.
namespace Listenmenue {
// Whether the list box has a selection (the copy entry is enabled).
bool Gewaehlt(ListBox& box);
// Whether the select-all entry is shown.
bool Mehrfach(const ListBox& box);
// The texts of the selected items in selection order, joined by CR LF.
std::u16string Text(UIElement* element);
// Puts Text on the element's clipboard; nothing without a selection or clipboard.
void Kopiere(UIElement* element);
void AlleWaehlen(ListBox& box);
}  // namespace Listenmenue

}  // namespace varnek::ui

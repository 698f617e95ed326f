#pragma once
// The tree view's fixed surface: its properties, routed events, class handlers, drag
// registration, default templates and row builders. What the tree does with keys, presses,
// focus, check rules and drops is not designed yet: the handlers reach the tree's own hooks,
// which do nothing so far.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/base/Auswahlmodell.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/ItemsControl.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/Listenziehen.h"
#include "ui/controls/base/Selector.h"

namespace varnek::ui {

class TreeViewItem;

// The arguments of the check-rule events; their contents come with the tree's behaviour.
class CheckRegelArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
};
class CheckStatesChangedArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
};

class TreeView : public ItemsControl {
public:
  VARNEK_TYP(TreeView, ItemsControl)

private:
  static void BaumRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu) {
    static_cast<TreeView&>(o).OnBaumGeaendert(neu);
  }
  static void EinrueckungRueckruf(VarnekObject& o, const double&, const double& neu) {
    static_cast<TreeView&>(o).OnEinrueckungGeaendert(neu);
  }
  static void ModusRueckruf(VarnekObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
    static_cast<TreeView&>(o).modell_.SetModus(neu);
  }

public:
  static RoutedEventVon<SelectionChangedEventArgs>* const SelectionChangedEvent;
  static RoutedEventVon<CheckRegelArgs>* const PreviewCheckRegelnAnwendenEvent;
  static RoutedEventVon<CheckRegelArgs>* const CheckRegelnAnwendenEvent;
  static RoutedEventVon<CheckStatesChangedArgs>* const CheckStatesChangedEvent;

  static inline VarnekProperty<Objekt>* const BaumProperty = VarnekProperty<Objekt>::Register<TreeView>(
      "Baum", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&BaumRueckruf));
  static inline VarnekProperty<double>* const EinrueckungProperty = VarnekProperty<double>::Register<TreeView>(
      "Einrueckung", PropertyMetadata<double>(16.0)
                         .MitPruefe([](const double& v) { return std::isfinite(v) && v >= 0; })
                         .MitGeaendert(&EinrueckungRueckruf));
  static inline VarnekProperty<ui::SelectionMode>* const SelectionModeProperty =
      VarnekProperty<ui::SelectionMode>::Register<TreeView>(
          "SelectionMode", PropertyMetadata<ui::SelectionMode>(ui::SelectionMode::Single)
                               .MitPruefe([](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) <= 2; })
                               .MitGeaendert(&ModusRueckruf));
  static inline VarnekProperty<bool>* const StandardRegelAktivProperty =
      VarnekProperty<bool>::Register<TreeView>("StandardRegelAktiv", PropertyMetadata<bool>(true));
  static inline VarnekProperty<std::int32_t>* const MaxFolgeaenderungenProperty =
      VarnekProperty<std::int32_t>::Register<TreeView>(
          "MaxFolgeaenderungen",
          PropertyMetadata<std::int32_t>(10'000'000).MitPruefe([](const std::int32_t& v) { return v >= 0; }));

  TreeView();

  Objekt Baum() const { return GetValue(BaumProperty); }
  void SetBaum(Objekt v) { SetValue(BaumProperty, std::move(v)); }
  double Einrueckung() const { return GetValue(EinrueckungProperty); }
  void SetEinrueckung(double v) { SetValue(EinrueckungProperty, v); }
  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode m) { SetValue(SelectionModeProperty, m); }
  bool StandardRegelAktiv() const { return GetValue(StandardRegelAktivProperty); }
  void SetStandardRegelAktiv(bool v) { SetValue(StandardRegelAktivProperty, v); }
  std::int32_t MaxFolgeaenderungen() const { return GetValue(MaxFolgeaenderungenProperty); }
  void SetMaxFolgeaenderungen(std::int32_t v) { SetValue(MaxFolgeaenderungenProperty, v); }

  Auswahlmodell& Modell() noexcept { return modell_; }
  Ziehbeginn& Ziehstart() noexcept { return ziehbeginn_; }
  Ablagemarke& Marke() noexcept { return marke_; }

  // The drag class handlers; the constructor registers them once.
  static void RegistriereZiehen();

  // The tree's hooks (they do nothing yet).
  virtual void OnBaumGeaendert(const Objekt&) {}
  virtual void OnEinrueckungGeaendert(double) {}
  virtual void OnTaste(KeyEventArgs&) {}
  virtual void OnFokussiert() {}
  virtual void OnZeileGedrueckt(TreeViewItem&, PointerEventArgs&, bool /*aufklapper*/, bool /*kaestchen*/) {}
  virtual void OnZeileFokussiert(TreeViewItem&) {}
  virtual void OnZiehDruck(PointerEventArgs&) {}
  virtual void OnZiehLos(PointerEventArgs&) {}
  virtual void OnZiehen(DragEventArgs&) {}
  virtual void OnAbgelegt(DragEventArgs&) {}

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void TasteRunter(UIElement& s, KeyEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);

  Auswahlmodell modell_;
  Ziehbeginn ziehbeginn_;
  Ablagemarke marke_;
};

class TreeViewItem : public ContentControl {
public:
  VARNEK_TYP(TreeViewItem, ContentControl)

private:
  static void AufRueckruf(VarnekObject& o, const bool&, const bool& neu) {
    static_cast<TreeViewItem&>(o).OnIsExpandedChanged(neu);
  }

public:
  // Set by the tree through the keys.
  static inline const VarnekPropertyKey<std::int32_t> TiefePropertyKey =
      VarnekProperty<std::int32_t>::RegisterReadOnly<TreeViewItem>("Tiefe", PropertyMetadata<std::int32_t>(0));
  static inline VarnekProperty<std::int32_t>* const TiefeProperty = TiefePropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<double> EinzugPropertyKey =
      VarnekProperty<double>::RegisterReadOnly<TreeViewItem>("Einzug", PropertyMetadata<double>(0.0));
  static inline VarnekProperty<double>* const EinzugProperty = EinzugPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> HatKinderPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TreeViewItem>("HatKinder", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HatKinderProperty = HatKinderPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsSelectedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TreeViewItem>("IsSelected", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsSelectedProperty = IsSelectedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> HatHakenPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TreeViewItem>("HatHaken", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HatHakenProperty = HatHakenPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<std::optional<bool>> IsCheckedPropertyKey =
      VarnekProperty<std::optional<bool>>::RegisterReadOnly<TreeViewItem>("IsChecked",
                                                                          PropertyMetadata<std::optional<bool>>(false));
  static inline VarnekProperty<std::optional<bool>>* const IsCheckedProperty = IsCheckedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> IsLockedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<TreeViewItem>("IsLocked", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsLockedProperty = IsLockedPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<Objekt> SperrgrundPropertyKey =
      VarnekProperty<Objekt>::RegisterReadOnly<TreeViewItem>("Sperrgrund", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const SperrgrundProperty = SperrgrundPropertyKey.Eigenschaft();
  static inline VarnekProperty<bool>* const IsExpandedProperty = VarnekProperty<bool>::Register<TreeViewItem>(
      "IsExpanded", PropertyMetadata<bool>(false).MitGeaendert(&AufRueckruf));

  static constexpr std::int32_t HoechsteSchritte = 1024;

  TreeViewItem();

  std::int32_t Tiefe() const { return GetValue(TiefeProperty); }
  double Einzug() const { return GetValue(EinzugProperty); }
  bool HatKinder() const { return GetValue(HatKinderProperty); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  bool HatHaken() const { return GetValue(HatHakenProperty); }
  std::optional<bool> IsChecked() const { return GetValue(IsCheckedProperty); }
  bool IsLocked() const { return GetValue(IsLockedProperty); }
  Objekt Sperrgrund() const { return GetValue(SperrgrundProperty); }
  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool v) { SetValue(IsExpandedProperty, v); }

  // The tree the row stands in (the nearest tree view above it), none outside a tree.
  TreeView* Baum() const;

  // The row: indentation, expander "PART_Aufklapper" (its room kept when there are no
  // children), the extra parts, the content; inside a border that paints the background unless
  // `mitFlaeche` is false (for templates whose own surface lies under the row).
  static std::shared_ptr<Border> Zeile(VorlagenKontext* k, std::shared_ptr<UIElement> zeichen,
                                       const std::vector<std::shared_ptr<UIElement>>& teile, bool mitFlaeche = true);
  // The check box part "PART_Kaestchen": three-state, driven by the row alone, disabled while
  // locked, the lock reason as its tooltip.
  static std::shared_ptr<Border> Kaestchen(VorlagenKontext* k, std::shared_ptr<CheckBox> anzeige);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  virtual void OnIsExpandedChanged(bool) {}

private:
  static void Gedrueckt(UIElement& s, PointerEventArgs& e);
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
};

}  // namespace varnek::ui

/*
 * Ties the check state of chips to a selection model and holds the layout settings of the group.
 * The selection mode flows from its property through ModusRueckruf into the model, so the model
 * follows each accepted change. The two layout properties share PanelNeu, which asks the items
 * host for a new measure. Values are guarded on their way in: a mode outside the enum is refused,
 * while a spacing outside its range is corrected.
 */
#pragma once
// A selector that shows its chips in wrapping lines. Checking a chip selects it through the
// selection model (one chip in Single mode, any number otherwise); a selection change checks
// and unchecks the chips. With IsSelectionRequired the last selected chip cannot be unchecked.
// Left and Right move the focus between the chips.
#include <cmath>
#include <memory>

#include "ui/controls/base/Selector.h"
#include "ui/controls/base/VorlagenKontext.h"

namespace varnek::ui {

class ChipGroup : public Selector {
public:
  VARNEK_TYP(ChipGroup, Selector)

  static constexpr double HoechsterAbstand = 1000;

private:
  static void ModusRueckruf(VarnekObject& o, const ui::SelectionMode&, const ui::SelectionMode& neu) {
    static_cast<ChipGroup&>(o).Modell().SetModus(neu);
  }
  // A template because the callback's signature carries the value type: bool for IsSingleLine,
  // double for ChipSpacing. As long as there is no items host, ElementHost yields null and the
  // call does nothing.
  template <typename T>
  static void PanelNeu(VarnekObject& o, const T&, const T&) {
    if (Panel* p = static_cast<ChipGroup&>(o).ElementHost()) p->InvalidateMeasure();
  }
  static double BegrenzeAbstand(VarnekObject&, const double& v) {
    // Finiteness is tested first, so NaN and both infinities become 0, just as -1 does. Only a
    // finite value gets as far as the upper limit: 2000 becomes 1000, 12.5 stays.
    if (!std::isfinite(v) || v < 0) return 0;
    return v > HoechsterAbstand ? HoechsterAbstand : v;
  }

public:
  // The check refuses a value outside the three modes, such as 3, instead of correcting it:
  // SetSelectionMode throws and the old mode stays.
  static inline VarnekProperty<ui::SelectionMode>* const SelectionModeProperty =
      VarnekProperty<ui::SelectionMode>::Register<ChipGroup>(
          "SelectionMode", PropertyMetadata<ui::SelectionMode>(ui::SelectionMode::Single)
                               .MitPruefe([](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) < 3; })
                               .MitGeaendert(&ModusRueckruf));
  // Has no change callback, so switching it does not by itself alter the current selection.
  static inline VarnekProperty<bool>* const IsSelectionRequiredProperty =
      VarnekProperty<bool>::Register<ChipGroup>("IsSelectionRequired", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsSingleLineProperty = VarnekProperty<bool>::Register<ChipGroup>(
      "IsSingleLine", PropertyMetadata<bool>(false).MitGeaendert(&PanelNeu<bool>));
  static inline VarnekProperty<double>* const ChipSpacingProperty = VarnekProperty<double>::Register<ChipGroup>(
      "ChipSpacing", PropertyMetadata<double>(8.0).MitBegrenze(&BegrenzeAbstand).MitGeaendert(&PanelNeu<double>));

  ChipGroup();

  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode v) { SetValue(SelectionModeProperty, v); }
  bool IsSelectionRequired() const { return GetValue(IsSelectionRequiredProperty); }
  void SetIsSelectionRequired(bool v) { SetValue(IsSelectionRequiredProperty, v); }
  bool IsSingleLine() const { return GetValue(IsSingleLineProperty); }
  void SetIsSingleLine(bool v) { SetValue(IsSingleLineProperty, v); }
  double ChipSpacing() const { return GetValue(ChipSpacingProperty); }
  void SetChipSpacing(double v) { SetValue(ChipSpacingProperty, v); }

  // The scroll viewer around the items host.
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  static const std::shared_ptr<ItemsPanelTemplate>& Panelvorlage();

  bool IsItemItsOwnContainerOverride(const Objekt& element) override;

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  std::shared_ptr<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const Objekt& element) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;

private:
  static void FokusErhalten(UIElement& s, RoutedEventArgs& e);
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  static void Geschaltet(UIElement& s, RoutedEventArgs& e);
  void Spiegele(UIElement& container);

  bool spiegelt_ = false;
};

}  // namespace varnek::ui

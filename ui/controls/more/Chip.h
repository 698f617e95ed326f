#pragma once
// A compact toggle with an optional leading icon or check mark and an optional trailing close
// button. Only a checkable chip toggles; Delete or Backspace on a chip with its close button
// shown asks to close it, as a click on that button does.
#include <memory>

#include "ui/controls/base/ToggleButton.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

class Chip : public ToggleButton {
public:
  VARNEK_TYP(Chip, ToggleButton)

  using Geometrie = std::shared_ptr<const PathGeometry>;

private:
  static void HakenRueckruf(VarnekObject& o, const bool&, const bool&) { static_cast<Chip&>(o).AktualisiereHaken(); }

public:
  static RoutedEventVon<RoutedEventArgs>* const CloseIconClickEvent;
  static inline VarnekProperty<bool>* const IsCheckableProperty =
      VarnekProperty<bool>::Register<Chip>("IsCheckable", PropertyMetadata<bool>(false).MitGeaendert(&HakenRueckruf));
  static inline VarnekProperty<Geometrie>* const IconProperty =
      VarnekProperty<Geometrie>::Register<Chip>("Icon", PropertyMetadata<Geometrie>(nullptr));
  static inline VarnekProperty<bool>* const IsCheckedIconVisibleProperty = VarnekProperty<bool>::Register<Chip>(
      "IsCheckedIconVisible", PropertyMetadata<bool>(true).MitGeaendert(&HakenRueckruf));
  static inline VarnekProperty<bool>* const IsCloseIconVisibleProperty =
      VarnekProperty<bool>::Register<Chip>("IsCloseIconVisible", PropertyMetadata<bool>(false));
  static inline const VarnekPropertyKey<bool> HakenSichtbarPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<Chip>("HakenSichtbar", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HakenSichtbarProperty = HakenSichtbarPropertyKey.Eigenschaft();

  Chip();

  bool IsCheckable() const { return GetValue(IsCheckableProperty); }
  void SetIsCheckable(bool v) { SetValue(IsCheckableProperty, v); }
  Geometrie Icon() const { return GetValue(IconProperty); }
  void SetIcon(Geometrie g) { SetValue(IconProperty, std::move(g)); }
  bool IsCheckedIconVisible() const { return GetValue(IsCheckedIconVisibleProperty); }
  void SetIsCheckedIconVisible(bool v) { SetValue(IsCheckedIconVisibleProperty, v); }
  bool IsCloseIconVisible() const { return GetValue(IsCloseIconVisibleProperty); }
  void SetIsCloseIconVisible(bool v) { SetValue(IsCloseIconVisibleProperty, v); }
  bool HakenSichtbar() const { return GetValue(HakenSichtbarProperty); }

  // The chip tree: icon part, close part and content in a dock panel inside a border.
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  // Raises CloseIconClick from the chip.
  void MeldeSchliessen();

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnToggle() override;
  void OnIsCheckedChanged(const std::optional<bool>&) override { AktualisiereHaken(); }
  // The whole chip takes the press, not only its text: the plain tree paints no fill.
  bool HitTestCore(Point punkt) override {
    return punkt.X >= 0 && punkt.Y >= 0 && punkt.X < Lage().Width && punkt.Y < Lage().Height;
  }

private:
  static void TasteGedrueckt(UIElement& s, KeyEventArgs& e);
  // The check mark shows on a checkable chip that is checked, unless the chip hides it.
  void AktualisiereHaken();
};

}  // namespace varnek::ui

#pragma once
// A split button with a checked state. A click on the template's main part "PART_PrimaryButton"
// (a button, the name the split-button templates give it) toggles IsChecked; the other parts keep
// their own behaviour.
#include <memory>

#include "basis/Ereignis.h"
#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/SplitButton.h"

namespace varnek::ui {

class ToggleSplitButton : public SplitButton {
public:
  VARNEK_TYP(ToggleSplitButton, SplitButton)

  struct LeereArgs {};

private:
  static void ZustandRueckruf(VarnekObject& o, const bool&, const bool&);

public:
  static inline VarnekProperty<bool>* const IsCheckedProperty = VarnekProperty<bool>::Register<ToggleSplitButton>(
      "IsChecked", PropertyMetadata<bool>(false).MitGeaendert(&ZustandRueckruf));

  ToggleSplitButton();

  bool IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(bool v) { SetValue(IsCheckedProperty, v); }
  // Raised after every change of IsChecked.
  basis::Ereignis<ToggleSplitButton&, const LeereArgs&>& IsCheckedChanged() noexcept { return geaendert_; }

  // What a click on the main part does: IsChecked flips.
  void Umschalten() { SetIsChecked(!IsChecked()); }
  const ButtonBase* Hauptteil() const noexcept { return hauptteil_.get(); }

protected:
  void OnApplyTemplate() override;

private:
  static void Geklickt(UIElement& s, RoutedEventArgs& e);

  basis::Ereignis<ToggleSplitButton&, const LeereArgs&> geaendert_;
  std::shared_ptr<ButtonBase> hauptteil_;
};

}  // namespace varnek::ui

#pragma once
// A button with a checked state of two or three values; a click moves it on before Click is
// raised, so handlers and the command see the new state.
#include <optional>

#include "ui/controls/base/ButtonBase.h"

namespace varnek::ui {

class ToggleButton : public ButtonBase {
public:
  VARNEK_TYP(ToggleButton, ButtonBase)

private:
  static void ZustandRueckruf(VarnekObject& o, const std::optional<bool>&, const std::optional<bool>& neu);

public:
  static RoutedEventVon<RoutedEventArgs>* const CheckedEvent;
  static RoutedEventVon<RoutedEventArgs>* const UncheckedEvent;
  static RoutedEventVon<RoutedEventArgs>* const IndeterminateEvent;
  // None is the third, indeterminate state.
  static inline VarnekProperty<std::optional<bool>>* const IsCheckedProperty =
      VarnekProperty<std::optional<bool>>::Register<ToggleButton>(
          "IsChecked", PropertyMetadata<std::optional<bool>>(false).MitGeaendert(&ZustandRueckruf));
  static inline VarnekProperty<bool>* const IsThreeStateProperty =
      VarnekProperty<bool>::Register<ToggleButton>("IsThreeState", PropertyMetadata<bool>(false));

  ToggleButton();

  std::optional<bool> IsChecked() const { return GetValue(IsCheckedProperty); }
  void SetIsChecked(std::optional<bool> v) { SetValue(IsCheckedProperty, v); }
  bool IsThreeState() const { return GetValue(IsThreeStateProperty); }
  void SetIsThreeState(bool v) { SetValue(IsThreeStateProperty, v); }

  // "On": IsChecked is true on a toggle button; anything else is off.
  static bool IstAn(const UIElement* element);

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  void OnClick() override;
  // The state change of a click: false → true → (none with IsThreeState, else false) → false.
  virtual void OnToggle();
  virtual void OnIsCheckedChanged(const std::optional<bool>&) {}

private:
  // Toggle runs the toggle step.
  friend class ToggleButtonAutomationPeer;

  void ZustandGeaendert(const std::optional<bool>& neu);
};

}  // namespace varnek::ui

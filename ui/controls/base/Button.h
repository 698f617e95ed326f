#pragma once
// The push button: the window's default and cancel roles and an optional flyout shown at the
// button when it is clicked. The window decides which button is the default one now.
#include <memory>

#include "ui/controls/base/ButtonBase.h"
#include "ui/controls/base/FlyoutBase.h"

namespace varnek::ui {

class Button : public ButtonBase {
public:
  VARNEK_TYP(Button, ButtonBase)

private:
  static void StandardRueckruf(VarnekObject& o, const bool&, const bool&);

public:
  // Written by the window: this is the button Enter would press now.
  static inline const VarnekPropertyKey<bool> IsDefaultedPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<Button>("IsDefaulted", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsDefaultedProperty = IsDefaultedPropertyKey.Eigenschaft();
  static inline VarnekProperty<bool>* const IsDefaultProperty = VarnekProperty<bool>::Register<Button>(
      "IsDefault", PropertyMetadata<bool>(false).MitGeaendert(&StandardRueckruf));
  static inline VarnekProperty<bool>* const IsCancelProperty =
      VarnekProperty<bool>::Register<Button>("IsCancel", PropertyMetadata<bool>(false));
  static inline VarnekProperty<std::shared_ptr<FlyoutBase>>* const FlyoutProperty =
      VarnekProperty<std::shared_ptr<FlyoutBase>>::Register<Button>(
          "Flyout", PropertyMetadata<std::shared_ptr<FlyoutBase>>(nullptr));

  Button() = default;
  ~Button() override;

  bool IsDefaulted() const { return GetValue(IsDefaultedProperty); }
  bool IsDefault() const { return GetValue(IsDefaultProperty); }
  void SetIsDefault(bool v) { SetValue(IsDefaultProperty, v); }
  bool IsCancel() const { return GetValue(IsCancelProperty); }
  void SetIsCancel(bool v) { SetValue(IsCancelProperty, v); }
  std::shared_ptr<FlyoutBase> Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(std::shared_ptr<FlyoutBase> f) { SetValue(FlyoutProperty, std::move(f)); }

  // The click of Enter on the default button, Escape on the cancel button or an access key:
  // OnClick without the pointer or the focus.
  void Klicke() { OnClick(); }

protected:
  void OnClick() override;

private:
  void StandardGewechselt();
};

}  // namespace varnek::ui

#pragma once
// A button that opens its flyout below itself and shows a chevron after its content. A click,
// F4 or Alt+Down opens a closed flyout and closes an open one; Escape closes it. The flyout is
// tied to this button through Klappteil while it is assigned.
#include <memory>

#include "basis/Ereignis.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/FlyoutBase.h"

namespace varnek::ui {

class DropDownButton : public Button {
public:
  VARNEK_TYP(DropDownButton, Button)

private:
  static std::shared_ptr<FlyoutBase> FlyoutBegrenzen(VarnekObject& o, const std::shared_ptr<FlyoutBase>& neu);
  static void FlyoutRueckruf(VarnekObject& o, const std::shared_ptr<FlyoutBase>& alt,
                             const std::shared_ptr<FlyoutBase>& neu);

public:
  static inline VarnekProperty<std::shared_ptr<FlyoutBase>>* const FlyoutProperty =
      VarnekProperty<std::shared_ptr<FlyoutBase>>::Register<DropDownButton>(
          "Flyout", PropertyMetadata<std::shared_ptr<FlyoutBase>>(nullptr)
                        .MitBegrenze(&FlyoutBegrenzen)
                        .MitGeaendert(&FlyoutRueckruf));
  static inline const VarnekPropertyKey<bool> IsFlyoutOpenPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<DropDownButton>("IsFlyoutOpen", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsFlyoutOpenProperty = IsFlyoutOpenPropertyKey.Eigenschaft();

  DropDownButton();
  ~DropDownButton() override;

  std::shared_ptr<FlyoutBase> Flyout() const { return GetValue(FlyoutProperty); }
  void SetFlyout(std::shared_ptr<FlyoutBase> f) { SetValue(FlyoutProperty, std::move(f)); }
  bool IsFlyoutOpen() const { return GetValue(IsFlyoutOpenProperty); }

  // Shows the flyout at the button (nothing without one or while disabled); hides it.
  void OeffneFlyout();
  void SchliesseFlyout();

  // The content with the downward chevron docked at its right; none is an argument error.
  static std::shared_ptr<FrameworkElement> MitPfeil(std::shared_ptr<FrameworkElement> inhalt);

protected:
  void OnClick() override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;

private:
  static void TasteRunter(UIElement& s, KeyEventArgs& e);
  void FlyoutGewechselt(const std::shared_ptr<FlyoutBase>& alt, const std::shared_ptr<FlyoutBase>& neu);
  void AktualisiereOffen();

  // The closed notice of the assigned flyout.
  basis::Abo geschlossen_;
};

}  // namespace varnek::ui

#pragma once
// A button that carries a link target. A click raises Click and runs the command, as with
// every button; opening the target is theirs. A click with a target marks the link visited.
#include <memory>

#include "ui/controls/base/Adresse.h"
#include "ui/controls/base/ButtonBase.h"

namespace varnek::ui {

class HyperlinkButton : public ButtonBase {
public:
  VARNEK_TYP(HyperlinkButton, ButtonBase)

  static inline VarnekProperty<std::shared_ptr<const Adresse>>* const NavigateUriProperty =
      VarnekProperty<std::shared_ptr<const Adresse>>::Register<HyperlinkButton>(
          "NavigateUri", PropertyMetadata<std::shared_ptr<const Adresse>>(nullptr));
  static inline VarnekProperty<bool>* const IsVisitedProperty =
      VarnekProperty<bool>::Register<HyperlinkButton>("IsVisited", PropertyMetadata<bool>(false));

  HyperlinkButton() = default;

  std::shared_ptr<const Adresse> NavigateUri() const { return GetValue(NavigateUriProperty); }
  void SetNavigateUri(std::shared_ptr<const Adresse> a) { SetValue(NavigateUriProperty, std::move(a)); }
  bool IsVisited() const { return GetValue(IsVisitedProperty); }
  void SetIsVisited(bool v) { SetValue(IsVisitedProperty, v); }

protected:
  void OnClick() override;
};

}  // namespace varnek::ui

#pragma once
// The peer of a menu item. A leaf is invoked (and toggled when checkable), an item with
// sub-items expands and collapses; all of it through the item's own activation.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class MenuItem;

class MenuItemAutomationPeer : public UIElementAutomationPeer,
                               public IInvokeProvider,
                               public IToggleProvider,
                               public IExpandCollapseProvider {
public:
  explicit MenuItemAutomationPeer(MenuItem* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;
  // With sub-items also HatPopup.
  AutomationZustand GetZustand() override;

  void Invoke() override;
  ui::ToggleState ToggleState() const override;
  void Toggle() override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

  MenuItem& Eintrag() const noexcept;
};

}  // namespace varnek::ui

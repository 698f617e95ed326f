#pragma once
// The default peer of every element whose control brings none, the base of all control peers,
// and the one way peers are obtained: CreatePeerForElement, which caches the peer in the
// element for the element's life.
#include <memory>
#include <string_view>

#include "ui/accessibility/daten/AutomationPeer.h"

namespace varnek::ui {

class UIElementAutomationPeer : public AutomationPeer {
public:
  // The pattern object of the declared actions: invoke, toggle and expand/collapse over the
  // owner's record and its action handler.
  class DatenMuster final : public IInvokeProvider, public IToggleProvider, public IExpandCollapseProvider {
  public:
    explicit DatenMuster(UIElement& owner) noexcept : owner_(owner) {}
    void Invoke() override;
    ui::ToggleState ToggleState() const override;
    void Toggle() override;
    ui::ExpandCollapseState ExpandCollapseState() const override;
    void Expand() override;
    void Collapse() override;

  private:
    void Fuehre(std::string_view aktion, AutomationAktionen flagge);
    UIElement& owner_;
  };

  explicit UIElementAutomationPeer(UIElement* owner) : AutomationPeer(owner) {}

  // The element's cached peer; on the first request its OnCreateAutomationPeer's, else a
  // UIElementAutomationPeer. Checks the owner thread; refuses a peer of another element
  // (nothing cached, so every request fails alike).
  static AutomationPeer* CreatePeerForElement(UIElement* element);

  // Invoke, expand/collapse and toggle while the record declares the action and a handler.
  IAutomationProvider* GetPattern(PatternInterface muster) override;

private:
  std::unique_ptr<DatenMuster> muster_;
};

}  // namespace varnek::ui

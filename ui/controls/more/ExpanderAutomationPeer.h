#pragma once
// The peer of an expander: named by its header, expanded and collapsed by writing IsExpanded.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class Expander;

class ExpanderAutomationPeer : public UIElementAutomationPeer, public IExpandCollapseProvider {
public:
  explicit ExpanderAutomationPeer(Expander* owner);

  // The declared name, else the header's.
  std::u16string GetName() override;
  IAutomationProvider* GetPattern(PatternInterface muster) override;

  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Expand() override;
  void Collapse() override;

  Expander& Klappe() const noexcept;
};

}  // namespace varnek::ui

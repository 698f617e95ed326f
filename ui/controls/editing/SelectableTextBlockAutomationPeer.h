#pragma once
// Selectable read-only text for assistive clients: its length, its selection in reading
// order, and Select.
#include "ui/accessibility/daten/UIElementAutomationPeer.h"

namespace varnek::ui {

class SelectableTextBlock;

class SelectableTextBlockAutomationPeer : public UIElementAutomationPeer, public ITextProvider {
public:
  explicit SelectableTextBlockAutomationPeer(SelectableTextBlock* owner);

  IAutomationProvider* GetPattern(PatternInterface muster) override;

  std::int32_t TextLength() const override;
  // The smaller end, whichever way the selection was made.
  std::int32_t SelectionStart() const override;
  std::int32_t SelectionLength() const override;
  // A negative length counts as 0; the end stops at the largest 32-bit number.
  void Select(std::int32_t start, std::int32_t length) override;

private:
  SelectableTextBlock& block_;
};

}  // namespace varnek::ui

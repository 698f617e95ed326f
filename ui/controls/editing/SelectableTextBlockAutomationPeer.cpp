#include "ui/controls/editing/SelectableTextBlockAutomationPeer.h"

#include <algorithm>
#include <cstdlib>

#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/editing/SelectableTextBlock.h"

namespace varnek::ui {

SelectableTextBlockAutomationPeer::SelectableTextBlockAutomationPeer(SelectableTextBlock* owner)
    : UIElementAutomationPeer(owner), block_(*owner) {}

IAutomationProvider* SelectableTextBlockAutomationPeer::GetPattern(PatternInterface muster) {
  if (muster == PatternInterface::Text) return static_cast<ITextProvider*>(this);
  return UIElementAutomationPeer::GetPattern(muster);
}

std::int32_t SelectableTextBlockAutomationPeer::TextLength() const {
  return static_cast<std::int32_t>(block_.Inhaltstext().size());
}

std::int32_t SelectableTextBlockAutomationPeer::SelectionStart() const {
  return std::min(block_.SelectionStart(), block_.SelectionEnd());
}

std::int32_t SelectableTextBlockAutomationPeer::SelectionLength() const {
  // Both ends lie in [0, the text's length], so the difference fits.
  return std::abs(block_.SelectionEnd() - block_.SelectionStart());
}

void SelectableTextBlockAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  ElementNotEnabledException::WennInaktiv(&block_, Aktionsname::Auswaehlen);
  block_.Select(start, length);
}

}  // namespace varnek::ui

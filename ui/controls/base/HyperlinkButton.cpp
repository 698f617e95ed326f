#include "ui/controls/base/HyperlinkButton.h"

namespace varnek::ui {

void HyperlinkButton::OnClick() {
  // Visited only once Click and the command went through: a handler that throws leaves it.
  ButtonBase::OnClick();
  if (NavigateUri()) SetIsVisited(true);
}

}  // namespace varnek::ui

/*
 * Builds the block once: takes the text out of the tab order, wraps and collapses it, then adds
 * the expander above it.
 */
#include "ui/controls/editing/DetailsAnsicht.h"

namespace varnek::ui {

DetailsAnsicht::DetailsAnsicht()
    : aufklapper_(FrameworkElement::Neu<Expander>()), text_(FrameworkElement::Neu<SelectableTextBlock>()) {
  text_->SetIsTabStop(false);
  text_->SetValue(TextBlock::TextWrappingProperty, TextWrapping::Wrap);
  text_->SetMargin(Thickness{0, 4, 0, 0});
  text_->SetVisibility(ui::Visibility::Collapsed);
  FuegeHinzu(aufklapper_);
  FuegeHinzu(text_);
}

}  // namespace varnek::ui

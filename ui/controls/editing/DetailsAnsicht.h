#pragma once
// The collapsible details block of the dialog cards: an expander above a selectable text that
// starts collapsed. Who fills the two and what expanding does belongs to the card's builder.
#include <memory>

#include "ui/controls/base/StackPanel.h"
#include "ui/controls/editing/SelectableTextBlock.h"
#include "ui/controls/more/Expander.h"

namespace varnek::ui {

class DetailsAnsicht : public StackPanel {
public:
  VARNEK_TYP(DetailsAnsicht, StackPanel)

  DetailsAnsicht();

  Expander& Aufklapper() const noexcept { return *aufklapper_; }
  SelectableTextBlock& Text() const noexcept { return *text_; }

private:
  std::shared_ptr<Expander> aufklapper_;
  std::shared_ptr<SelectableTextBlock> text_;
};

}  // namespace varnek::ui

#pragma once
// The number field's control as far as its template needs it: it finds its text box and its two
// step buttons by name. Values, steps and parsing are not part of it.
#include <memory>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/RepeatButton.h"
#include "ui/controls/editing/TextBox.h"

namespace varnek::ui {

class NumericUpDown : public Control {
public:
  VARNEK_TYP(NumericUpDown, Control)

  // The focus goes to the text box inside.
  NumericUpDown() { SetFocusable(false); }

  TextBox* Text() const noexcept { return text_.get(); }
  RepeatButton* Hoch() const noexcept { return hoch_.get(); }
  RepeatButton* Runter() const noexcept { return runter_.get(); }

protected:
  void OnApplyTemplate() override {
    text_ = GetTemplateChild<TextBox>(u"PART_Text", false);
    hoch_ = GetTemplateChild<RepeatButton>(u"PART_Hoch", false);
    runter_ = GetTemplateChild<RepeatButton>(u"PART_Runter", false);
  }

private:
  std::shared_ptr<TextBox> text_;
  std::shared_ptr<RepeatButton> hoch_;
  std::shared_ptr<RepeatButton> runter_;
};

}  // namespace varnek::ui

#pragma once
// Tests only: a focusable element that answers like a text box: it may take Enter and counts
// its select-all requests.
#include "ui/controls/base/Control.h"
#include "ui/controls/fenster/ITextfeld.h"

namespace varnek::ui::test {

class Eingabefeld : public Control, public ITextfeld {
public:
  bool enter = true;
  int alles = 0;
  bool NimmtEnterSelbst() const override { return enter; }
  void SelectAll() override { ++alles; }
};

}  // namespace varnek::ui::test

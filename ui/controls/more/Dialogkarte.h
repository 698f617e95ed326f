#pragma once
// The base of the dialog cards: a control whose only own property, Schwebend, asks the theme
// for the floating look (border and rounded corners).
#include "ui/controls/base/Control.h"

namespace varnek::ui {

class Dialogkarte : public Control {
public:
  VARNEK_TYP(Dialogkarte, Control)

  static inline VarnekProperty<bool>* const SchwebendProperty =
      VarnekProperty<bool>::Register<Dialogkarte>("Schwebend", PropertyMetadata<bool>(false));

  bool Schwebend() const { return GetValue(SchwebendProperty); }
  void SetSchwebend(bool v) { SetValue(SchwebendProperty, v); }
};

}  // namespace varnek::ui

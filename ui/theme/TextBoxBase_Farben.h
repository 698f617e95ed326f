#pragma once
// The brush keys of the text boxes: selection, selected text and caret. The theme stores them
// before the text boxes exist; `TextBoxBase` exposes these very key objects as its own.
#include "ui/theme/Themeschluessel.h"

namespace varnek::ui {

struct TextBoxBase_Farben {
  static const themeschluessel::Pinsel Auswahl;
  static const themeschluessel::Pinsel AuswahlText;
  static const themeschluessel::Pinsel Caret;
};

}  // namespace varnek::ui

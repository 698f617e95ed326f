#pragma once
// What a button asks of the window it lies in: a new look at the default button, and closing a
// dialog as cancelled. The window (a later folder) implements it.
#include "ui/core/UIElement.h"

namespace varnek::ui {

class IKnopffenster {
public:
  static constexpr int HoechsteSchritte = 1024;

  virtual ~IKnopffenster() = default;
  virtual void AktualisiereStandard() = 0;
  // Shown as a dialog whose result is still open.
  virtual bool DialogOhneErgebnis() const = 0;
  // The dialog's result becomes false, which closes it unless a handler refuses.
  virtual void BrichDialogAb() = 0;

  // The element itself or its nearest visual ancestor that is a window (at most 1024 steps).
  static IKnopffenster* Von(UIElement* element) {
    Visual* v = element;
    for (int i = 0; v && i <= HoechsteSchritte; ++i, v = v->VisualParent())
      if (auto* fenster = dynamic_cast<IKnopffenster*>(v)) return fenster;
    return nullptr;
  }
};

}  // namespace varnek::ui

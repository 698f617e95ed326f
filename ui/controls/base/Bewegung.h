#pragma once
// The reduced-motion wish of an application, inherited down the element tree. The visual
// states read it; template-binding transitions run whatever it says.
#include "basis/Fehler.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

class Bewegung {
public:
  Bewegung() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("Bewegung", nullptr, &typeid(Bewegung));
    return typ;
  }

  static inline VarnekProperty<bool>* const ReduziertProperty = VarnekProperty<bool>::RegisterAttached<Bewegung>(
      "Reduziert",
      PropertyMetadata<bool>(false).MitVererbt().MitGeaendert([](VarnekObject& o, const bool&, const bool&) {
        if (auto* e = dynamic_cast<UIElement*>(&o)) e->Markiere(false);
      }));

  static bool GetReduziert(const UIElement* element) {
    if (!element) throw basis::ArgumentNullFehler("element");
    return element->GetValue(ReduziertProperty);
  }
  static void SetReduziert(UIElement* element, bool wert) {
    if (!element) throw basis::ArgumentNullFehler("element");
    element->SetValue(ReduziertProperty, wert);
  }
};

}  // namespace varnek::ui

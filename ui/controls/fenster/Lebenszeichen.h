#pragma once
// A weak handle on an element: a token the element keeps in its property store and drops when
// it dies. Registries that must not keep elements alive hold the token weakly beside a plain
// pointer and use the pointer only while the token lives, on the element's thread.
#include <memory>

#include "basis/Fehler.h"
#include "ui/core/Typ.h"
#include "ui/core/VarnekObject.h"
#include "ui/core/VarnekProperty.h"

namespace varnek::ui {

class Lebenszeichen {
public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Lebenszeichen", nullptr, &typeid(Lebenszeichen));
    return typ;
  }
  static inline VarnekProperty<std::shared_ptr<const char>>* const ZeichenProperty =
      VarnekProperty<std::shared_ptr<const char>>::RegisterAttached<Lebenszeichen>(
          "Zeichen", PropertyMetadata<std::shared_ptr<const char>>(nullptr));

  // Made on first request; on the element's thread.
  static std::weak_ptr<const char> Von(VarnekObject& element) {
    auto zeichen = element.GetValue(ZeichenProperty);
    if (!zeichen) {
      zeichen = std::make_shared<const char>('\0');
      element.SetValue(ZeichenProperty, zeichen, Vorrang::Lokal);
    }
    return zeichen;
  }

  Lebenszeichen() = delete;
};

}  // namespace varnek::ui

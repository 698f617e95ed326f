#pragma once
// The error state of an input element, as two attached read-only properties that field
// templates list among their bindings' sources; whoever validates holds the keys.
#include "ui/controls/base/Objekt.h"
#include "ui/core/Typ.h"
#include "ui/core/VarnekProperty.h"

namespace varnek::ui {

class Validation {
public:
  Validation() = delete;
  static const Typ& KlassenTyp() {
    static const Typ typ("Validation", nullptr, &typeid(Validation));
    return typ;
  }

  static inline const VarnekPropertyKey<Objekt> FehlerPropertyKey =
      VarnekProperty<Objekt>::RegisterAttachedReadOnly<Validation>("Fehler", PropertyMetadata<Objekt>(Objekt{}));
  static inline VarnekProperty<Objekt>* const FehlerProperty = FehlerPropertyKey.Eigenschaft();
  static inline const VarnekPropertyKey<bool> HasErrorPropertyKey =
      VarnekProperty<bool>::RegisterAttachedReadOnly<Validation>("HasError", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasErrorProperty = HasErrorPropertyKey.Eigenschaft();
};

}  // namespace varnek::ui

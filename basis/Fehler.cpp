#include "basis/Fehler.h"

namespace varnek::basis {

ArgumentFehler::ArgumentFehler(const std::string& nachricht, std::string parameter)
    : Fehler(parameter.empty() ? nachricht : nachricht + " (Parameter „" + parameter + "“)"),
      nachricht_(nachricht),
      parameter_(std::move(parameter)) {}

ArgumentNullFehler::ArgumentNullFehler(std::string parameter)
    : ArgumentFehler("Der Wert darf nicht fehlen.", std::move(parameter)) {}

BereichFehler::BereichFehler(std::string parameter)
    : ArgumentFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", std::move(parameter)) {}

}  // namespace varnek::basis

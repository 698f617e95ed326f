#include "basis/Fehler.h"

#include <new>

namespace varnek::basis {

ArgumentFehler::ArgumentFehler(const std::string& nachricht, std::string parameter)
    : Fehler(parameter.empty() ? nachricht : nachricht + " (Parameter „" + parameter + "“)"),
      nachricht_(nachricht),
      parameter_(std::move(parameter)) {}

ArgumentNullFehler::ArgumentNullFehler(std::string parameter)
    : ArgumentFehler("Der Wert darf nicht fehlen.", std::move(parameter)) {}

BereichFehler::BereichFehler(std::string parameter)
    : ArgumentFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", std::move(parameter)) {}

std::string Fehlerart(const std::exception& e) {
  if (const auto* f = dynamic_cast<const Fehler*>(&e)) return f->Art();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "std::bad_alloc";
  return "std::exception";
}

std::string Fehlerkurzname(const std::exception& e) {
  const std::string art = Fehlerart(e);
  const auto trenner = art.rfind("::");
  return trenner == std::string::npos ? art : art.substr(trenner + 2);
}

}  // namespace varnek::basis

/*
 * Gathers the region codes of the built-in "DE" rule set, dropping their names, behind a
 * function-local static so that callers share one set by reference.
 */
#include "installer/wahl/FeiertageDe.h"

#include "basis/Einmalig.h"
#include "installer/wahl/Regelsatz.h"

namespace varnek::fristwerk::installer {

const std::set<std::string>& FeiertageDe::Laender() {
  static const basis::Einmalig<std::set<std::string>> laender([] {
    std::set<std::string> codes;
    for (const auto& [code, name] : Regelsaetze::Eingebaut().at("DE").Regionen) codes.insert(code);
    return codes;
  });
  return laender.Wert();
}

}  // namespace varnek::fristwerk::installer

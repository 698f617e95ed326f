// The model catalogue and the deadline rule sets from arbitrary bytes: refusals only as
// the readers' own errors.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "basis/Fehler.h"
#include "installer/wahl/LokaleModellListe.h"
#include "installer/wahl/Regelsatz.h"

using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  try {
    LokaleModellListe::Lies(std::string_view(reinterpret_cast<const char*>(daten), laenge));
  } catch (const varnek::basis::DatenFehler&) {
  }
  std::string fehler;
  Regelsatz::Lies(std::span(daten, laenge), fehler);
  return 0;
}

// Web addresses from arbitrary bytes: an https address is a web address, and one that is
// accepted keeps its verdict when the scheme's letter case changes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "installer/http/Adresse.h"

using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string adresse(reinterpret_cast<const char*>(daten), laenge);
  const bool web = IstWebadresse(adresse), https = IstHttpsAdresse(adresse);
  if (https && !web) std::abort();
  if (web) {
    std::string gross = adresse;
    for (std::size_t i = 0; i < gross.size() && gross[i] != ':'; ++i)
      if (gross[i] >= 'a' && gross[i] <= 'z') gross[i] = static_cast<char>(gross[i] - 'a' + 'A');
    if (IstWebadresse(gross) != web || IstHttpsAdresse(gross) != https) std::abort();
  }
  return 0;
}

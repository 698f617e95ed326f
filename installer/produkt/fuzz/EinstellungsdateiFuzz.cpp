// A settings file and a template from arbitrary bytes (split at the first NUL): reading,
// completing and the port taken from it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "installer/produkt/Einstellungsdatei.h"
#include "installer/produkt/Installiert.h"

using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string_view alles(reinterpret_cast<const char*>(daten), laenge);
  const std::size_t null = alles.find('\0');
  const std::string_view vorhanden = alles.substr(0, null);
  const std::string_view beispiel = null == std::string_view::npos ? std::string_view() : alles.substr(null + 1);
  Installiert inst;
  inst.Einstellungen = Einstellungsdatei::Lies(vorhanden);
  const std::int32_t port = inst.Port();
  if (port < 1 || port > 65535) std::abort();
  const std::string ergaenzt = Einstellungsdatei::Ergaenzen(vorhanden, beispiel);
  // Completing adds settings, it never changes one that was there.
  const auto nachher = Einstellungsdatei::Lies(ergaenzt);
  for (const auto& [schluessel, wert] : inst.Einstellungen) {
    const auto it = nachher.find(schluessel);
    if (it == nachher.end() || it->second != wert) std::abort();
  }
  return 0;
}

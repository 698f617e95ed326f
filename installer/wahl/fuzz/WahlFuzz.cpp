// A choice file from arbitrary bytes, and what the settings step writes from an accepted one:
// the settings file must give back the chosen port, the set-up data must be valid JSON.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "basis/Fehler.h"
#include "installer/produkt/Einstellungsdatei.h"
#include "installer/wahl/Einrichtungsangaben.h"
#include "installer/wahl/Wahldatei.h"

using namespace varnek::fristwerk::installer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static const Installationswahl vorgabe = Installationswahl::Vorgabe({"/opt/fristwerk", "/srv/briefe"});
  Installationswahl w;
  try {
    w = Wahldatei::Lies(std::string_view(reinterpret_cast<const char*>(daten), laenge), vorgabe);
  } catch (const varnek::basis::DatenFehler&) {
    return 0;
  }
  const std::string datei = Einstellungsdatei::Neu("# Beispiel\nFWK_PORT=18080\n", w, "sa", 1433);
  const auto gelesen = Einstellungsdatei::Lies(datei);
  const auto port = gelesen.find("FWK_PORT");
  if (port == gelesen.end() || port->second != std::to_string(w.Port)) std::abort();
  Einrichtungsangaben angaben;
  for (const auto& g : w.Gruppen) angaben.Gruppen.push_back(g);
  if (!nlohmann::json::accept(Einrichtungsangaben::Schreibe(angaben))) std::abort();
  return 0;
}

/*
 * Finds an embedded file by its exact name in a fixed table and returns its bytes, or none for an
 * unknown name.
 */
#include "installer/wahl/Ressourcen.h"

#include "ressourcen/modelle.h"
#include "ressourcen/regelsatz_at.h"
#include "ressourcen/regelsatz_de.h"
#include "ressourcen/tessdata.h"

namespace varnek::fristwerk::installer {

namespace {
struct Eintrag {
  std::string_view name;
  // A function rather than the bytes themselves, so it is called only for the entry that matches.
  std::span<const std::uint8_t> (*daten)();
};
constexpr Eintrag Tabelle[] = {
    {"Varnek.Fristwerk.Modell.Fristen.regelsatz-de.json", &ressourcen::regelsatz_de},
    {"Varnek.Fristwerk.Modell.Fristen.regelsatz-at.json", &ressourcen::regelsatz_at},
    {"modelle.json", &ressourcen::modelle},
    {"tessdata.json", &ressourcen::tessdata},
};
}  // namespace

std::optional<std::span<const std::uint8_t>> EingebauteRessource(std::string_view name) {
  for (const auto& e : Tabelle)
    if (e.name == name) return e.daten();
  return std::nullopt;
}

}  // namespace varnek::fristwerk::installer

#pragma once
// The user's whole set-up choice. Immutable by use: a change is a copy with one member
// replaced.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/wahl/Einrichtungsangaben.h"

namespace varnek::fristwerk::installer {

enum class KiWeg : std::int32_t {
  ClaudeAbo = 0,
  ApiSchluessel = 1,
  Ollama = 2,
  Lokal = 3,
};

std::string Text(KiWeg weg);

struct Orte {
  std::string Programmordner;
  std::string Briefordner;

  // The local application-data folder + "Varnek" + "Fristwerk"; home + "Fristwerk".
  static Orte Vorgabe();

  bool operator==(const Orte&) const = default;
  std::string Text() const;
};

struct Installationswahl {
  std::string Programmordner;
  std::string Briefordner;
  std::int32_t Port = 18080;
  KiWeg Ki = KiWeg::ClaudeAbo;
  std::optional<std::string> Anbieter;
  std::optional<std::string> Schluessel;
  std::optional<std::string> OllamaAdresse = std::string("http://127.0.0.1:11434/v1");
  std::optional<std::string> OllamaModell;
  bool Tesseract = true;
  bool ClaudeCode = true;
  bool Autostart = true;
  bool Verknuepfungen = true;
  std::string Land = "CH";
  std::optional<std::string> Region = std::string("VS");
  std::vector<std::string> Sprachen{"de"};
  std::vector<Einrichtungsangaben::Gruppe> Gruppen{{"Steuern", {}}, {"Gerichtsfälle", {}}};
  std::optional<std::string> Kennwort;
  bool LokalesLesemodell = false;
  bool LokalesTextmodell = false;

  // The default choice for the two folders of `orte`.
  static Installationswahl Vorgabe(const Orte& orte);

  // The 14 provider ids, in the order the wizard offers them.
  static const std::vector<std::string>& BekannteAnbieter();

  // "FWK_SCHLUESSEL_" + the provider id in capitals, "-" turned into "_".
  static std::string SchluesselVariable(std::string_view anbieter);

  // The product's setting for its main and reviewer AI.
  std::string KiWahl() const;

  bool operator==(const Installationswahl&) const = default;
  // Key and password appear only as "***": the text form may reach a log.
  std::string Text() const;
};

}  // namespace varnek::fristwerk::installer

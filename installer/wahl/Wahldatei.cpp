#include "installer/wahl/Wahldatei.h"

#include <nlohmann/json.hpp>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Falsch(const std::string& schluessel) {
  throw basis::DatenFehler("Das Feld „" + schluessel + "“ hat einen falschen Wert.");
}

std::string Text(const Json& wert, const std::string& schluessel) {
  if (!wert.is_string()) Falsch(schluessel);
  return wert.get<std::string>();
}

bool Flagge(const Json& wert, const std::string& schluessel) {
  if (!wert.is_boolean()) Falsch(schluessel);
  return wert.get<bool>();
}

std::vector<std::string> Texte(const Json& wert, const std::string& schluessel) {
  if (!wert.is_array()) Falsch(schluessel);
  std::vector<std::string> liste;
  for (const Json& e : wert) liste.push_back(Text(e, schluessel));
  return liste;
}

std::vector<Einrichtungsangaben::Gruppe> Gruppenliste(const Json& wert) {
  if (!wert.is_array()) Falsch("gruppen");
  std::vector<Einrichtungsangaben::Gruppe> gruppen;
  for (const Json& g : wert) {
    if (!g.is_object()) Falsch("gruppen");
    auto name = g.find("name");
    if (name == g.end()) Falsch("gruppen");
    Einrichtungsangaben::Gruppe gruppe;
    gruppe.Name = Text(*name, "gruppen");
    if (auto ordner = g.find("ordner"); ordner != g.end()) gruppe.Ordner = Texte(*ordner, "gruppen");
    gruppen.push_back(std::move(gruppe));
  }
  return gruppen;
}

}  // namespace

Installationswahl Wahldatei::Lies(std::string_view text, const Installationswahl& vorgabe) {
  Json wurzel;
  try {
    wurzel = Json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const Json::parse_error& f) {
    throw basis::DatenFehler("Die Wahl ist kein gültiges JSON: Fehler an Stelle " + std::to_string(f.byte) + ".");
  }
  if (!wurzel.is_object()) throw basis::DatenFehler("Die Wahl muss ein JSON-Objekt sein.");

  Installationswahl w = vorgabe;
  for (auto it = wurzel.begin(); it != wurzel.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    if (k == "programmordner") w.Programmordner = Text(v, k);
    else if (k == "briefordner") w.Briefordner = Text(v, k);
    else if (k == "port") {
      if (!v.is_number_integer() && !v.is_number_unsigned()) Falsch(k);
      if (v.is_number_unsigned() ? v.get<std::uint64_t>() > 2147483647u
                                 : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX))
        Falsch(k);
      w.Port = static_cast<std::int32_t>(v.get<std::int64_t>());
    } else if (k == "ki") {
      const std::string ki = Text(v, k);
      if (ki == "claude-abo") w.Ki = KiWeg::ClaudeAbo;
      else if (ki == "api") w.Ki = KiWeg::ApiSchluessel;
      else if (ki == "ollama") w.Ki = KiWeg::Ollama;
      else if (ki == "lokal") w.Ki = KiWeg::Lokal;
      else Falsch(k);
    } else if (k == "anbieter") w.Anbieter = Text(v, k);
    else if (k == "schluessel") w.Schluessel = Text(v, k);
    else if (k == "ollamaAdresse") w.OllamaAdresse = Text(v, k);
    else if (k == "ollamaModell") w.OllamaModell = Text(v, k);
    else if (k == "tesseract") w.Tesseract = Flagge(v, k);
    else if (k == "claudeCode") w.ClaudeCode = Flagge(v, k);
    else if (k == "autostart") w.Autostart = Flagge(v, k);
    else if (k == "verknuepfungen") w.Verknuepfungen = Flagge(v, k);
    else if (k == "land") w.Land = Text(v, k);
    else if (k == "region") w.Region = v.is_null() ? std::nullopt : std::optional(Text(v, k));
    else if (k == "sprachen") w.Sprachen = Texte(v, k);
    else if (k == "gruppen") w.Gruppen = Gruppenliste(v);
    else if (k == "kennwort") w.Kennwort = Text(v, k);
    else if (k == "lokalesLesemodell") w.LokalesLesemodell = Flagge(v, k);
    else if (k == "lokalesTextmodell") w.LokalesTextmodell = Flagge(v, k);
    else throw basis::DatenFehler("Das Feld „" + k + "“ kennt der Installer nicht.");
  }
  return w;
}

}  // namespace varnek::fristwerk::installer

/*
 * Supplies the defaults of a set-up choice and derives texts from it: the AI setting, the name
 * under which a provider's key is kept, and a printable form. Vorgabe fills in the folders and
 * leaves the rest to the member initialisers. KiWahl reads just the members that belong to the
 * chosen KiWeg, so values left over from another way have no effect.
 */
#include "installer/wahl/Installationswahl.h"

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {

namespace {
// Each part is converted and appended as a path of its own, so the separators come from
// std::filesystem and are not written into the text.
std::string Verbunden(std::string_view ordner, std::initializer_list<const char*> teile) {
  std::filesystem::path p = basis::PfadAus(ordner);
  for (const char* t : teile) p /= basis::PfadAus(t);
  return basis::PfadText(p);
}

bool Leer(const std::optional<std::string>& text) { return !text || basis::Getrimmt(*text).empty(); }

// A missing secret stays missing, so the text form still tells whether one was set. A present but
// empty one also becomes "***".
std::optional<std::string> Verdeckt(const std::optional<std::string>& geheim) {
  if (!geheim) return std::nullopt;
  return std::string("***");
}
}  // namespace

std::string Text(KiWeg weg) {
  switch (weg) {
    case KiWeg::ClaudeAbo: return "ClaudeAbo";
    case KiWeg::ApiSchluessel: return "ApiSchluessel";
    case KiWeg::Ollama: return "Ollama";
    case KiWeg::Lokal: return "Lokal";
  }
  // Reached for a value outside the enumeration, which then shows as its number, for example "7".
  return std::to_string(static_cast<std::int32_t>(weg));
}

Orte Orte::Vorgabe() {
  return Orte{Verbunden(Benutzerorte::LokaleDaten(), {"Varnek", "Fristwerk"}),
              Verbunden(Benutzerorte::Heim().value_or(""), {"Fristwerk"})};
}

std::string Orte::Text() const {
  return basis::Textform("Orte").Feld("Programmordner", Programmordner).Feld("Briefordner", Briefordner).Ende();
}

// Everything except the two folders keeps the value given in the struct definition.
Installationswahl Installationswahl::Vorgabe(const Orte& orte) {
  Installationswahl w;
  w.Programmordner = orte.Programmordner;
  w.Briefordner = orte.Briefordner;
  return w;
}

const std::vector<std::string>& Installationswahl::BekannteAnbieter() {
  static const std::vector<std::string> anbieter{"anthropic", "openai",   "google",     "deepseek", "mistral",
                                                 "xai",       "groq",     "openrouter", "together", "fireworks",
                                                 "cerebras",  "moonshot", "qwen",       "zai"};
  return anbieter;
}

std::string Installationswahl::SchluesselVariable(std::string_view anbieter) {
  std::string name = "FWK_SCHLUESSEL_" + basis::Grossbuchstaben(anbieter);
  // Runs after the capitals are made: "open-router" becomes "OPEN-ROUTER" and then "OPEN_ROUTER"
  // behind the prefix.
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

std::string Installationswahl::KiWahl() const {
  switch (Ki) {
    case KiWeg::ClaudeAbo: return "abo:claude";
    case KiWeg::ApiSchluessel: return "api:" + Anbieter.value_or("");
    case KiWeg::Ollama:
      // A model name of white space counts as none. Otherwise it is trimmed, so "  qwen3:8b "
      // gives "api:ollama/qwen3:8b".
      if (Leer(OllamaModell)) return "api:ollama";
      return "api:ollama/" + std::string(basis::Getrimmt(*OllamaModell));
    // LokalesTextmodell alone decides here; LokalesLesemodell does not change the setting.
    case KiWeg::Lokal: return LokalesTextmodell ? "lokal:qwen3-14b" : "lokal:vorgabe";
  }
  // An unknown KiWeg value falls back to the same setting as ClaudeAbo.
  return "abo:claude";
}

std::string Installationswahl::Text() const {
  // A new member holding a secret has to go through Verdeckt here, as Schluessel and Kennwort do.
  return basis::Textform("Installationswahl")
      .Feld("Programmordner", Programmordner)
      .Feld("Briefordner", Briefordner)
      .Feld("Port", Port)
      .Feld("Ki", Ki)
      .Feld("Anbieter", Anbieter)
      .Feld("Schluessel", Verdeckt(Schluessel))
      .Feld("OllamaAdresse", OllamaAdresse)
      .Feld("OllamaModell", OllamaModell)
      .Feld("Tesseract", Tesseract)
      .Feld("ClaudeCode", ClaudeCode)
      .Feld("Autostart", Autostart)
      .Feld("Verknuepfungen", Verknuepfungen)
      .Feld("Land", Land)
      .Feld("Region", Region)
      .Feld("Sprachen", Sprachen)
      .Feld("Gruppen", Gruppen)
      .Feld("Kennwort", Verdeckt(Kennwort))
      .Feld("LokalesLesemodell", LokalesLesemodell)
      .Feld("LokalesTextmodell", LokalesTextmodell)
      .Ende();
}

}  // namespace varnek::fristwerk::installer

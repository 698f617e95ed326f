/*
 * Turns the JSON catalogue of models into checked values and answers lookups in it. Lies parses
 * the text and hands each entry to LiesModell, which calls LiesDatei for each file; both fetch
 * fields through helpers that end in Feld. The first fault ends the reading with an exception, so
 * a list is returned whole or not at all. Finde searches the list that Eingebaut builds from the
 * embedded resource.
 */
#include "installer/wahl/LokaleModellListe.h"

#include <nlohmann/json.hpp>

#include "basis/Einmalig.h"
#include "basis/Fehler.h"
#include "basis/Json.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "installer/http/Adresse.h"
#include "installer/wahl/Ressourcen.h"

namespace varnek::fristwerk::installer {

namespace {

using Json = nlohmann::json;
constexpr int HoechstTiefe = 64;

// Errors the reader names itself; everything else is wrapped.
struct Eigener : basis::DatenFehler {
  using basis::DatenFehler::DatenFehler;
};

// Messages thrown here reach the caller of Lies word for word, while a plain DatenFehler gets the
// prefix "Die Modellliste ist ungültig: " there. An empty name is reported without the prefix, the
// number 7 as a name with it.
[[noreturn]] void Wirf(const std::string& text) { throw Eigener(text); }

const Json& Feld(const Json& objekt, const char* schluessel) {
  // Without this check, find would return end() on a list or number and the message would speak of
  // a missing key.
  if (!objekt.is_object()) throw basis::DatenFehler("Ein Eintrag ist kein Objekt.");
  auto it = objekt.find(schluessel);
  if (it == objekt.end()) throw basis::DatenFehler(std::string("Der Schlüssel \"") + schluessel + "\" fehlt.");
  return *it;
}

std::string Text(const Json& objekt, const char* schluessel) {
  const Json& wert = Feld(objekt, schluessel);
  if (wert.is_null() || (wert.is_string() && wert.get_ref<const std::string&>().empty()))
    Wirf(std::string("\"") + schluessel + "\" ist leer.");
  if (!wert.is_string()) throw basis::DatenFehler(std::string("\"") + schluessel + "\" ist kein Text.");
  return wert.get<std::string>();
}

std::string Https(const Json& objekt, const char* schluessel) {
  std::string adresse = Text(objekt, schluessel);
  if (!IstHttpsAdresse(adresse)) Wirf(std::string("\"") + schluessel + "\" ist keine HTTPS-Adresse.");
  return adresse;
}

std::int64_t Ganzzahl(const Json& objekt, const char* schluessel) {
  const Json& wert = Feld(objekt, schluessel);
  // The parser stores numbers without a minus sign as unsigned, and is_number_integer holds for
  // both kinds, so this branch takes the negative ones. The next takes 0 up to INT64_MAX, where
  // the cast keeps the value; 1.5 or 2^63 falls through to the range message.
  if (wert.is_number_integer() && !wert.is_number_unsigned()) return wert.get<std::int64_t>();
  if (wert.is_number_unsigned() && wert.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(wert.get<std::uint64_t>());
  if (wert.is_number())
    Wirf(std::string("Der Wert von \"") + schluessel + "\" ist keine ganze Zahl im erlaubten Bereich.");
  throw basis::DatenFehler(std::string("\"") + schluessel + "\" ist keine Zahl.");
}

// A bare file name: what Windows path rules would take as its file-name part, no backslash,
// not "." or "..".
bool IstBloss(const std::string& name) {
  if (name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos) return false;
  return true;
}

ModellDatei LiesDatei(const Json& d) {
  ModellDatei datei;
  datei.Name = Text(d, "name");
  if (!IstBloss(datei.Name)) Wirf("Der Dateiname \"" + datei.Name + "\" ist ein Pfad.");
  // Folding the case first means that 64 times "A" passes the check and is stored as 64 times "a".
  const std::string sha = basis::KleinAscii(Text(d, "sha256"));
  if (sha.size() != 64 || sha.find_first_not_of("0123456789abcdef") != std::string::npos)
    Wirf("Die Prüfsumme von " + datei.Name + " ist keine SHA-256.");
  datei.Sha256 = sha;
  datei.Adresse = Https(d, "adresse");
  datei.Bytes = Ganzzahl(d, "bytes");
  return datei;
}

ModellAngebot LiesModell(const Json& m) {
  ModellAngebot a;
  // Read before the id, so an entry lacking both is reported for its missing "dateien".
  const Json& dateien = Feld(m, "dateien");
  if (!dateien.is_array()) throw basis::DatenFehler("\"dateien\" ist keine Liste.");
  for (const Json& d : dateien) a.Dateien.push_back(LiesDatei(d));
  if (a.Dateien.empty()) {
    // The id has not been checked yet: a missing or non-text one leaves a gap in the message
    // instead of raising another error.
    auto id = m.find("id");
    Wirf("Das Modell " + (id != m.end() && id->is_string() ? id->get<std::string>() : std::string()) +
         " hat keine Dateien.");
  }
  a.Id = Text(m, "id");
  a.Name = Text(m, "name");
  a.Zweck = Text(m, "zweck");
  a.Beschreibung = Text(m, "beschreibung");
  a.GrafikspeicherBytes = Ganzzahl(m, "grafikspeicher");
  a.Lizenz = Text(m, "lizenz");
  a.LizenzLink = Https(m, "lizenzLink");
  a.Herkunft = Https(m, "herkunft");
  return a;
}

}  // namespace

std::int64_t ModellAngebot::Bytes() const {
  std::int64_t summe = 0;
  for (const auto& d : Dateien) summe += d.Bytes;
  return summe;
}

std::string ModellAngebot::Groesse(std::int64_t bytes) {
  // A gigabyte is 10^9 bytes here, not 2^30: 6186814624 / 1e9 = 6.187, shown as "6,2 GB".
  return basis::Dezimal(static_cast<double>(bytes) / 1e9, 1, ',') + " GB";
}

std::string ModellDatei::Text() const {
  return basis::Textform("ModellDatei")
      .Feld("Name", Name)
      .Feld("Adresse", Adresse)
      .Feld("Bytes", Bytes)
      .Feld("Sha256", Sha256)
      .Ende();
}

std::string ModellAngebot::Text() const {
  return basis::Textform("ModellAngebot")
      .Feld("Id", Id)
      .Feld("Name", Name)
      .Feld("Zweck", Zweck)
      .Feld("Beschreibung", Beschreibung)
      .Feld("GrafikspeicherBytes", GrafikspeicherBytes)
      .Feld("Lizenz", Lizenz)
      .Feld("LizenzLink", LizenzLink)
      .Feld("Herkunft", Herkunft)
      .Feld("Dateien", Dateien)
      .Feld("Bytes", Bytes())
      .Feld("LiestBilder", LiestBilder())
      .Feld("Einbettung", Einbettung())
      .Ende();
}

std::vector<ModellAngebot> LokaleModellListe::Lies(std::string_view text) {
  try {
    Json wurzel;
    std::string grund;
    if (!basis::LiesJson(text, HoechstTiefe, wurzel, grund)) throw basis::DatenFehler(grund);
    const Json& modelle = Feld(wurzel, "modelle");
    if (!modelle.is_array()) throw basis::DatenFehler("\"modelle\" ist keine Liste.");
    std::vector<ModellAngebot> liste;
    for (const Json& m : modelle) liste.push_back(LiesModell(m));
    return liste;
  } catch (const Eigener&) {
    // This handler must stand before the one for std::exception, which would catch the derived
    // type too and add the prefix.
    throw;
  } catch (const Json::parse_error& f) {
    throw basis::DatenFehler("Die Modellliste ist ungültig: Fehler an Stelle " + std::to_string(f.byte) + ".");
  } catch (const std::exception& f) {
    throw basis::DatenFehler(std::string("Die Modellliste ist ungültig: ") + f.what());
  }
}

const std::vector<ModellAngebot>& LokaleModellListe::Eingebaut() {
  // Kept for the rest of the run, so the returned reference stays valid. Lies copies the strings
  // out of `daten`, which ends with this lambda.
  static const basis::Einmalig<std::vector<ModellAngebot>> liste([] {
    const auto daten = EingebauteRessource("modelle.json");
    if (!daten) throw basis::OperationFehler("modelle.json fehlt in Varnek.Global.Ki.Lokal.");
    return Lies(std::string_view(reinterpret_cast<const char*>(daten->data()), daten->size()));
  });
  return liste.Wert();
}

std::optional<ModellAngebot> LokaleModellListe::Finde(std::string_view id) {
  // The caller gets a copy of the entry and may change it without touching the catalogue.
  for (const auto& m : Eingebaut())
    if (basis::Grossbuchstaben(m.Id) == basis::Grossbuchstaben(id)) return m;
  return std::nullopt;
}

}  // namespace varnek::fristwerk::installer

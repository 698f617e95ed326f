/*
 * Reads a JSON choice document and applies it, key by key in document order, to a copy of a
 * default. After the size check, one parse builds the tree while a callback watches the nesting
 * and records the root's keys. A loop over those keys then fetches each value from the tree,
 * checks its kind and writes the matching field. The first offending key ends the run with a
 * DatenFehler, so the caller gets a complete choice or an exception.
 */
#include "installer/wahl/Wahldatei.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "basis/Fehler.h"

namespace varnek::fristwerk::installer {

namespace {

// Plain (sorted) objects: the order-keeping kind looks each key up linearly while parsing,
// which makes many keys quadratic. Document order is taken from the parser's key events.
using Json = nlohmann::json;
// Counts the root as level one. The parser reports the root's start at depth 0, so starts at
// depths 0 to 63 pass and one at depth 64 is refused.
constexpr int HoechstTiefe = 64;

// Thrown out of the parser callback to stop at once. A type of its own keeps it apart from the
// library's exceptions, which Lies catches beside it.
struct ZuTief {};

// Must list the same names as the if chain in Lies. It is asked only after a number overflow, when
// no tree exists to walk; a name missing here would then be reported as unknown.
bool IstSchluessel(const std::string& k) {
  static const std::unordered_set<std::string> bekannt = {"programmordner",
                                                          "briefordner",
                                                          "port",
                                                          "ki",
                                                          "anbieter",
                                                          "schluessel",
                                                          "ollamaAdresse",
                                                          "ollamaModell",
                                                          "tesseract",
                                                          "claudeCode",
                                                          "autostart",
                                                          "verknuepfungen",
                                                          "land",
                                                          "region",
                                                          "sprachen",
                                                          "gruppen",
                                                          "kennwort",
                                                          "lokalesLesemodell",
                                                          "lokalesTextmodell"};
  return bekannt.contains(k);
}

[[noreturn]] void Unbekannt(const std::string& schluessel) {
  throw basis::DatenFehler("Das Feld „" + schluessel + "“ kennt der Installer nicht.");
}

[[noreturn]] void Falsch(const std::string& schluessel) {
  throw basis::DatenFehler("Das Feld „" + schluessel + "“ hat einen falschen Wert.");
}

// Nothing is converted: a number or null in place of a string is refused, and the text is kept as
// written, blanks included.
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

// Complaints name the root key "gruppen" even when the fault lies in a member. A name is required,
// ordner may be absent and then stays empty, and other members are ignored.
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
  if (text.size() > HoechstGroesse)
    throw basis::DatenFehler("Die Wahl ist größer als " + std::to_string(HoechstGroesse) + " Bytes.");
  Json wurzel;
  std::vector<std::string> reihenfolge;  // the root's keys as they come, repeats included
  const Json::parser_callback_t beobachter = [&](int ebene, Json::parse_event_t ereignis, Json& wert) {
    if ((ereignis == Json::parse_event_t::object_start || ereignis == Json::parse_event_t::array_start) &&
        ebene >= HoechstTiefe)
      throw ZuTief{};
    // Depth 1 holds just the root object's own keys; those of objects inside "gruppen" come deeper
    // and stay out of the list.
    if (ereignis == Json::parse_event_t::key && ebene == 1) reihenfolge.push_back(wert.get<std::string>());
    return true;
  };
  try {
    wurzel = Json::parse(text.begin(), text.end(), beobachter, true, false);
  } catch (const ZuTief&) {
    throw basis::DatenFehler("Die Wahl ist tiefer als " + std::to_string(HoechstTiefe) + " Ebenen verschachtelt.");
  } catch (const Json::parse_error& f) {
    throw basis::DatenFehler("Die Wahl ist kein gültiges JSON: Fehler an Stelle " + std::to_string(f.byte) + ".");
  } catch (const Json::out_of_range&) {
    // A number beyond every type (1e400): a wrong value of the key it stands under.
    if (reihenfolge.empty()) throw basis::DatenFehler("Die Wahl muss ein JSON-Objekt sein.");
    // An unknown key up to this point is named before the bad number: {"farbe": 1, "port": 1e400}
    // blames farbe.
    for (const std::string& k : reihenfolge)
      if (!IstSchluessel(k)) Unbekannt(k);
    // The last root key recorded is the one being read, also when the number sits deeper: 1e999
    // inside the sprachen array blames sprachen.
    Falsch(reihenfolge.back());
  }
  if (!wurzel.is_object()) throw basis::DatenFehler("Die Wahl muss ein JSON-Objekt sein.");

  Installationswahl w = vorgabe;
  // The views point into the strings of reihenfolge, which must not change while the loop runs.
  std::unordered_set<std::string_view> gesehen;
  for (const std::string& k : reihenfolge) {
    // A repeated key counts once, at its first place, with its last value.
    if (!gesehen.insert(k).second) continue;
    const Json& v = wurzel.find(k).value();
    if (k == "programmordner")
      w.Programmordner = Text(v, k);
    else if (k == "briefordner")
      w.Briefordner = Text(v, k);
    else if (k == "port") {
      // A number written with a fraction or exponent is stored as floating point, so 1e3 is
      // refused although its value is whole.
      if (!v.is_number_integer() && !v.is_number_unsigned()) Falsch(k);
      // Unsigned values are compared as such, since one above the signed 64-bit range would turn
      // negative as std::int64_t. This only secures the cast below: 2147483648 is refused, while
      // -5 passes and is left to Wahlpruefung::Port.
      if (v.is_number_unsigned() ? v.get<std::uint64_t>() > 2147483647u
                                 : (v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX))
        Falsch(k);
      w.Port = static_cast<std::int32_t>(v.get<std::int64_t>());
    } else if (k == "ki") {
      const std::string ki = Text(v, k);
      if (ki == "claude-abo")
        w.Ki = KiWeg::ClaudeAbo;
      else if (ki == "api")
        w.Ki = KiWeg::ApiSchluessel;
      else if (ki == "ollama")
        w.Ki = KiWeg::Ollama;
      else if (ki == "lokal")
        w.Ki = KiWeg::Lokal;
      else
        Falsch(k);
    } else if (k == "anbieter")
      w.Anbieter = Text(v, k);
    else if (k == "schluessel")
      w.Schluessel = Text(v, k);
    else if (k == "ollamaAdresse")
      w.OllamaAdresse = Text(v, k);
    else if (k == "ollamaModell")
      w.OllamaModell = Text(v, k);
    else if (k == "tesseract")
      w.Tesseract = Flagge(v, k);
    else if (k == "claudeCode")
      w.ClaudeCode = Flagge(v, k);
    else if (k == "autostart")
      w.Autostart = Flagge(v, k);
    else if (k == "verknuepfungen")
      w.Verknuepfungen = Flagge(v, k);
    else if (k == "land")
      w.Land = Text(v, k);
    else if (k == "region")
      w.Region = v.is_null() ? std::nullopt : std::optional(Text(v, k));
    else if (k == "sprachen")
      w.Sprachen = Texte(v, k);
    else if (k == "gruppen")
      w.Gruppen = Gruppenliste(v);
    else if (k == "kennwort")
      w.Kennwort = Text(v, k);
    else if (k == "lokalesLesemodell")
      w.LokalesLesemodell = Flagge(v, k);
    else if (k == "lokalesTextmodell")
      w.LokalesTextmodell = Flagge(v, k);
    else
      Unbekannt(k);
  }
  return w;
}

}  // namespace varnek::fristwerk::installer
